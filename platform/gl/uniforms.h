// The values of the generated shaders' uniforms, from the context's state.
#pragma once

#include "platform/gl/programs.h"
#include "platform/gl/textures.h"

namespace orvex_gl {

struct Context;

// Sets every uniform the program reads (the program is in use).
void set_uniforms(const Context& c, const Program& p, const TextureInEffect& texture);

}  // namespace orvex_gl
