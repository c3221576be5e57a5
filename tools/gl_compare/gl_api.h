// OpenGL 1.1 and GLU as a table of function pointers, one member per
// function the layer provides (platform/gl/gl_functions.h), filled from the
// layer, from the desktop library, or with functions that do nothing.
#pragma once

#include <GL/gl.h>

#include <string>

namespace orvex_gl_compare {

struct GlApi {
    const char* name = "";
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) result(*fn) parameters = nullptr;
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
};

// The layer's functions (namespace orvex_gl), which draw into the layer's
// current context.
const GlApi& layer_api();

// The desktop library's functions, reached through EGL's eglGetProcAddress
// and GLU's library opened at run time, never by their names: they draw
// into the current desktop OpenGL context. False, with the reason, where one
// is missing.
bool desktop_api(GlApi& api, std::string& why);

// Functions that take their arguments and do nothing (returning 0): what
// calling through a table costs by itself.
const GlApi& empty_api();

}  // namespace orvex_gl_compare
