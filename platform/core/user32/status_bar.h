// The status bar control (status_bar.cpp). What a status bar holds, for the
// drivers that show it, is in driver_services.h.
#pragma once

#include "platform/win32.h"

namespace orvex_platform {

// The window procedure of the status bar's class.
LRESULT CALLBACK status_bar_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace orvex_platform
