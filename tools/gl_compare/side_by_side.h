// The layer and the desktop OpenGL library in one process, each drawing
// into a surface of its own: the desktop library in an OpenGL context, the
// layer in an OpenGL ES 2 context, both on pbuffers of Mesa's surfaceless
// EGL platform. Cases make the same calls through both and compare what
// they draw and answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/gl_compare/gl_api.h"

namespace orvex_gl_compare {

// A pixel rectangle read back, RGBA, rows bottom first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t at(int x, int y, int channel) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(channel)];
    }
};

// How far apart two pictures of one size are.
struct Difference {
    double mean = 0;          // mean absolute difference per channel, in levels of 255
    int largest = 0;          // the largest difference of a channel
    double share_over_8 = 0;  // share of pixels with a channel more than 8 levels apart
};
// Pictures of different sizes are as far apart as can be.
Difference compare(const Picture& a, const Picture& b);

// Fresh contexts for both sides, each with a surface of the given size; the
// contexts go with the object.
class SideBySide {
public:
    SideBySide(int width = 32, int height = 32);
    ~SideBySide();
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    // False (with the reason) where EGL offers no context of one kind.
    bool ready() const { return ready_; }
    const std::string& why_not() const { return why_; }

    // Makes that side's context current and gives its functions.
    const GlApi& desktop();
    const GlApi& layer();
    // Side 0 is the desktop library, side 1 the layer.
    const GlApi& side(int i) { return i == 0 ? desktop() : layer(); }

    // The current side's colour buffer, through its own glReadPixels (its
    // pack settings left tight).
    Picture read(const GlApi& gl) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
    GlApi desktop_api_;
    bool ready_ = false;
    std::string why_;
    int width_, height_;
};

}  // namespace orvex_gl_compare
