// Input from the X server as the messages a Windows program receives.
#include "tests/x11/x11_fixture.h"
#include "tests/support/keyboard_cases.h"
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <optional>
#include <set>
#include <thread>

#include "platform/x11/x11.h"


namespace orvex_test {
namespace {

class X11Input : public X11Test {
protected:
    // Every window in these tests opens at 100,100, so screen positions convert to client
    // positions by subtracting 100 from each. The mouse tests depend on this: the pointer at
    // screen 150,130 is expected at client 50,30.
    HWND open() { return open_window(100, 100, 200, 150); }

    // The key messages since the last clear, as (message, virtual key) pairs.
    std::vector<std::pair<UINT, WPARAM>> keys() {
        std::vector<std::pair<UINT, WPARAM>> out;
        // The range also holds WM_CHAR and WM_DEADCHAR, which lie between WM_KEYUP and
        // WM_SYSKEYDOWN. The exact comparisons of keys() below therefore hold only while no such
        // message is recorded.
        for (const auto& r : received())
            if (r.msg >= WM_KEYDOWN && r.msg <= WM_SYSKEYUP) out.emplace_back(r.msg, r.wparam);
        return out;
    }

    // This is the usual condition for pump_until: it counts only what was recorded since the last
    // clear of received().
    std::size_t count_of(UINT msg) { return received(msg).size(); }

    // A key event as a client (or an old server's auto-repeat) sends it.
    void send_key_event(HWND w, KeyCode code, int type, Time t) {
        // The event is zeroed so that every field not set below reads 0, among them state, which
        // means no modifier is held, and the pointer coordinates.
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = dpy;
        e.xkey.window = xid(w);
        e.xkey.root = DefaultRootWindow(dpy);
        // The caller's stamp is passed through unchanged. The old-style repeat test depends on a
        // release and a press that share one stamp, and the other callers pass CurrentTime.
        e.xkey.time = t;
        e.xkey.keycode = code;
        e.xkey.same_screen = True;
        // With propagate False the event goes only to clients that selected the matching key mask
        // on this window. The server marks it as sent by a client.
        XSendEvent(dpy, xid(w), False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }

    void set_numlock(bool on) {
        // This finds the modifier bit that Num Lock is bound to in the keyboard map. A result of 0
        // means no bit is bound, and the lock cannot be switched.
        unsigned mask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
        ASSERT_NE(mask, 0u);
        // Only the bits in the first mask are changed, and they are set to the second value: the
        // whole mask turns the lock on, and 0 turns it off.
        XkbLockModifiers(dpy, XkbUseCoreKbd, mask, on ? mask : 0);
        // The lock state must reach the server before the next fake key, or that key would be read
        // with the old state.
        sync();
    }
};

// sym is the key that is tapped, vk is the wParam expected in both the down and the up message,
// and extended is the expected value of lParam bit 24.
struct KeyCase {
    KeySym sym;
    unsigned vk;
    bool extended;
};

TEST_F(X11Input, KeysArriveWithTheirVirtualKeyCodes) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // Letters give their upper-case character and digits give their own character. Right Control
    // is extended while left Control is not, and the arrows, Home and Delete are extended.
    const KeyCase cases[] = {
        {XK_a, 'A', false},         {XK_z, 'Z', false},          {XK_m, 'M', false},
        {XK_1, '1', false},         {XK_5, '5', false},          {XK_0, '0', false},
        {XK_Escape, VK_ESCAPE, false}, {XK_Return, VK_RETURN, false}, {XK_space, VK_SPACE, false},
        {XK_Left, VK_LEFT, true},   {XK_Up, VK_UP, true},        {XK_Right, VK_RIGHT, true},
        {XK_Down, VK_DOWN, true},   {XK_F1, VK_F1, false},       {XK_F12, VK_F12, false},
        {XK_Shift_L, VK_SHIFT, false}, {XK_Control_L, VK_CONTROL, false}, {XK_Control_R, VK_CONTROL, true},
        {XK_Home, VK_HOME, true},   {XK_Delete, VK_DELETE, true}, {XK_Tab, VK_TAB, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(XKeysymToString(c.sym));
        // Each key starts from an empty record, so that a count of one WM_KEYUP refers to this tap
        // alone.
        received().clear();
        tap(c.sym);
        // The release comes after the press, so once the up message is seen, the down message has
        // already arrived.
        ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 1; }));
        auto down = received(WM_KEYDOWN);
        auto up = received(WM_KEYUP);
        // A single down message shows that the tap was not taken for a held, repeating key.
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].wnd, w);
        EXPECT_EQ(down[0].wparam, c.vk);
        EXPECT_EQ(up[0].wparam, c.vk);
        // Repeat count 1; bit 24 the extended key; bit 30 the previous
        // state; bit 31 the transition.
        EXPECT_EQ(down[0].lparam & 0xFFFF, 1);
        // Bit 24 is the extended-key flag, as set in the table above.
        EXPECT_EQ((down[0].lparam >> 24) & 1, c.extended ? 1 : 0);
        // Shifting by 30 and masking with 3 reads bits 30 and 31 together. A first press has both
        // of them 0.
        EXPECT_EQ((down[0].lparam >> 30) & 3, 0);
        // A release has a previous state of down and a transition of up, so both bits are 1,
        // giving 3.
        EXPECT_EQ((up[0].lparam >> 30) & 3, 3);
        // Bits 16 to 23 hold the scan code. The test asks only that it is not 0.
        EXPECT_NE((down[0].lparam >> 16) & 0xFF, 0) << "scan code";
    }
}

