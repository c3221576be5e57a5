// The context backend of a web browser: the functions of egl_context.h over
// WebGL 1, under the framework's OpenGL 1.1 layer.
//
// A WebGL context belongs to one canvas, so a context is made on the canvas
// of the first window it is made current on (the driver's webgl_canvas),
// with alpha: false, so that the page never shows through the frame, and
// kept on it: making it current on another window fails. A swap presents
// the frame and hands control to the browser until its next animation
// frame (ASYNCIFY suspends the program meanwhile); the time the program
// spent on the frame before it, from the previous swap's return, is kept
// for the benchmark page.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <webgl/webgl1.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/gl_contexts/egl_context.h"
#include "platform/gl/contexts.h"
#include "platform/gl/es2_functions.h"

// Presents the frame: resolves at the browser's next animation frame. The
// page's benchmark reads Module.orvexFrames (the program's milliseconds for
// each frame before its swap) and Module.orvexFirstPresent (when the first
// frame was presented, on the page's clock).
EM_ASYNC_JS(void, orvex_webgl_present, (double frame_ms), {
    if (!Module.orvexFrames) Module.orvexFrames = [];
    if (frame_ms >= 0 && Module.orvexFrames.length < 100000) Module.orvexFrames.push(frame_ms);
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
    if (Module.orvexFirstPresent === undefined) Module.orvexFirstPresent = performance.now();
});

namespace orvex_platform {

namespace {

struct WebGlContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    std::string canvas;  // the selector of the canvas it was made on
};

struct WebGlState {
    std::vector<PixelFormatEntry> formats;
    WebGlContext* current = nullptr;
    HWND current_window{};
    double frame_start = -1;  // when the program got control back from the last swap
};
WebGlState& state() {
    static WebGlState s = [] {
        WebGlState st;
        // What a WebGL 1 canvas with alpha: false, depth and stencil gives.
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 24;
        pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = 8;
        pfd.cRedShift = 16;
        pfd.cGreenShift = 8;
        pfd.cDepthBits = 24;
        pfd.cStencilBits = 8;
        pfd.iLayerType = PFD_MAIN_PLANE;
        st.formats.push_back(PixelFormatEntry{pfd, nullptr});
        return st;
    }();
    return s;
}

// The layer's table of ES 2 functions: WebGL's, by their ES 2 names.
void* webgl_function(const char* name) {
    struct Entry {
        const char* name;
        void* function;
    };
#define ORVEX_WEBGL_ENTRY(result, fn, parameters) {"gl" #fn, reinterpret_cast<void*>(&emscripten_gl##fn)},
    static const Entry kEntries[] = {ORVEX_ES2_FUNCTIONS(ORVEX_WEBGL_ENTRY)};
#undef ORVEX_WEBGL_ENTRY
    for (const Entry& e : kEntries)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

bool made_on_canvas(WebGlContext& c, const char* canvas) {
    if (c.handle) return c.canvas == canvas;
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = false;
    a.depth = true;
    a.stencil = true;
    a.antialias = false;
    a.premultipliedAlpha = false;
    // The frame stays readable after it was presented (the browser tests
    // compare it), as a window's content stays until it is drawn again.
    a.preserveDrawingBuffer = true;
    a.majorVersion = 1;
    a.minorVersion = 0;
    c.handle = emscripten_webgl_create_context(canvas, &a);
    if (c.handle <= 0) {
        c.handle = 0;
        std::fprintf(stderr, "orvex: the browser gives no WebGL 1 context on %s\n", canvas);
        return false;
    }
    c.canvas = canvas;
    if (!orvex_gl::es2_functions_loaded()) orvex_gl::load_es2_functions(webgl_function);
    return true;
}
}  // namespace

const std::vector<PixelFormatEntry>& pixel_formats() { return state().formats; }

void* egl_create_context(int format) {
    if (format < 1 || static_cast<std::size_t>(format) > state().formats.size()) return nullptr;
    auto* c = new WebGlContext;
    // WebGL 1 repeats and mipmaps only textures whose sides are powers of two.
    orvex_gl::use_any_size_textures(false);
    orvex_gl::create_context(c);
    return c;
}

void egl_destroy_context(void* context) {
    if (!context) return;
    auto* c = static_cast<WebGlContext*>(context);
    WebGlState& s = state();
    orvex_gl::destroy_context(c);
    if (s.current == c) egl_make_current(nullptr, nullptr);
    if (c->handle) emscripten_webgl_destroy_context(c->handle);
    delete c;
}

bool egl_make_current(WindowRecord* w, void* context) {
    WebGlState& s = state();
    orvex_gl::flush_current();
    if (!w || !context) {
        orvex_gl::make_current(nullptr);
        emscripten_webgl_make_context_current(0);
        s.current = nullptr;
        s.current_window = nullptr;
        return true;
    }
    auto* c = static_cast<WebGlContext*>(context);
    const char* canvas = driver().webgl_canvas(*w);
    if (!canvas || !made_on_canvas(*c, canvas)) return false;
    if (emscripten_webgl_make_context_current(c->handle) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    orvex_gl::make_current(c);
    s.current = c;
    s.current_window = w->handle;
    const SIZE size = client_size(*w);
    w->surface = c;
    w->surface_width = size.cx;
    w->surface_height = size.cy;
    return true;
}

bool egl_swap(WindowRecord& w) {
    WebGlState& s = state();
    if (!s.current || s.current_window != w.handle) return false;
    orvex_gl::flush_current();
    driver().before_swap(w);
    const double now = emscripten_get_now();
    orvex_webgl_present(s.frame_start >= 0 ? now - s.frame_start : -1.0);
    s.frame_start = emscripten_get_now();
    return true;
}

void egl_release_window(WindowRecord& w) { w.surface = nullptr; }

}  // namespace orvex_platform
