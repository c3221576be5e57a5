/*
 * Provides OpenGL contexts through EGL: it opens the driver's display once, turns EGL
 * configurations into pixel-format descriptors numbered from 1, and creates contexts and
 * per-window surfaces (window surfaces or pbuffers, as the driver says). All entry points go
 * through ready(), so the first call of any of them opens EGL, and a failed open is not retried.
 * EglState holds the display, the formats and the current context and surface, which make-current,
 * swap and destroy consult. Under ORVEX_GL_ES2 the framework's OpenGL layer is told of each
 * context, each current change and each flush before a swap.
 */
#include "platform/core/gl_contexts/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#if ORVEX_GL_ES2
#include "platform/gl/contexts.h"
#include "platform/gl/es2_functions.h"
#endif

namespace orvex_platform {

namespace {
// The client API of the contexts: desktop OpenGL, or OpenGL ES 2 under the
// framework's own OpenGL 1.1 layer (ORVEX_GL=es2), which learns of every
// context, of the one current, and of each swap.
#if ORVEX_GL_ES2
constexpr EGLenum kApi = EGL_OPENGL_ES_API;
constexpr EGLint kRenderable = EGL_OPENGL_ES2_BIT;
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
#else
constexpr EGLenum kApi = EGL_OPENGL_API;
constexpr EGLint kRenderable = EGL_OPENGL_BIT;
// Desktop OpenGL passes no attribute list, so EGL's default context version applies.
constexpr const EGLint* kContextAttributes = nullptr;
#endif

// tried makes opening happen once even when it fails. After a failure, display stays
// EGL_NO_DISPLAY and formats stay empty.
struct EglState {
    bool tried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::vector<PixelFormatEntry> formats;
    EGLContext current_context = EGL_NO_CONTEXT;
    EGLSurface current_surface = EGL_NO_SURFACE;
};
EglState& state() {
    static EglState s;
    return s;
}

// A failed query answers 0, which makes most filters below reject the configuration.
EGLint attrib(EGLDisplay d, EGLConfig c, EGLint name) {
    EGLint v = 0;
    eglGetConfigAttrib(d, c, name, &v);
    return v;
}

// Keeps EGL sizes within a descriptor byte; for example, 300 becomes 255 and -1 becomes 0.
BYTE clamp_byte(EGLint v) { return static_cast<BYTE>(std::clamp<EGLint>(v, 0, 255)); }

void collect_formats(EglState& s) {
    EGLint count = 0;
    // The first call only counts; the second fills the list.
    if (!eglGetConfigs(s.display, nullptr, 0, &count) || count <= 0) return;
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    eglGetConfigs(s.display, configs.data(), count, &count);
    // The driver decides whether windows draw to real window surfaces or to pbuffers, and
    // configurations must support that kind.
    const EGLint surface_bit = driver().egl_window_surfaces() ? EGL_WINDOW_BIT : EGL_PBUFFER_BIT;
    for (EGLConfig c : configs) {
        if (!(attrib(s.display, c, EGL_RENDERABLE_TYPE) & kRenderable)) continue;
        if (!(attrib(s.display, c, EGL_SURFACE_TYPE) & surface_bit)) continue;
        if (attrib(s.display, c, EGL_COLOR_BUFFER_TYPE) != EGL_RGB_BUFFER) continue;
        // Multisampled configurations are left out, as are configurations the driver's visual
        // cannot show.
        if (attrib(s.display, c, EGL_SAMPLES) > 0) continue;
        if (!driver().egl_config_fits(attrib(s.display, c, EGL_NATIVE_VISUAL_ID))) continue;
        EGLint r = attrib(s.display, c, EGL_RED_SIZE), g = attrib(s.display, c, EGL_GREEN_SIZE),
               b = attrib(s.display, c, EGL_BLUE_SIZE), a = attrib(s.display, c, EGL_ALPHA_SIZE);
        // Under 4 bits in any colour channel is too few for a usable format.
        if (r < 4 || g < 4 || b < 4) continue;
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        // Colour bits count every channel, alpha included, as display drivers report them.
        pfd.cColorBits = clamp_byte(r + g + b + a);
        pfd.cRedBits = clamp_byte(r);
        pfd.cGreenBits = clamp_byte(g);
        pfd.cBlueBits = clamp_byte(b);
        pfd.cAlphaBits = clamp_byte(a);
        pfd.cBlueShift = 0;
        // Channels are packed blue lowest; for 8/8/8/8, green shifts by 8, red by 16 and alpha by
        // 24, while alpha's shift is 0 when there is none.
        pfd.cGreenShift = clamp_byte(b);
        pfd.cRedShift = clamp_byte(b + g);
        pfd.cAlphaShift = clamp_byte(a ? r + g + b : 0);
        pfd.cDepthBits = clamp_byte(attrib(s.display, c, EGL_DEPTH_SIZE));
        pfd.cStencilBits = clamp_byte(attrib(s.display, c, EGL_STENCIL_SIZE));
        pfd.iLayerType = PFD_MAIN_PLANE;
        s.formats.push_back(PixelFormatEntry{pfd, c});
    }
    // The common formats, 8 bits a channel, come first: among equally good
    // formats the first is chosen.
    std::stable_sort(s.formats.begin(), s.formats.end(), [](const PixelFormatEntry& x, const PixelFormatEntry& y) {
        auto eight = [](const PIXELFORMATDESCRIPTOR& p) { return p.cRedBits == 8 && p.cGreenBits == 8 && p.cBlueBits == 8; };
        return eight(x.pfd) && !eight(y.pfd);
    });
}

// Opens EGL on the driver's display and collects its formats; says why
// there are none, when there are none.
std::string open_display(EglState& s) {
    // Displays are opened through the platform-display extension, with the platform and native
    // display the driver names.
    auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_display) return "EGL has no platform displays";
    s.display = get_display(static_cast<EGLenum>(driver().egl_platform()), driver().egl_native_display(), nullptr);
    if (s.display == EGL_NO_DISPLAY) return "EGL cannot open the display";
    EGLint major = 0, minor = 0;
    if (!eglInitialize(s.display, &major, &minor)) {
        // Reset so later calls see no display and egl_make_current refuses.
        s.display = EGL_NO_DISPLAY;
        return "EGL cannot be initialised on it";
    }
    eglBindAPI(kApi);
#if ORVEX_GL_ES2
    orvex_gl::load_es2_functions([](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); });
#endif
    collect_formats(s);
    // Answered on success too; ready uses the reason only when no format was collected.
    return "none of EGL's configurations draws in its windows";
}