// The key strokes every driver answers alike (tests/support/keyboard_cases.h),
// given as X key symbols.
TEST_F(X11Input, KeyStrokesGiveTheMessagesOfEveryDriver) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    for (const KeyboardCase& c : keyboard_cases()) {
        SCOPED_TRACE(c.name);
        // Messages left over from the previous case are drained before the record is cleared, so
        // they cannot be counted in this case.
        pump_for(20);
        received().clear();
        // These are the keycodes that this case's strokes currently hold down. A press of a code
        // already in the set is sent as a repeat instead of through XTest.
        std::set<KeyCode> down;
        for (const KeyStroke& k : c.strokes) {
            // The stroke names its key as a string. XKeysymToKeycode gives 0 when no key of the
            // current keyboard map produces that symbol.
            KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(k.x_key));
            ASSERT_NE(code, 0) << k.x_key;
            if (k.down && down.count(code)) {
                // The server does not press a key that is down again; its
                // auto-repeat does, with presses alone, as this one.
                send_key_event(w, code, KeyPress, CurrentTime);
                continue;
            }
            // Every other stroke goes to the server as device input, so the server's own modifier
            // and repeat handling applies to it.
            XTestFakeKeyEvent(dpy, code, k.down ? True : False, CurrentTime);
            if (k.down)
                down.insert(code);
            else
                down.erase(code);
        }
        sync();
        // The test waits until at least as many key messages as expected have arrived. A shorter
        // sequence fails here by timing out.
        ASSERT_TRUE(pump_until([&] { return keys().size() >= c.messages.size(); }));
        // The extra pump lets surplus messages arrive, so that a longer sequence fails the
        // comparison instead of being cut short.
        pump_for(20);
        std::vector<KeyMessageSeen> seen;
        // The messages are filtered by is_key_message rather than by keys(), and they keep lParam,
        // because the expected messages compare it too.
        for (const auto& r : received())
            if (is_key_message(r.msg)) seen.push_back({r.msg, r.wparam, r.lparam});
        EXPECT_EQ(seen, c.messages);
    }
}

TEST_F(X11Input, KeypadDigitsAreDistinctFromTheMainDigits) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // Num Lock is switched on first, because the keypad keys produce digits only while it is on.
    set_numlock(true);
    struct Case {
        KeySym sym;
        unsigned vk;
    };
    // With Num Lock on the keypad gives its own digits.
    for (Case c : {Case{XK_KP_0, VK_NUMPAD0}, Case{XK_KP_5, VK_NUMPAD5}, Case{XK_KP_8, VK_NUMPAD8},
                   Case{XK_KP_9, VK_NUMPAD9}, Case{XK_8, '8'}, Case{XK_KP_Add, VK_ADD}}) {
        SCOPED_TRACE(XKeysymToString(c.sym));
        received().clear();
        tap(c.sym);
        ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 1; }));
        // Each key must produce exactly one down message. XK_8 is the main row's 8, placed beside
        // XK_KP_8 to show that the two keys give different virtual keys.
        ASSERT_EQ(count_of(WM_KEYDOWN), 1u);
        EXPECT_EQ(received(WM_KEYDOWN)[0].wparam, c.vk);
    }
    // With Num Lock off the same key moves the caret, like the arrow key
    // but without the extended-key flag.
    set_numlock(false);
    received().clear();
    // The key is pressed by the keycode found through XK_KP_8, so it is the same key as before
    // while Num Lock changes what it means.
    KeyCode kp8 = XKeysymToKeycode(dpy, XK_KP_8);
    XTestFakeKeyEvent(dpy, kp8, True, CurrentTime);
    XTestFakeKeyEvent(dpy, kp8, False, CurrentTime);
    // The press and release are flushed to the server before waiting for their messages.
    sync();
    ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 1; }));
    auto down = received(WM_KEYDOWN);
    ASSERT_EQ(down.size(), 1u);
    // Without Num Lock, keypad 8 gives VK_UP, the same code as the arrow key.
    EXPECT_EQ(down[0].wparam, static_cast<WPARAM>(VK_UP));
    // Bit 24 stays 0 here, while the arrow key in the first test has it set.
    EXPECT_EQ((down[0].lparam >> 24) & 1, 0);
}

