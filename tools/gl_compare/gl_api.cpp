/*
 * Fills GlApi tables in three ways: with the layer's own functions, with functions that do
 * nothing, or with the desktop library's functions looked up at run time. The first two are built
 * once and shared. The third fills a caller's table and reports the first function it could not
 * find.
 */
#include "tools/gl_compare/gl_api.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include "platform/gl/gl.h"
#include "tools/gl_compare/doing_nothing.h"

namespace orvex_gl_compare {

const GlApi& layer_api() {
    static const GlApi api = [] {
        GlApi a;
        a.name = "layer";
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) a.fn = &orvex_gl::fn;
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
        return a;
    }();
    return api;
}

const GlApi& empty_api() {
    static const GlApi api = [] {
        GlApi a;
        a.name = "empty";
// doing_nothing uses only the type of a.fn, so the null pointer it holds at this point is fine.
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) a.fn = doing_nothing(a.fn);
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
        return a;
    }();
    return api;
}

bool desktop_api(GlApi& api, std::string& why) {
    // Opened once and kept for the life of the process; if it fails to open, every glu function is
    // left null.
    static void* const glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
    api.name = "desktop";
    why.clear();
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments)                                                   \
    api.fn = reinterpret_cast<result(*) parameters>(                                                           \
        std::string_view(#fn).starts_with("glu") ? (glu ? dlsym(glu, #fn) : nullptr)                          \
                                                 : reinterpret_cast<void*>(eglGetProcAddress(#fn)));          \
    if (!api.fn && why.empty()) why = "the desktop library has no " #fn;
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
    return why.empty();
}

}  // namespace orvex_gl_compare
