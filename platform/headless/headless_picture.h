// A window's client area as the headless display shows it, for pictures of
// it: the headless script's and the snapshot tools'.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

namespace orvex_headless {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel (red, green, blue), top row first
};

// The last frame read back (the window's OpenGL picture; its alpha, the
// clear colour's, is dropped) and over it what GDI painted into the
// window's visible child windows, each cut to its window region, children
// of children too, later ones above earlier ones. Empty without a frame.
Picture window_picture(HWND window);

}  // namespace orvex_headless