EglState& ready() {
    EglState& s = state();
    if (s.tried) return s;
    s.tried = true;
    const std::string why_none = open_display(s);
    if (s.formats.empty()) {
        // The program learns only that ChoosePixelFormat failed (its own
        // message may say no more); the user learns why, once.
        std::string line = "orvex: the display offers no OpenGL configuration: " + why_none;
        const std::string visual = driver().window_visual();
        if (!visual.empty()) line += " (its windows are " + visual + ")";
        // Printed once, because tried stops any second attempt.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    return s;
}

// Format numbers start at 1: format 1 is formats[0], and 0 or any number past the end gives null.
EGLConfig config_of(int format) {
    const auto& f = ready().formats;
    if (format < 1 || static_cast<std::size_t>(format) > f.size()) return nullptr;
    return f[static_cast<std::size_t>(format) - 1].config;
}

// The window's surface, made when first needed; a pbuffer follows the
// client area's size.
EGLSurface surface_of(WindowRecord& w) {
    EglState& s = ready();
    EGLConfig config = config_of(w.pixel_format);
    if (!config) return EGL_NO_SURFACE;
    // Sizes are at least 1; a 0 by 0 client area gets a 1 by 1 pbuffer.
    SIZE size = client_size(w);
    int width = std::max<LONG>(size.cx, 1), height = std::max<LONG>(size.cy, 1);
    // A window surface follows its window by itself. A pbuffer is reused only at the size it was
    // made with.
    if (w.surface && (driver().egl_window_surfaces() || (w.surface_width == width && w.surface_height == height)))
        return static_cast<EGLSurface>(w.surface);
    // A pbuffer whose size changed is destroyed and remade, unless it is current.
    if (w.surface && static_cast<EGLSurface>(w.surface) != s.current_surface) {
        eglDestroySurface(s.display, static_cast<EGLSurface>(w.surface));
        w.surface = nullptr;
    } else if (w.surface) {
        return static_cast<EGLSurface>(w.surface);  // resized while current: kept until released
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (driver().egl_window_surfaces()) {
        auto create = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
            eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
        void* native = driver().egl_native_window(w);
        if (create && native) surface = create(s.display, config, native, nullptr);
    } else {
        const EGLint attrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(s.display, config, attrs);
    }
    // On failure the window keeps no surface and the next call tries again.
    if (surface == EGL_NO_SURFACE) return surface;
    w.surface = surface;
    w.surface_width = width;
    w.surface_height = height;
    return surface;
}
}  // namespace

const std::vector<PixelFormatEntry>& pixel_formats() { return ready().formats; }

void* egl_create_context(int format) {
    EglState& s = ready();
    EGLConfig config = config_of(format);
    if (!config) return nullptr;
    // EGL binds the API per thread, so it is bound again on the calling thread.
    eglBindAPI(kApi);
    EGLContext c = eglCreateContext(s.display, config, EGL_NO_CONTEXT, kContextAttributes);
    if (c == EGL_NO_CONTEXT) return nullptr;
#if ORVEX_GL_ES2
    orvex_gl::create_context(c);
#endif
    return c;
}

void egl_destroy_context(void* context) {
    EglState& s = ready();
    if (!context) return;
#if ORVEX_GL_ES2
    orvex_gl::destroy_context(context);
#endif
    // Releasing first keeps the state from naming a context about to be destroyed.
    if (context == s.current_context) egl_make_current(nullptr, nullptr);
    eglDestroyContext(s.display, static_cast<EGLContext>(context));
}

bool egl_make_current(WindowRecord* w, void* context) {
    EglState& s = ready();
    if (s.display == EGL_NO_DISPLAY) return false;
#if ORVEX_GL_ES2
    orvex_gl::flush_current();
#endif
    // A null window or context releases whatever is current and always succeeds while a display is
    // open.
    if (!w || !context) {
#if ORVEX_GL_ES2
        orvex_gl::make_current(nullptr);
#endif
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        s.current_context = EGL_NO_CONTEXT;
        s.current_surface = EGL_NO_SURFACE;
        return true;
    }
    EGLSurface surface = surface_of(*w);
    if (surface == EGL_NO_SURFACE) return false;
    // On failure the recorded current context and surface stay as they were.
    if (!eglMakeCurrent(s.display, surface, surface, static_cast<EGLContext>(context))) return false;
#if ORVEX_GL_ES2
    orvex_gl::make_current(context);
#endif
    s.current_context = static_cast<EGLContext>(context);
    s.current_surface = surface;
    return true;
}

bool egl_swap(WindowRecord& w) {
    EglState& s = ready();
    // Only the window whose surface is current can swap; any other answers false.
    if (!w.surface || static_cast<EGLSurface>(w.surface) != s.current_surface) return false;
#if ORVEX_GL_ES2
    orvex_gl::flush_current();
#endif
    driver().before_swap(w);
    return eglSwapBuffers(s.display, static_cast<EGLSurface>(w.surface)) == EGL_TRUE;
}

void egl_release_window(WindowRecord& w) {
    if (!w.surface) return;
    EglState& s = ready();
    // A surface still current stays alive inside EGL until it is released.
    eglDestroySurface(s.display, static_cast<EGLSurface>(w.surface));
    w.surface = nullptr;
}

}  // namespace orvex_platform
