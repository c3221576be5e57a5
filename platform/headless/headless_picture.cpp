/*
 * Builds a window's picture in two passes. window_picture first turns the last read-back RGBA
 * frame into RGB. draw_child then paints the GDI pixels of each visible child window over it, and
 * recurses into that child's own children. Each child is cut to the visible part of its parent,
 * and to its window region when it has one. Picture co-ordinates are measured from the window's
 * client corner on screen, so frame pixel (0, 0) stands for that corner.
 */
#include "platform/headless/headless_picture.h"

#include <algorithm>

#include "platform/core/driver_services.h"
#include "platform/headless/headless.h"

namespace orvex_headless {

namespace {

using orvex_platform::find_window;

// Draws the GDI pixels of `child` and of its own children, inside `clip` (a
// rectangle of the picture), with `origin` the picture's corner on screen.
void draw_child(Picture& picture, HWND child, POINT origin, RECT clip) {
    const orvex_platform::WindowRecord* w = find_window(child);
    // A hidden or unknown window stops the recursion here, so its children are never drawn either.
    if (!w || !w->visible) return;
    const POINT client = orvex_platform::client_origin_on_screen(*w);
    const RECT insets = orvex_platform::frame_insets(w->style);
    const SIZE size = orvex_platform::client_size(*w);
    // The child's client corner in picture co-ordinates: a child client at screen (130, 90) in a
    // window whose origin is (100, 50) lands at (30, 40).
    const int left = client.x - origin.x, top = client.y - origin.y;
    // The clip intersected with the child's client rectangle; it is passed on as the clip of the
    // child's own children, so a grandchild never paints outside its parent.
    const RECT inside{std::max(clip.left, static_cast<LONG>(left)), std::max(clip.top, static_cast<LONG>(top)),
                      std::min(clip.right, static_cast<LONG>(left + size.cx)),
                      std::min(clip.bottom, static_cast<LONG>(top + size.cy))};
    if (inside.left >= inside.right || inside.top >= inside.bottom) return;
    // Pixels are drawn only when the buffer holds exactly width times height colours; otherwise
    // this child paints nothing, but its children are still drawn.
    if (w->pixels.size() == static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)) {
        for (LONG y = inside.top; y < inside.bottom; ++y)
            for (LONG x = inside.left; x < inside.right; ++x) {
                // A window region is in window co-ordinates, from the outer
                // corner, which lies the frame's insets before the client's.
                if (w->region && !PtInRegion(w->region, x - left + insets.left, y - top + insets.top)) continue;
                const std::uint32_t c =
                    w->pixels[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(size.cx) +
                              static_cast<std::size_t>(x - left)];
                std::uint8_t* p =
                    picture.rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                          static_cast<std::size_t>(x)) * 3;
                // A colour is 0x..RRGGBB; its top byte is ignored.
                p[0] = static_cast<std::uint8_t>(c >> 16);
                p[1] = static_cast<std::uint8_t>(c >> 8);
                p[2] = static_cast<std::uint8_t>(c);
            }
    }
    const std::vector<HWND> children = w->children;
    for (HWND c : children) draw_child(picture, c, origin, inside);
}

}  // namespace

Picture window_picture(HWND window) {
    Picture picture;
    const Frame& frame = last_frame();
    // A frame number of 0 means nothing has been read back yet, so the picture stays empty (0 by
    // 0).
    if (frame.number == 0 || frame.width <= 0 || frame.height <= 0) return picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgb.reserve(frame.rgba.size() / 4 * 3);
    // Copies R, G and B of each pixel and skips every fourth byte, the alpha.
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        picture.rgb.insert(picture.rgb.end(), &frame.rgba[i], &frame.rgba[i] + 3);
    const orvex_platform::WindowRecord* w = find_window(window);
    // For an unknown window, the picture is the OpenGL frame alone.
    if (!w) return picture;
    const POINT origin = orvex_platform::client_origin_on_screen(*w);
    const std::vector<HWND> children = w->children;
    // Each direct child starts with the whole picture as its clip.
    for (HWND c : children) draw_child(picture, c, origin, RECT{0, 0, picture.width, picture.height});
    return picture;
}

}  // namespace orvex_headless
