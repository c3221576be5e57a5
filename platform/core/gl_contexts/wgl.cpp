// WGL over the EGL backend: rendering contexts and buffer swaps.
#include "platform/core/gl_contexts/wgl.h"

#include <memory>

#include "platform/core/driver_services.h"
#include "platform/core/gl_contexts/egl_context.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/handle_table.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/painting.h"
#include "platform/platform_control.h"

using namespace orvex_platform;

namespace {
// Pairs the backend's context with the pixel format number it was made for, which wglMakeCurrent
// compares with the window's format.
struct GlContext {
    void* egl = nullptr;
    int format = 0;
};
HandleTable<GlContext>& contexts() {
    static HandleTable<GlContext> t;
    return t;
}
// The context and device context of the last successful wglMakeCurrent; a release, or deleting
// that context, sets both back to null.
HGLRC g_current = nullptr;
HDC g_current_dc = nullptr;
}  // namespace

std::size_t orvex_platform::gl_context_count() { return contexts().size(); }

HGLRC WINAPI wglCreateContext(HDC dc) {
    ORVEX_API(dc);
    WindowRecord* w = checked_window_of_dc(dc);
    if (!w) return nullptr;
    if (w->pixel_format == 0) return failed(ERROR_INVALID_PIXEL_FORMAT, HGLRC{});
    // The system cannot make one: no memory for it, as far as a program can tell.
    if (failure_injected(Failure::create_context)) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLRC{});
    // The window's format number was checked by SetPixelFormat to lie in 1 to
    // pixel_formats().size(), so it is a valid index for the backend.
    void* egl = egl_create_context(w->pixel_format);
    if (!egl) return failed(ERROR_NOT_ENOUGH_MEMORY, HGLRC{});
    auto c = std::make_unique<GlContext>();
    c->egl = egl;
    c->format = w->pixel_format;
    HGLRC rc = contexts().add<HGLRC>(HandleKind::gl_context, std::move(c));
    // A full handle table returns null and drops the GlContext, which does not own its EGL
    // context, so that context is destroyed here.
    if (rc) return rc;
    egl_destroy_context(egl);
    return failed(ERROR_NOT_ENOUGH_MEMORY, HGLRC{});
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC rc) {
    ORVEX_API(dc, rc);
    if (!rc) {
        // Releasing needs no valid context: whatever is current goes.
        if (g_current) egl_make_current(nullptr, nullptr);
        g_current = nullptr;
        g_current_dc = nullptr;
        return TRUE;
    }
    GlContext* c = contexts().find(rc);
    WindowRecord* w = window_of_dc(dc);
    // A context current only on a window of its own pixel format.
    if (!c || !w || w->pixel_format != c->format) return failed(ERROR_INVALID_HANDLE, FALSE);
    // On failure, such as a WebGL context asked onto a second canvas, the previously current
    // context and DC stay recorded.
    if (!egl_make_current(w, c->egl)) return FALSE;
    g_current = rc;
    g_current_dc = dc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC rc) {
    ORVEX_API(rc);
    std::unique_ptr<GlContext> c = contexts().take(rc);
    if (!c) return failed(ERROR_INVALID_HANDLE, FALSE);
    // Clearing the record lets wglGetCurrentContext answer null afterwards; egl_destroy_context
    // releases the context in the backend.
    if (g_current == rc) {
        g_current = nullptr;
        g_current_dc = nullptr;
    }
    egl_destroy_context(c->egl);
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext() {
    ORVEX_API();
    return g_current;
}

HDC WINAPI wglGetCurrentDC() {
    ORVEX_API();
    return g_current ? g_current_dc : nullptr;
}

BOOL WINAPI SwapBuffers(HDC dc) {
    ORVEX_API(dc);
    WindowRecord* w = checked_window_of_dc(dc);
    if (!w) return FALSE;
    // egl_swap fails when the window is not the one the current context was made current on.
    return egl_swap(*w) ? TRUE : FALSE;
}