TEST_F(X11Input, AltAndF10MakeSystemKeys) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // Alt is held down across the x tap, and F10 is then tapped alone. Both cases are expected to
    // give system key messages.
    key(XK_Alt_L, true);
    tap(XK_x);
    key(XK_Alt_L, false);
    tap(XK_F10);
    // Three system key releases are expected, for x, Alt and F10. When the third arrives, all six
    // messages are in.
    ASSERT_TRUE(pump_until([&] { return count_of(WM_SYSKEYUP) == 3; }));
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'},    {WM_SYSKEYUP, 'X'},
        {WM_SYSKEYUP, VK_MENU},   {WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}};
    EXPECT_EQ(keys(), expected);
    // Index 1 is the press of x, because index 0 is the press of Alt.
    auto x_down = received(WM_SYSKEYDOWN)[1];
    // Bit 29 is the context code. It is set when Alt is down during the key.
    EXPECT_EQ((x_down.lparam >> 29) & 1, 1) << "context code: Alt is down";
}

// The driver tells auto-repeat as on a server without detectable
// auto-repeat, whose repeats come as release and press pairs, while it lives.
struct WithoutDetectableAutoRepeat {
    // For as long as this object lives, the driver treats server repeats as release and press
    // pairs.
    WithoutDetectableAutoRepeat() { orvex_x11::use_detectable_auto_repeat(false); }
    // Detectable auto-repeat is switched back on, which every later test assumes.
    ~WithoutDetectableAutoRepeat() { orvex_x11::use_detectable_auto_repeat(true); }
    // Copying is forbidden, so each switch-off is matched by exactly one switch-on.
    WithoutDetectableAutoRepeat(const WithoutDetectableAutoRepeat&) = delete;
    WithoutDetectableAutoRepeat& operator=(const WithoutDetectableAutoRepeat&) = delete;
};

TEST_F(X11Input, HeldKeyRepeatsKeyDownWithoutKeyUp) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // A short delay and a fast rate, so that the test need not wait long.
    ASSERT_TRUE(XkbSetAutoRepeatRate(dpy, XkbUseCoreKbd, 100, 20));
    // Auto-repeat is switched on for the whole server, in case it was turned off.
    XAutoRepeatOn(dpy);
    sync();
    // The server's repeats as presses alone, and as release and press pairs.
    for (const bool detectable : {true, false}) {
        SCOPED_TRACE(detectable ? "detectable auto-repeat" : "release and press pairs");
        // The guard exists only in the pass for release and press pairs. It is destroyed at the
        // end of that pass, which restores the default.
        std::optional<WithoutDetectableAutoRepeat> pairs;
        if (!detectable) pairs.emplace();
        // Messages from before this pass are drained so that the clear below starts the pass from
        // nothing.
        pump_for(20);
        received().clear();
        key(XK_d, true);
        // The key is held for 450 ms. With a 100 ms delay and a 20 ms interval, about (450 - 100)
        // / 20 = 17 repeats can come, and at least two are required.
        pump_for(450);
        key(XK_d, false);
        ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 1; }));
        auto k = keys();
        // Four messages are needed at the least: the first press, two repeats and the release.
        ASSERT_GE(k.size(), 4u) << "the server repeated the key fewer than two times";
        // Every message but the last must be a KEYDOWN. In the release and press mode, this shows
        // that the driver dropped each release that belongs to a repeat.
        for (std::size_t i = 0; i + 1 < k.size(); ++i) EXPECT_EQ(k[i], std::make_pair(UINT{WM_KEYDOWN}, WPARAM{'D'}));
        EXPECT_EQ(k.back(), std::make_pair(UINT{WM_KEYUP}, WPARAM{'D'}));
        auto downs = received(WM_KEYDOWN);
        EXPECT_EQ((downs[0].lparam >> 30) & 1, 0);
        // Repeats have bit 30, the previous state, set to 1, while the first press has it 0.
        for (std::size_t i = 1; i < downs.size(); ++i) EXPECT_EQ((downs[i].lparam >> 30) & 1, 1) << "repeat " << i;
    }
}

