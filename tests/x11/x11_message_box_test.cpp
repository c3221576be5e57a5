// MessageBoxA as a real dialog: answered from the keyboard and with the
// mouse, as Windows answers, while the program's windows keep painting.
#include "tests/x11/box_user.h"
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

namespace orvex_test {
namespace {

// The fixture adds nothing to X11Test. It only gives these tests their own name.
class X11MessageBox : public X11Test {};

// type holds the MessageBoxA flags, keys are pressed in order once the box is shown, and answer is
// the return value expected.
struct KeyAnswer {
    const char* name;
    UINT type;
    std::vector<KeySym> keys;
    int answer;
};

TEST_F(X11MessageBox, KeysAnswerAsOnWindows) {
    const KeyAnswer cases[] = {
        {"N answers No", MB_YESNO | MB_ICONQUESTION, {XK_n}, IDNO},
        {"Y answers Yes", MB_YESNO | MB_ICONQUESTION, {XK_y}, IDYES},
        {"Enter takes the first button", MB_YESNO, {XK_Return}, IDYES},
        {"Enter takes the default button", MB_YESNO | 0x100 /* MB_DEFBUTTON2 */, {XK_Return}, IDNO},
        {"Escape cannot answer Yes/No", MB_YESNO, {XK_Escape, XK_n}, IDNO},
        {"Tab moves to the next button", MB_YESNO, {XK_Tab, XK_space}, IDNO},
        {"Escape answers OK", MB_OK, {XK_Escape}, IDOK},
        {"Enter answers OK", MB_OK | MB_ICONEXCLAMATION, {XK_Return}, IDOK},
        {"Escape answers Cancel", MB_OKCANCEL, {XK_Escape}, IDCANCEL},
    };
    for (const KeyAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's caption is unique, so the box searched for cannot be one left over from an
        // earlier case.
        std::string caption = std::string("Video! ") + c.name;
        int answer = 0;
        {
            // The callback receives a display and the box's window, and it must act while
            // MessageBoxA blocks this thread.
            BoxUser user(caption, [&](Display* d, ::Window) {
                for (KeySym k : c.keys) press_key(d, k);
            });
            // The call returns only after the pressed keys have answered the box.
            answer = MessageBoxA(nullptr, "Settare lo schermo intero?  ", caption.c_str(), c.type);
            // The check is made inside the scope, before user is destroyed at the closing brace.
            EXPECT_TRUE(user.saw_box());
        }
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(X11MessageBox, CaptionIsConvertedAndButtonsAnswerToTheMouse) {
    std::string title;
    int answer = 0;
    {
        // The box is looked for under the UTF-8 form of its title: the single byte 0xE8 passed to
        // MessageBoxA below is expected to become these two bytes.
        BoxUser user("Errore \xC3\xA8", [&](Display* d, ::Window w) {
            ::Window root = 0;
            int x = 0, y = 0;
            unsigned width = 0, height = 0, border = 0, depth = 0;
            XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth);
            // The buttons sit at the right of the bottom strip; "No" is the last.
            int bx = x + static_cast<int>(width) - 12 - 37, by = y + static_cast<int>(height) - 22;
            XTestFakeMotionEvent(d, DefaultScreen(d), bx, by, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            // The motion and the click are flushed before the callback returns.
            XSync(d, False);
        });
        // The text holds a newline, so the box must lay out two lines.
        answer = MessageBoxA(nullptr, "Una domanda\nsu due righe", "Errore \xE8", MB_YESNO);
        EXPECT_TRUE(user.saw_box());
        // The title is read while user still exists.
        title = user.title();
    }
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(title, "Errore \xC3\xA8");
}

TEST_F(X11MessageBox, LongTextStaysOnTheScreen) {
    // Thousands of lines and a word far wider than any box.
    std::string text(5000, 'W');
    for (int i = 0; i < 3000; ++i) text += "\nriga " + std::to_string(i);
    int width = 0, height = 0;
    int answer = 0;
    {
        BoxUser user("Long", [&](Display* d, ::Window w) {
            ::Window root = 0;
            int x = 0, y = 0;
            unsigned bw = 0, bh = 0, border = 0, depth = 0;
            // The callback records the box's size before pressing Return to close it.
            XGetGeometry(d, w, &root, &x, &y, &bw, &bh, &border, &depth);
            width = static_cast<int>(bw);
            height = static_cast<int>(bh);
            press_key(d, XK_Return);
        });
        answer = MessageBoxA(nullptr, text.c_str(), "Long", MB_OK);
        EXPECT_TRUE(user.saw_box());
    }
    EXPECT_EQ(answer, IDOK);
    // The box must grow with its text, and yet must fit on the screen in both directions.
    EXPECT_GT(height, 100);
    EXPECT_LE(height, DisplayHeight(dpy, DefaultScreen(dpy)));
    EXPECT_LE(width, DisplayWidth(dpy, DefaultScreen(dpy)));
}

// What a window manager reads of a box: its type, the functions and
// decorations it offers, its size limits, the window it stays above.
struct BoxHints {
    std::vector<Atom> types;
    std::vector<unsigned long> motif;  // flags, functions, decorations, ...
    // The size hints are zeroed, so any field the box does not supply reads as 0.
    XSizeHints size{};
    long size_flags = 0;
    int width = 0, height = 0;
    ::Window transient_for = 0;
    // modal is true only when _NET_WM_STATE lists _NET_WM_STATE_MODAL.
    bool modal = false;
};

// Every property is read through the connection that the box's callback gets.
BoxHints hints_of(Display* d, ::Window w) {
    BoxHints h;
    // long_property returns the atoms as unsigned longs, so each is cast back to Atom.
    for (unsigned long a : long_property(d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM)) h.types.push_back(static_cast<Atom>(a));
    h.motif = long_property(d, w, "_MOTIF_WM_HINTS", XInternAtom(d, "_MOTIF_WM_HINTS", False));
    XGetWMNormalHints(d, w, &h.size, &h.size_flags);
    XWindowAttributes attributes{};
    // The window's real size is read so that it can be compared with the size limits in its hints.
    XGetWindowAttributes(d, w, &attributes);
    h.width = attributes.width;
    h.height = attributes.height;
    XGetTransientForHint(d, w, &h.transient_for);
    for (unsigned long a : long_property(d, w, "_NET_WM_STATE", XA_ATOM))
        if (static_cast<Atom>(a) == XInternAtom(d, "_NET_WM_STATE_MODAL", False)) h.modal = true;
    return h;
}

TEST_F(X11MessageBox, WindowManagersSeeADialogOfFixedSizeAboveTheProgramsWindow) {
    // _MOTIF_WM_HINTS: the fields that hold, then the functions and decorations.
    constexpr unsigned long kFunctionsAndDecorations = 1 | 2;
    // These are the function bits, read from motif[1].
    constexpr unsigned long kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
    // These are the decoration bits, read from motif[2].
    constexpr unsigned long kResizeHandles = 4, kMinimizeBox = 32, kMaximizeBox = 64;
    enum class StaysOver { nothing, program_window, owner };
    struct Case {
        const char* name;
        UINT type;
        StaysOver above;
        bool closes;  // the close function is on
    };
    // The program has no window until the first case that needs one.
    const Case cases[] = {
        {"a Yes/No box cannot be closed", MB_YESNO | MB_ICONQUESTION, StaysOver::nothing, false},
        {"an OK box closes as OK does", MB_OK, StaysOver::nothing, true},
        {"a Yes/No/Cancel box closes as Cancel does", MB_YESNOCANCEL, StaysOver::nothing, true},
        {"a box without an owner stays above the program's window", MB_YESNO, StaysOver::program_window, false},
        {"an owned box stays above its owner, modal", MB_OKCANCEL, StaysOver::owner, true},
    };
    // The program's window is created the first time a case needs one, and it is then kept for the
    // later cases.
    HWND program_window = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.above != StaysOver::nothing && !program_window) {
            program_window = open_window(100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
            ASSERT_NE(program_window, nullptr);
        }
        BoxHints h;
        {
            BoxUser user("Hints", [&](Display* d, ::Window w) {
                // The hints are read while the box is shown, before Return closes it.
                h = hints_of(d, w);
                press_key(d, XK_Return);
            });
            // Only the owner case passes the program's window to MessageBoxA. The other cases pass
            // null.
            MessageBoxA(c.above == StaysOver::owner ? program_window : nullptr, "text", "Hints", c.type);
            ASSERT_TRUE(user.saw_box());
        }
        ASSERT_EQ(h.types.size(), 1u);
        EXPECT_EQ(h.types[0], XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False));
        // The hints must hold at least the flags, the functions and the decorations.
        ASSERT_GE(h.motif.size(), 3u);
        // Both flag bits must be set, so that the window manager heeds the functions and the
        // decorations.
        EXPECT_EQ(h.motif[0] & kFunctionsAndDecorations, kFunctionsAndDecorations);
        EXPECT_EQ(h.motif[1] & (kResize | kMinimize | kMaximize), 0u);
        EXPECT_EQ(h.motif[1] & kMove, kMove);
        EXPECT_EQ((h.motif[1] & kClose) != 0, c.closes);
        EXPECT_EQ(h.motif[2] & (kResizeHandles | kMinimizeBox | kMaximizeBox), 0u);
        // Its least and largest size are its size.
        EXPECT_EQ(h.size_flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
        EXPECT_EQ(h.size.min_width, h.width);
        EXPECT_EQ(h.size.max_width, h.width);
        EXPECT_EQ(h.size.min_height, h.height);
        EXPECT_EQ(h.size.max_height, h.height);
        // A box with no owner is still transient for the program's window once that window exists.
        EXPECT_EQ(h.transient_for, c.above == StaysOver::nothing ? 0u : xid(program_window));
        EXPECT_EQ(h.modal, c.above == StaysOver::owner);
    }
}

// painting_proc counts paints only while this flag is set.
bool g_box_open = false;
int g_paints_while_open = 0;

LRESULT CALLBACK painting_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        // Only paints that come while the box is open are counted.
        if (g_box_open) ++g_paints_while_open;
        PAINTSTRUCT ps;
        // The BeginPaint and EndPaint pair validates the region, which stops the same WM_PAINT
        // from being sent again.
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

TEST_F(X11MessageBox, OtherWindowsAreRepaintedWhileTheBoxIsOpen) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = painting_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "X11PaintingWindow";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "X11PaintingWindow", "", WS_POPUP | WS_VISIBLE, 50, 50, 200, 150, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    windows.push_back(w);
    ASSERT_TRUE(wait_viewable(w));
    // The first paints of the window are drained before counting begins.
    pump_for(50);
    // The X id is taken beforehand, so the callback works with the X window alone.
    const ::Window id = xid(w);
    g_paints_while_open = 0;
    g_box_open = true;
    int answer = 0;
    {
        BoxUser user("Repaint", [&](Display* d, ::Window) {
            // Another client uncovers the window: the server asks for its repaint.
            XClearArea(d, id, 0, 0, 0, 0, True);
            XSync(d, False);
            // The box stays open for 400 ms, so the paint must be handled by the loop that runs
            // while the box is open.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            press_key(d, XK_Return);
        });
        // The painting window owns the box.
        answer = MessageBoxA(w, "text", "Repaint", MB_OK);
    }
    // The flag is cleared once the box has closed, so that later paints are not counted.
    g_box_open = false;
    EXPECT_EQ(answer, IDOK);
    EXPECT_GE(g_paints_while_open, 1);
}

}  // namespace
}  // namespace orvex_test
