#pragma once

#include "platform/win32.h"

namespace orvex_platform {

struct WindowRecord;
HDC new_window_dc(HWND wnd);
WindowRecord* window_of_dc(HDC dc);
// The same, or null with the last error ERROR_INVALID_HANDLE when `dc` is no
// window's context (or its window has gone).
WindowRecord* checked_window_of_dc(HDC dc);
// A window's contexts go with the window.
void release_window_dcs(HWND wnd);

}  // namespace orvex_platform
