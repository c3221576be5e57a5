/*
 * Sets up each X11 test by starting Xvfb, choosing the X11 driver, opening the tests' own Xlib
 * connection and checking for XTest; TearDown destroys the test's windows and releases the mouse
 * buttons afterwards. Windows that tests open all use one class, registered on first use, whose
 * procedure appends input and paint messages to a process-wide record. SetUp, open_window and
 * TearDown each clear that record. Helpers dispatch the program's messages while polling a
 * condition, and send XTest input followed by a sync of both connections. Others read window
 * properties to find top-level windows by _NET_WM_NAME.
 */
#include "tests/x11/x11_fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <thread>

#include "platform/platform_control.h"
#include "platform/x11/x11.h"
#include "tests/x11/xvfb.h"

namespace orvex_test {

namespace {
// Only recorded kinds are kept, but every message still goes on to DefWindowProcA, so the windows
// otherwise behave as default windows do.
LRESULT CALLBACK recording_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (recorded_kind(msg)) received().push_back(Received{wnd, msg, wparam, lparam});
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

const char* recording_class() {
    // The flag makes registration happen once per process; if RegisterClassA fails it stays false,
    // and the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = recording_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "X11TestWindow";
        registered = RegisterClassA(&wc) != 0;
    }
    // The name is returned even when registration failed; CreateWindowExA then fails and
    // open_window reports it.
    return "X11TestWindow";
}
}  // namespace

std::vector<Received>& received() {
    static std::vector<Received> r;
    return r;
}

std::vector<Received> received(UINT msg) {
    // The matches are copies, so the result stays valid after the record is cleared.
    std::vector<Received> out;
    for (const auto& r : received())
        if (r.msg == msg) out.push_back(r);
    return out;
}

bool recorded_kind(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_SYSCOMMAND:
        case WM_CLOSE:
        case WM_PAINT: return true;
        default: return false;
    }
}

void X11Test::SetUp() {
    std::string why_not;
    if (!start_xvfb(why_not)) {
        // Where the tests must run (CI), not running them is a failure.
        if (std::getenv("ORVEX_REQUIRE_X11")) FAIL() << "no X server for the X11 tests: " << why_not;
        GTEST_SKIP() << "no X server for the X11 tests: " << why_not;
    }
    // The driver is chosen before any other platform call, so the platform does not pick its
    // default; setting driver_chosen_ right after tells TearDown that it may call into the
    // platform.
    orvex_platform::choose_driver("x11");
    driver_chosen_ = true;
    ASSERT_STREQ(orvex_platform::driver_name(), "x11") << "the X11 driver did not open the display";
    // This second connection, separate from the driver's, lets the tests see windows as any other
    // client would and inject input.
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    int event_base, error_base, major, minor;
    // Every input helper goes through XTest, so its absence fails the test here.
    ASSERT_TRUE(XTestQueryExtension(dpy, &event_base, &error_base, &major, &minor));
    // Without this, messages left from an earlier test would appear in this test's record.
    received().clear();
}

void X11Test::TearDown() {
    // A test that skipped before the driver was chosen has nothing to undo;
    // calling into the platform now would open the default driver, which
    // finds no display and ends the process.
    if (!driver_chosen_) return;
    // IsWindow passes over windows that a test already destroyed itself.
    for (HWND w : windows)
        if (IsWindow(w)) DestroyWindow(w);
    windows.clear();
    if (dpy) {
        // Nothing stays pressed for the next test.
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XTestFakeButtonEvent(dpy, 3, False, CurrentTime);
        XSync(dpy, False);
        XCloseDisplay(dpy);
        dpy = nullptr;
    }
    // Dispatching for 20 ms lets the messages caused by destroying the windows be handled before
    // the record is cleared.
    pump_for(20);
    received().clear();
}

