/*
 * Opens the X11 driver and gives its display, X window ids and auto-repeat switch to callers
 * without X11 headers. Each accessor first checks that the platform's chosen driver is named
 * "x11", returning null or 0 otherwise.
 */
#include "platform/x11/x11.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform_control.h"
#include "platform/x11/x11_driver.h"

namespace orvex_x11 {

namespace {
X11Driver* running() {
    if (std::strcmp(orvex_platform::driver_name(), "x11") != 0) return nullptr;
    return &the_driver();
}
}  // namespace

std::unique_ptr<orvex_platform::Driver> open_driver(std::string& why_not) {
    // Xlib requires this before any other Xlib call if the connection is to be used from several
    // threads.
    XInitThreads();
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        const char* name = std::getenv("DISPLAY");
        // An unset or empty DISPLAY is reported apart from a named display that refused the
        // connection.
        why_not = (!name || !*name) ? std::string("DISPLAY is not set")
                                    : std::string("the display \"") + name + "\" cannot be opened";
        return nullptr;
    }
    return std::make_unique<X11Driver>(dpy);
}

void* display() {
    auto* d = running();
    return d ? d->display() : nullptr;
}

unsigned long window_id(HWND wnd) {
    auto* d = running();
    if (!d) return 0;
    auto* xw = d->find(wnd);
    return xw ? xw->id : 0;
}

void use_detectable_auto_repeat(bool on) {
    if (auto* d = running()) d->set_detectable_auto_repeat(on);
}

}  // namespace orvex_x11