TEST_F(X11Input, StrokesGivenAtOneMomentStayStrokes) {
    // Two strokes of one key given at once, as a tool types them: the
    // release and the press between them come with one time stamp, which
    // the server's detectable auto-repeat tells from a repeat.
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // The keycode of s is pressed and released twice, through XTest, with no pause between the
    // strokes.
    KeyCode code = XKeysymToKeycode(dpy, XK_s);
    for (int i = 0; i < 2; ++i) {
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    }
    sync();
    // The test waits for both releases. Fewer than two means a stroke was merged into a repeat.
    ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 2; }));
    // The extra pump lets any surplus message arrive before the exact comparison.
    pump_for(50);
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 'S'}, {WM_KEYUP, 'S'}, {WM_KEYDOWN, 'S'}, {WM_KEYUP, 'S'}};
    EXPECT_EQ(keys(), expected);
    // Every press must report a previous state of up, which bit 30 shows as 0.
    for (const Received& down : received(WM_KEYDOWN)) EXPECT_EQ((down.lparam >> 30) & 1, 0) << "taken for a repeat";
}

TEST_F(X11Input, ReleasePressPairsOfOldStyleAutoRepeatAreRepeats) {
    // A server without detectable auto-repeat sends a release and a press
    // with the same time stamp for each repetition.
    WithoutDetectableAutoRepeat pairs;
    // The guard is created before the window, so the driver is already in release and press mode
    // when the first event arrives.
    HWND w = open();
    ASSERT_NE(w, nullptr);
    KeyCode code = XKeysymToKeycode(dpy, XK_g);
    auto send = [&](int type, Time t) { send_key_event(w, code, type, t); };
    // The release and the press at 1500 share a stamp, as do those at 1540, so each pair is one
    // repeat. The release at 1700 has no press with its stamp, so it is the real release.
    send(KeyPress, 1000);
    send(KeyRelease, 1500);
    send(KeyPress, 1500);
    send(KeyRelease, 1540);
    send(KeyPress, 1540);
    send(KeyRelease, 1700);  // the real release
    sync();
    // A single WM_KEYUP shows that the paired releases were not delivered.
    ASSERT_TRUE(pump_until([&] { return count_of(WM_KEYUP) == 1; }));
    pump_for(50);
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 'G'}, {WM_KEYDOWN, 'G'}, {WM_KEYDOWN, 'G'}, {WM_KEYUP, 'G'}};
    // The expected messages are three presses, the first one and two repeats, followed by one
    // release.
    EXPECT_EQ(keys(), expected);
}

