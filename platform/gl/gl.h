// The layer's OpenGL 1.1 and GLU functions, in namespace orvex_gl.
//
// Programs built against the layer call them by their C names (the library
// orvex_gl_names); tests and tools that also use another OpenGL library in
// the same process call them here.
#pragma once

#include <GL/gl.h>

namespace orvex_gl {

#define ORVEX_GL_FUNCTION(result, name, parameters, arguments) result name parameters;
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION

}  // namespace orvex_gl
