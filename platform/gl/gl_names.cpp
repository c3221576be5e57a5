// The OpenGL 1.1 and GLU functions under their C names, for programs built
// against the layer. Each calls the layer's own; nothing in the layer calls
// these, so a program's calls are all that arrives here (and what a test's
// call recorder interposes).
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/gl/gl.h"

extern "C" {

#define ORVEX_GL_FUNCTION(result, name, parameters, arguments) \
    result name parameters { return orvex_gl::name arguments; }
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION

}