TEST_F(X11Input, MouseButtonsAndMotionCarryKeysAndClientCoordinates) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    move_pointer(150, 130);
    ASSERT_TRUE(pump_until([&] { return count_of(WM_MOUSEMOVE) >= 1; }));
    auto moves = received(WM_MOUSEMOVE);
    // MAKELPARAM puts x in the low word and y in the high word: screen 150,130 minus the window's
    // 100,100 gives client 50,30.
    EXPECT_EQ(moves.back().lparam, MAKELPARAM(50, 30));
    // A wParam of 0 means that no button and no modifier key is down.
    EXPECT_EQ(moves.back().wparam, 0u);

    received().clear();
    // The press happens at the last pointer position, 150,130, so the down message is expected at
    // client 50,30.
    button(1, true);
    move_pointer(160, 140);
    // Shift is pressed between the two drags, so only the second move should carry MK_SHIFT.
    key(XK_Shift_L, true);
    move_pointer(161, 141);
    // Shift and then the left button are released, so the up message at client 61,41 carries a
    // wParam of 0.
    key(XK_Shift_L, false);
    button(1, false);
    button(3, true);
    button(3, false);
    button(2, true);
    button(2, false);
    // Button 4 is the wheel turned up. Its press and release together are expected to give a
    // single WM_MOUSEWHEEL.
    button(4, true);
    button(4, false);
    // The wheel message is the last one sent, so once it is seen, the earlier button and move
    // messages have arrived.
    ASSERT_TRUE(pump_until([&] { return count_of(WM_MOUSEWHEEL) == 1; }));
    auto ldown = received(WM_LBUTTONDOWN), lup = received(WM_LBUTTONUP);
    ASSERT_EQ(ldown.size(), 1u);
    ASSERT_EQ(lup.size(), 1u);
    // A button's own flag is already set in the wParam of its down message.
    EXPECT_EQ(ldown[0].wparam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(ldown[0].lparam, MAKELPARAM(50, 30));
    EXPECT_EQ(lup[0].wparam, 0u);
    EXPECT_EQ(lup[0].lparam, MAKELPARAM(61, 41));
    moves = received(WM_MOUSEMOVE);
    ASSERT_GE(moves.size(), 2u);
    // The first drag, to screen 160,140, carries only the left button, at client 60,40.
    EXPECT_EQ(moves[0].wparam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(moves[0].lparam, MAKELPARAM(60, 40));
    EXPECT_EQ(moves[1].wparam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(moves[1].lparam, MAKELPARAM(61, 41));
    ASSERT_EQ(count_of(WM_RBUTTONDOWN), 1u);
    EXPECT_EQ(received(WM_RBUTTONDOWN)[0].wparam, static_cast<WPARAM>(MK_RBUTTON));
    // The right button's up message shows no button still down.
    EXPECT_EQ(received(WM_RBUTTONUP)[0].wparam, 0u);
    ASSERT_EQ(count_of(WM_MBUTTONDOWN), 1u);
    EXPECT_EQ(received(WM_MBUTTONDOWN)[0].wparam, static_cast<WPARAM>(MK_MBUTTON));
    auto wheel = received(WM_MOUSEWHEEL)[0];
    // The high word of wParam is the signed wheel distance. One notch away from the user is +120.
    EXPECT_EQ(static_cast<short>(HIWORD(wheel.wparam)), 120);
    // Unlike the other mouse messages, the wheel message carries screen 161,141 and not client
    // 61,41.
    EXPECT_EQ(wheel.lparam, MAKELPARAM(161, 141)) << "the wheel reports the pointer on the screen";
}

TEST_F(X11Input, CapturedPointerOutsideTheClientAreaWrapsToSixteenBits) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // Screen 110,110 lies inside the client area, at client 10,10.
    move_pointer(110, 110);
    button(1, true);
    ASSERT_TRUE(pump_until([&] { return count_of(WM_LBUTTONDOWN) == 1; }));
    // Capture is taken while the left button is held, so moves outside the window still reach it.
    SetCapture(w);
    EXPECT_EQ(GetCapture(), w);
    received().clear();
    move_pointer(90, 95);  // left of and above the client area
    ASSERT_TRUE(pump_until([&] { return count_of(WM_MOUSEMOVE) >= 1; }));
    auto m = received(WM_MOUSEMOVE).back();
    EXPECT_EQ(m.wnd, w);
    // Client x is 90 - 100 = -10. As an unsigned 16-bit word that is 65526.
    EXPECT_EQ(LOWORD(m.lparam), 65536 - 10);
    // Client y is 95 - 100 = -5, which becomes 65531.
    EXPECT_EQ(HIWORD(m.lparam), 65536 - 5);
    button(1, false);
    ASSERT_TRUE(pump_until([&] { return count_of(WM_LBUTTONUP) == 1; }));
    // The release outside the window carries the same wrapped coordinates.
    EXPECT_EQ(received(WM_LBUTTONUP)[0].lparam, MAKELPARAM(static_cast<WORD>(-10), static_cast<WORD>(-5)));

    // Without capture the window hears nothing of the pointer outside it.
    ReleaseCapture();
    // The release of the capture is pumped through before the record is cleared.
    pump_for(20);
    received().clear();
    // Both points lie outside the window's client area, which runs from 100,100 to 300,250.
    move_pointer(80, 85);
    move_pointer(500, 500);
    // The test waits a fixed 100 ms, because the test passes when no message arrives at all.
    pump_for(100);
    EXPECT_EQ(count_of(WM_MOUSEMOVE), 0u);
}

TEST_F(X11Input, CursorPositionIsInScreenCoordinates) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // The position set through the Windows call must move the server's pointer, which
    // XQueryPointer reads back below in root coordinates.
    ASSERT_TRUE(SetCursorPos(300, 200));
    ::Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask);
    EXPECT_EQ(rx, 300);
    EXPECT_EQ(ry, 200);
    // The pointer is moved from the X side, and GetCursorPos must report it in screen coordinates,
    // not relative to the window.
    move_pointer(17, 23);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 17);
    EXPECT_EQ(p.y, 23);
}

