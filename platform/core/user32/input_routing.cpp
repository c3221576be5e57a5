// Capture, cursor position, foreground window, system metrics, and the
// routing of display input to windows.
#include "platform/core/user32/input_routing.h"

#include <algorithm>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/message_queue.h"
#include "platform/core/user32/window_record.h"

namespace orvex_platform {

namespace {
// May still hold a destroyed window's handle; each reader checks it with find_window before use.
HWND g_capture = nullptr;

// Tells the previous holder which window took the capture. No message is sent when there was no
// holder or the same window captures again.
void lose_capture(HWND old, HWND next) {
    if (old && old != next) send_message(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(next));
}
}  // namespace

// Clears the capture only when wnd holds it, and sends no WM_CAPTURECHANGED.
void release_capture_of(HWND wnd) {
    if (g_capture != wnd) return;
    g_capture = nullptr;
    driver().capture_changed(nullptr);
}

// Chooses in a fixed order: the live capture window, then a window within the top-level window the
// display reported, then a lookup by screen point.
HWND mouse_target(POINT screen, HWND top) {
    if (find_window(g_capture)) return g_capture;
    if (HWND within = window_within(top, screen)) return within;
    return window_from_screen_point(screen);
}

// A key is dropped when the foreground handle is not a live window.
void route_key(UINT msg, WPARAM vk, LPARAM lparam) {
    HWND target = driver().foreground();
    if (!find_window(target)) return;
    post_input_message(target, msg, vk, lparam);
}

}  // namespace orvex_platform

using namespace orvex_platform;

HWND WINAPI SetCapture(HWND wnd) {
    ORVEX_API(wnd);
    if (!find_window(wnd)) return failed(ERROR_INVALID_HANDLE, HWND{});
    // A stale capture handle counts as no previous holder, so null is returned.
    HWND old = find_window(g_capture) ? g_capture : nullptr;
    g_capture = wnd;
    // The capture and the driver are updated before the old holder is told, so GetCapture in its
    // handler already gives the new window.
    driver().capture_changed(wnd);
    lose_capture(old, wnd);
    return old;
}

// Returns TRUE even when nothing held the capture; a destroyed holder gets no message.
BOOL WINAPI ReleaseCapture() {
    ORVEX_API();
    HWND old = g_capture;
    if (old) {
        g_capture = nullptr;
        driver().capture_changed(nullptr);
        if (find_window(old)) send_message(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND WINAPI GetCapture() {
    ORVEX_API();
    return find_window(g_capture) ? g_capture : nullptr;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    ORVEX_API(x, y);
    // The right and bottom edges are exclusive: on a screen 1920 wide, x = 5000 becomes 1919.
    const RECT s = driver().virtual_screen();
    // The cursor stays on the monitors.
    POINT p{std::max<LONG>(s.left, std::min<LONG>(x, s.right - 1)),
            std::max<LONG>(s.top, std::min<LONG>(y, s.bottom - 1))};
    driver().set_cursor_pos(p);
    return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    ORVEX_API(point);
    // A null point fails without setting the last error.
    if (!point) return FALSE;
    *point = driver().cursor_pos();
    return TRUE;
}

HWND WINAPI GetForegroundWindow() {
    ORVEX_API();
    HWND fg = driver().foreground();
    return find_window(fg) ? fg : nullptr;
}

BOOL WINAPI SetForegroundWindow(HWND wnd) {
    ORVEX_API(wnd);
    if (!checked_window(wnd)) return FALSE;
    // A child window makes its top-level window the foreground.
    HWND top = top_level_of(wnd);
    driver().set_foreground(top);
    return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
    ORVEX_API(index);
    switch (index) {
        case SM_CXSCREEN: return driver().screen_size().cx;
        case SM_CYSCREEN: return driver().screen_size().cy;
        case SM_CXBORDER:
        case SM_CYBORDER: return frame_insets(WS_BORDER).left;
        case SM_CXFIXEDFRAME:
        case SM_CYFIXEDFRAME: return frame_insets(WS_DLGFRAME).left;
        // The caption is the top inset less the side inset: insets of 3 at the side and 22 at the
        // top give 19.
        case SM_CYCAPTION: {
            RECT r = frame_insets(WS_CAPTION);
            return r.top - r.left;
        }
        // Indices not listed answer 0.
        default: return 0;
    }
}
