// The GLSL ES 1.00 sources of the shader pair for a key: OpenGL 1.1's
// vertex transformation, lighting, texture co-ordinate generation and
// texture matrix; its texture environment, fog and alpha test.
#pragma once

#include <string>

#include "platform/gl/shader_key.h"

namespace orvex_gl {

std::string vertex_shader_source(const ShaderKey& key);
std::string fragment_shader_source(const ShaderKey& key);

}  // namespace orvex_gl