TEST_F(X11Input, ForegroundWindowFollowsTheFocus) {
    HWND first = open_window(50, 50, 100, 100);
    ASSERT_NE(first, nullptr);
    // A newly opened window takes the foreground.
    EXPECT_EQ(GetForegroundWindow(), first);
    HWND second = open_window(300, 50, 100, 100);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetForegroundWindow(), second);
    // Another client moves the focus.
    XSetInputFocus(dpy, xid(first), RevertToPointerRoot, CurrentTime);
    sync();
    // The test waits until the driver has seen the focus change made outside its own calls.
    EXPECT_TRUE(pump_until([&] { return GetForegroundWindow() == first; }));
    // ... and away from the program: no window of it is in the foreground.
    ::Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 600, 400, 50, 50, 0, 0, 0);
    // This plain X window belongs to no window of the program.
    XMapWindow(dpy, other);
    sync();
    // The window must be viewable before it can take the focus; the X protocol refuses focus to an
    // unviewable window.
    pump_for(50);
    XSetInputFocus(dpy, other, RevertToPointerRoot, CurrentTime);
    sync();
    // With the focus on a foreign window, no window of the program is in the foreground.
    EXPECT_TRUE(pump_until([&] { return GetForegroundWindow() == nullptr; }));
    // When the focused window is destroyed, the focus reverts to the pointer root.
    XDestroyWindow(dpy, other);
    sync();
    // SetForegroundWindow gives the focus back.
    SetForegroundWindow(second);
    // The test checks the server's focus directly, because SetForegroundWindow is expected to move
    // it.
    EXPECT_TRUE(pump_until([&] {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        return focus == xid(second);
    }));
}

TEST_F(X11Input, GetMessageWaitsForInput) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    // Messages queued by the opening of the window are consumed first, so that the first message
    // GetMessageA returns is the key press.
    pump_for(50);
    // A key pressed a little later, by another client, ends the wait.
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The thread opens its own connection instead of sharing dpy with the main thread.
        Display* d = XOpenDisplay(nullptr);
        if (!d) return;
        KeyCode code = XKeysymToKeycode(d, XK_q);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        // The fake events are flushed before the connection is closed.
        XSync(d, False);
        XCloseDisplay(d);
    });
    MSG m{};
    auto start = std::chrono::steady_clock::now();
    // A null window and a zero range accept any message for any window of this thread. The call
    // blocks until one arrives.
    BOOL got = GetMessageA(&m, nullptr, 0, 0);
    auto waited = std::chrono::steady_clock::now() - start;
    // The thread is joined before the checks, so it never outlives the test.
    user.join();
    EXPECT_EQ(got, TRUE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('Q'));
    // The bound is 150 rather than 200, which leaves room for the thread having begun its sleep
    // before the start time was read.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
}

TEST_F(X11Input, CloseButtonAsksTheWindowToClose) {
    HWND w = open();
    ASSERT_NE(w, nullptr);
    XEvent e{};
    // WM_PROTOCOLS with WM_DELETE_WINDOW is the message a window manager sends when the user
    // presses a window's close button.
    e.xclient.type = ClientMessage;
    e.xclient.window = xid(w);
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    // Format 32 makes data.l hold longs: the protocol atom and then a time stamp.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window.
    XSendEvent(dpy, xid(w), False, NoEventMask, &e);
    sync();
    // SC_CLOSE, then WM_CLOSE from its default handling, then the window goes.
    ASSERT_TRUE(pump_until([&] { return !IsWindow(w); }));
    auto sys = received(WM_SYSCOMMAND);
    ASSERT_EQ(sys.size(), 1u);
    // The low four bits of a WM_SYSCOMMAND wParam are not part of the command, so they are masked
    // off.
    EXPECT_EQ(sys[0].wparam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(count_of(WM_CLOSE), 1u);
}

}  // namespace
}  // namespace orvex_test
