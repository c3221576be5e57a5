/*
 * Sets up two offscreen contexts on one surfaceless EGL display: desktop OpenGL, and ES 2 for the
 * layer. It switches between them, reads each one's pixels back, and compares the pictures. The
 * display and the ES 2 entry points are set up once for the process. A SideBySide owns its
 * pbuffers and contexts, and desktop() and layer() make one of them current before handing back
 * the table to draw with. read() must be given the table of the context that is current at the
 * time.
 */
#include "tools/gl_compare/side_by_side.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gl/contexts.h"
#include "platform/gl/es2_functions.h"

namespace orvex_gl_compare {

namespace {

struct Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string why;
};

// Set up on the first use and shared afterwards. `why` stays empty only if the display initialized
// and the layer's ES 2 entry points all loaded.
const Display& display() {
    static const Display d = [] {
        Display s;
        auto get = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get) s.display = get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
            s.display = EGL_NO_DISPLAY;
            s.why = "no surfaceless EGL display";
        } else if (!orvex_gl::load_es2_functions(
                       [](const char* n) { return reinterpret_cast<void*>(eglGetProcAddress(n)); })) {
            s.why = "ES 2 entry points missing";
        }
        return s;
    }();
    return d;
}

// The first config with 8-bit RGBA, a 24-bit depth buffer and pbuffer support for the given API,
// or null if there is none.
EGLConfig config_for(EGLDisplay d, EGLint renderable) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, renderable, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8,
                                 EGL_GREEN_SIZE,      8,          EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE,      24,         EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(d, attributes, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

}  // namespace

struct SideBySide::Egl {
    EGLSurface desktop_surface = EGL_NO_SURFACE, layer_surface = EGL_NO_SURFACE;
    EGLContext desktop_context = EGL_NO_CONTEXT, layer_context = EGL_NO_CONTEXT;
};

// Each failure sets why_ and returns with ready_ still false. Whatever EGL objects were made up to
// that point are released by the destructor.
SideBySide::SideBySide(int width, int height) : egl_(std::make_unique<Egl>()), width_(width), height_(height) {
    const Display& d = display();
    if (!d.why.empty()) {
        why_ = d.why;
        return;
    }
    if (!desktop_api(desktop_api_, why_)) return;
    const EGLConfig gl_config = config_for(d.display, EGL_OPENGL_BIT);
    const EGLConfig es_config = config_for(d.display, EGL_OPENGL_ES2_BIT);
    if (!gl_config || !es_config) {
        why_ = "no 8-bit RGBA pbuffer config with depth";
        return;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl_->desktop_surface = eglCreatePbufferSurface(d.display, gl_config, size);
    egl_->layer_surface = eglCreatePbufferSurface(d.display, es_config, size);
    // EGL picks a new context's API from the one currently bound, so each eglCreateContext needs
    // its own eglBindAPI first.
    eglBindAPI(EGL_OPENGL_API);
    egl_->desktop_context = eglCreateContext(d.display, gl_config, EGL_NO_CONTEXT, nullptr);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint es2[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl_->layer_context = eglCreateContext(d.display, es_config, EGL_NO_CONTEXT, es2);
    if (egl_->desktop_context == EGL_NO_CONTEXT || egl_->layer_context == EGL_NO_CONTEXT ||
        egl_->desktop_surface == EGL_NO_SURFACE || egl_->layer_surface == EGL_NO_SURFACE) {
        why_ = "EGL made no context or surface";
        return;
    }
    // The layer learns of its context only after every EGL object exists.
    orvex_gl::create_context(egl_->layer_context);
    ready_ = true;
}

SideBySide::~SideBySide() {
    const Display& d = display();
    if (d.display == EGL_NO_DISPLAY) return;
    // The layer must release its ES 2 objects while its own context is current, so its context is
    // made current before it is destroyed, and the EGL objects are destroyed after that.
    if (egl_->layer_context != EGL_NO_CONTEXT) {
        // The layer lets go of its ES 2 objects while its context is current.
        orvex_gl::flush_current();
        if (eglMakeCurrent(d.display, egl_->layer_surface, egl_->layer_surface, egl_->layer_context))
            orvex_gl::make_current(egl_->layer_context);
        orvex_gl::destroy_context(egl_->layer_context);
    }
    // Nothing may be current when the contexts and surfaces are destroyed.
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_->desktop_context != EGL_NO_CONTEXT) eglDestroyContext(d.display, egl_->desktop_context);
    if (egl_->layer_context != EGL_NO_CONTEXT) eglDestroyContext(d.display, egl_->layer_context);
    if (egl_->desktop_surface != EGL_NO_SURFACE) eglDestroySurface(d.display, egl_->desktop_surface);
    if (egl_->layer_surface != EGL_NO_SURFACE) eglDestroySurface(d.display, egl_->layer_surface);
}

const GlApi& SideBySide::desktop() {
    // The layer's pending work is flushed, and the layer detached, before the desktop context
    // becomes current.
    orvex_gl::flush_current();
    orvex_gl::make_current(nullptr);
    eglMakeCurrent(display().display, egl_->desktop_surface, egl_->desktop_surface, egl_->desktop_context);
    return desktop_api_;
}

const GlApi& SideBySide::layer() {
    eglMakeCurrent(display().display, egl_->layer_surface, egl_->layer_surface, egl_->layer_context);
    orvex_gl::make_current(egl_->layer_context);
    return layer_api();
}

Picture SideBySide::read(const GlApi& gl) const {
    Picture p;
    p.width = width_;
    p.height = height_;
    // Four bytes per pixel, matching GL_RGBA with GL_UNSIGNED_BYTE at alignment 1.
    p.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // Tightly packed, whatever settings the case left.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    gl.glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    gl.glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    // Pictures of different sizes, or empty ones, count as entirely different.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) {
        d.mean = 255;
        d.largest = 255;
        d.share_over_8 = 1;
        return d;
    }
    double sum = 0;
    std::size_t over = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixel_max = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int diff = std::abs(int{a.rgba[i + k]} - int{b.rgba[i + k]});
            sum += diff;
            pixel_max = std::max(pixel_max, diff);
        }
        d.largest = std::max(d.largest, pixel_max);
        // A pixel counts once if any of its channels differs by more than 8: (10, 0, 0, 0) counts,
        // and (8, 8, 8, 8) does not.
        if (pixel_max > 8) ++over;
    }
    // The mean is taken over every channel byte, not over pixels.
    d.mean = sum / static_cast<double>(a.rgba.size());
    d.share_over_8 = static_cast<double>(over) / static_cast<double>(a.rgba.size() / 4);
    return d;
}

}  // namespace orvex_gl_compare
