// The values of the generated shaders' uniforms, from the context's state.
#pragma once

#include "platform/gl/programs.h"
#include "platform/gl/textures.h"

namespace orvex_gl {

struct Context;

// Sets the uniforms the program reads (the program is in use), of the groups
// whose versions in the context differ from `seen`.
void set_uniforms(const Context& c, const Program& p, const TextureInEffect& texture,
                  const std::array<std::uint64_t, kUniformGroups>& seen);

}  // namespace orvex_gl
