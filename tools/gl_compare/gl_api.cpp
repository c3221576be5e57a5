#include "tools/gl_compare/gl_api.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include "platform/gl/gl.h"

namespace orvex_gl_compare {

namespace {

template <class R, class... A>
struct Empty {
    static R call(A...) { return R{}; }
};
template <class... A>
struct Empty<void, A...> {
    static void call(A...) {}
};
template <class R, class... A>
auto empty_of(R (*)(A...)) {
    return &Empty<R, A...>::call;
}

}  // namespace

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
#define ORVEX_GL_FUNCTION(result, fn, parameters, arguments) a.fn = empty_of(a.fn);
#include "platform/gl/gl_functions.h"
#undef ORVEX_GL_FUNCTION
        return a;
    }();
    return api;
}

bool desktop_api(GlApi& api, std::string& why) {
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
