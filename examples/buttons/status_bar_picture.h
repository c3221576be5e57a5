// A status bar in a picture of the window, as a display shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

namespace example {

// Draws the status bar `bar` into `picture` (0x00RRGGBB, `width` by
// `height`, top row first) with its client area's top-left corner at
// (left, top): the platform draws it as for a display, its texts set in the
// status bar's font where FreeType and fontconfig find it.
void draw_status_bar(std::vector<std::uint32_t>& picture, int width, int height, HWND bar, int left, int top);

}  // namespace example
