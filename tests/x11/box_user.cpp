/*
 * Polls the X display every 10 ms, for up to ten seconds, for a window with the caption it was
 * given that is shown with focus, then records its title and hands it to the action.
 */
#include "tests/x11/box_user.h"

#include <chrono>

namespace orvex_test {

void BoxUser::run() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        for (::Window w : windows_named(dpy, caption_)) {
            if (shown_with_focus(dpy, w)) {
                saw_ = true;
                title_ = net_wm_name(dpy, w);
                // saw_ and title_ are set before the action runs; XSync then sends the action's
                // requests before the display closes.
                act_(dpy, w);
                XSync(dpy, False);
                XCloseDisplay(dpy);
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(dpy);
}

}  // namespace orvex_test