HWND X11Test::open_window(int x, int y, int width, int height, DWORD style) {
    HWND w = CreateWindowExA(0, recording_class(), "x11 test", style, x, y, width, height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    // EXPECT rather than ASSERT lets the function return nullptr for the caller's own assertion.
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    windows.push_back(w);
    ShowWindow(w, SW_SHOWNORMAL);
    EXPECT_TRUE(wait_viewable(w));
    // The window asked for the focus when it was shown.
    EXPECT_TRUE(pump_until([&] {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        return focus == xid(w);
    })) << "the window did not get the keyboard focus";
    // The short pump and clear drop the show, focus and paint messages, so a test's record starts
    // with its own input.
    pump_for(20);
    received().clear();
    return w;
}

bool X11Test::pump_until(const std::function<bool()>& done, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        MSG msg;
        // Every queued message is dispatched before any sleep, and done is checked after each one,
        // so a test stops at the first message that satisfies it.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is dropped instead of ending the loop, so pumping goes on until done holds
            // or the time runs out.
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (done()) return true;
        }
        // With the queue empty, done is checked again, for conditions that depend on the X server
        // rather than on messages.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void X11Test::pump_for(int ms) {
    // A condition that is never true makes this dispatch for the whole of ms.
    pump_until([] { return false; }, ms);
}

::Window X11Test::xid(HWND wnd) { return static_cast<::Window>(orvex_x11::window_id(wnd)); }

bool X11Test::wait_viewable(HWND wnd, int ms) {
    ::Window id = xid(wnd);
    // A window with no X id can never become viewable, so this fails at once instead of waiting.
    if (!id) return false;
    return pump_until(
        [&] {
            XWindowAttributes a{};
            // IsViewable requires the window and all of its ancestors to be mapped.
            return XGetWindowAttributes(dpy, id, &a) && a.map_state == IsViewable;
        },
        ms);
}

void X11Test::sync() {
    // What the program asked of the server has been done, and what the tests asked too.
    if (auto* program = static_cast<Display*>(orvex_x11::display())) XSync(program, False);
    XSync(dpy, False);
}

void X11Test::key(KeySym sym, bool down) {
    KeyCode code = XKeysymToKeycode(dpy, sym);
    // An ASSERT inside a void helper returns only from this function; the test itself goes on.
    ASSERT_NE(code, 0) << "no key for keysym " << sym;
    XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
    // After the sync, the server has processed the fake event before the caller continues.
    sync();
}

void X11Test::tap(KeySym sym) {
    key(sym, true);
    key(sym, false);
}

void X11Test::move_pointer(int x, int y) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
    sync();
}

void X11Test::button(unsigned b, bool down) {
    XTestFakeButtonEvent(dpy, b, down ? True : False, CurrentTime);
    sync();
}

// Unlike the fixture's key, this needs no fixture and syncs only the connection it is given, such
// as the one passed to a box user's action.
void press_key(Display* dpy, KeySym sym) {
    KeyCode code = XKeysymToKeycode(dpy, sym);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
}

bool shown_with_focus(Display* dpy, ::Window w) {
    XWindowAttributes a{};
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    // This is true only when the window is viewable and the focus is w itself.
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && focus == w;
}

std::vector<unsigned long> long_property(Display* dpy, ::Window w, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    // The length is in 4-byte units, so at most 4096 items are read. Xlib returns format-32 items
    // as an array of long, which is why they are read as unsigned long.
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 4096, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 32)
        out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return out;
}

PIXELFORMATDESCRIPTOR opengl_window_format(BYTE colour_bits, BYTE alpha_bits, BYTE depth_bits) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = colour_bits;
    pfd.cAlphaBits = alpha_bits;
    pfd.cDepthBits = depth_bits;
    return pfd;
}

std::string net_wm_name(Display* dpy, ::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // This reads at most 1024 four-byte units of the name, and only a property of type UTF8_STRING
    // with 8-bit format counts.
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return name;
}

std::vector<::Window> windows_named(Display* dpy, const std::string& name) {
    std::vector<::Window> out;
    ::Window root_return = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    // If XQueryTree fails, the result is empty; only direct children of the root are examined,
    // each with one property request.
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i)
        if (net_wm_name(dpy, children[i]) == name) out.push_back(children[i]);
    if (children) XFree(children);
    return out;
}

}  // namespace orvex_test
