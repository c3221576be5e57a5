// The X11 display driver as the rest of the platform and the tests see it:
// the driver itself for the platform's choice of driver, and for tests its
// display connection and the X windows behind the program's windows. No X11
// header is needed to use it.
#pragma once

#include <memory>
#include <string>

#include "platform/win32.h"

namespace orvex_platform {
class Driver;
}

namespace orvex_x11 {

// The X11 driver on the display that DISPLAY names, for the platform's
// driver table; null, with `why_not` saying why, when it cannot be opened.
std::unique_ptr<orvex_platform::Driver> open_driver(std::string& why_not);

// The driver's display connection (a Display*), null when the X11 driver
// does not run.
void* display();
// The X window showing a window's client area, 0 for none.
unsigned long window_id(HWND wnd);
// Whether the driver asks the server to report a held key's repeats as
// presses alone (XKB's detectable auto-repeat, asked for when the display
// is opened). Off, the driver tells repeats as on a server without it.
void use_detectable_auto_repeat(bool on);

}  // namespace orvex_x11
