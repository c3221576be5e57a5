// The IMAGEBUTTON control, driven by the headless display's pointer through
// the message queue, as a user's mouse would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/buttons/buttons.h"
#include "framework/window/window.h"
#include "platform/headless/headless.h"
#include "platform/platform_control.h"
#include "tests/buttons/bmp_pictures.h"

namespace {

using orvex_headless::Button;

// Three disc colours unlike each other and unlike magenta, so one pixel read at the disc's centre
// shows which picture is on screen.
constexpr std::uint32_t kNormal = 0x0000C0;
constexpr std::uint32_t kHover = 0x00C000;
constexpr std::uint32_t kPressed = 0xC00000;
// The side of every disc picture; a button takes this size, not the 5 by 5 it is created with.
constexpr int kSize = 16;

struct Command {
    WPARAM wparam;
    LPARAM lparam;
};
// Each WM_COMMAND the parent receives, in order; SetUp empties it.
std::vector<Command> g_commands;
// Counts WM_CONTEXTMENU requests, which still go on to DefWindowProcA.
int g_context_menus = 0;

LRESULT CALLBACK parent_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) {
        g_commands.push_back(Command{wparam, lparam});
        return 0;
    }
    if (msg == WM_CONTEXTMENU) ++g_context_menus;
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

// A disc on magenta, 16 by 16, in one colour.
orvex_test::BmpSpec disc(std::uint32_t colour) {
    orvex_test::BmpSpec s;
    s.width = kSize;
    s.height = kSize;
    s.bits = 24;
    s.pixel = [colour](int x, int y) -> std::uint32_t {
        // Distances run from pixel centres to the picture's centre at 8,8. Pixel 8,8 lies 0.71
        // away, within the radius 7.5, and is coloured; pixel 1,1 lies 9.19 away and pixel 0,0
        // lies 10.6 away, so both stay magenta.
        const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
        return std::sqrt(dx * dx + dy * dy) <= kSize / 2.0 - 0.5 ? colour : 0xFF00FF;
    };
    return s;
}

// Each test gets a visible popup parent of the registered class and the three disc pictures in its
// own directory, and it must leave the GDI object count as it found it.
class ImageButton : public ::testing::Test {
protected:
    // Runs once per suite, so the parent class is registered once.
    static void SetUpTestSuite() {
        // Registers the image-button class as a program's window setup does.
        orvex::WINDOWREGISTER();
        WNDCLASSA wc{};
        wc.lpfnWndProc = parent_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ButtonTestParent";
        RegisterClassA(&wc);
    }

    void SetUp() override {
        // Taken before any picture or window exists, so TearDown's comparison covers everything
        // the test made.
        objects_before_ = orvex_platform::gdi_object_count();
        g_commands.clear();
        g_context_menus = 0;
        // discN.BMP, discH.BMP and discP.BMP: normal, hover and pressed.
        write_set("disc", kNormal, kHover, kPressed, "NHP");
        parent_ = CreateWindowExA(0, "ButtonTestParent", "parent", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300,
                                  200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(parent_);
        // Dispatches what the parent's creation queued before the test begins.
        pump();
    }

    void TearDown() override {
        // Destroying the parent also destroys any button still on it, so the count below includes
        // their objects.
        DestroyWindow(parent_);
        pump();
        // Each button reads BMPTYPE at creation; clearing it keeps one test's directory, removed
        // with dir_, from reaching the next.
        orvex::BMPTYPE.clear();
        EXPECT_EQ(orvex_platform::gdi_object_count(), objects_before_) << "GDI objects leaked";
    }

    void write_set(const std::string& prefix, std::uint32_t n, std::uint32_t h, std::uint32_t p, const std::string& which) {
        // The letters in which pick the files written, so a test can leave a state's picture out.
        if (which.find('N') != std::string::npos) orvex_test::write_bmp(dir_.path(prefix + "N.BMP"), disc(n));
        if (which.find('H') != std::string::npos) orvex_test::write_bmp(dir_.path(prefix + "H.BMP"), disc(h));
        if (which.find('P') != std::string::npos) orvex_test::write_bmp(dir_.path(prefix + "P.BMP"), disc(p));
    }

    HWND make_button(const std::string& prefix, int id, int x, int y) {
        // The button reads BMPTYPE while it is created, so it must name the picture prefix first;
        // the identifier travels in the HMENU argument, as for any child control.
        orvex::BMPTYPE = dir_.path(prefix);
        return CreateWindowExA(0, orvex::SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, x, y, 5, 5, parent_,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }

    // Dispatches what is queued, as a message loop would; the count of messages.
    static int pump() {
        MSG msg;
        int n = 0;
        // The cap of 1000 ends a queue that keeps refilling itself; tests that expect fewer than
        // 100 messages rely on this to see that painting is not requested over and over.
        while (n < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ++n;
        }
        return n;
    }

    static std::uint32_t pixel(HWND wnd, int x, int y) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> p = orvex_platform::window_pixels(wnd, &w, &h);
        // A value none of the test colours has, for a window without pixels or a point outside
        // them.
        if (p.empty() || x >= w || y >= h) return 0xDEADBEEF;
        // Pixels come row by row: 8,8 in a window 16 wide is index 8 * 16 + 8 = 136.
        return p[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }

    // The HOVERMODE property as a number; these tests expect 1 for normal, 2 for hover and 3 for
    // pressed.
    static std::intptr_t state(HWND wnd) { return reinterpret_cast<std::intptr_t>(GetPropA(wnd, orvex::HOVERMODE)); }

    // Each input step is pumped at once, so the button has handled it before the test checks
    // anything.
    void move(HWND wnd, int x, int y) {
        orvex_headless::pointer_to(wnd, x, y);
        pump();
    }
    void press(Button b = Button::left) {
        orvex_headless::button_down(b);
        pump();
    }
    void release(Button b = Button::left) {
        orvex_headless::button_up(b);
        pump();
    }

    orvex_test::TempDir dir_;
    HWND parent_ = nullptr;
    std::size_t objects_before_ = 0;
};

// The five properties a button with pictures and a region carries; creation must set each one and
// WM_DESTROY must remove each one.
const char* const kProperties[] = {orvex::NORMALBMP, orvex::HOVERBMP, orvex::PRESSBMP, orvex::HOVERMODE, orvex::BUTTONRGN};

TEST_F(ImageButton, CreationTakesThePicturesSizeKeepsItsPlaceAndCutsItToShape) {
    HWND b = make_button("disc", 7, 40, 30);
    ASSERT_TRUE(b);
    RECT client, br, pr;
    GetClientRect(b, &client);
    EXPECT_EQ(client.right, kSize);
    EXPECT_EQ(client.bottom, kSize);
    GetWindowRect(b, &br);
    GetWindowRect(parent_, &pr);
    // The parent's client area begins 3 right and 19 below its outer corner, so a button created
    // at 40,30 lands 43,49 from that corner.
    EXPECT_EQ(br.left - pr.left, 3 + 40);
    EXPECT_EQ(br.top - pr.top, 19 + 30);
    for (const char* name : kProperties) EXPECT_NE(GetPropA(b, name), nullptr) << name;
    EXPECT_EQ(state(b), 1);

    HRGN window_rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(b, window_rgn), ERROR);
    // The disc's centre is inside the window region and its magenta corner is not.
    EXPECT_TRUE(PtInRegion(window_rgn, 8, 8));
    EXPECT_FALSE(PtInRegion(window_rgn, 0, 0));
    DeleteObject(window_rgn);

    pump();
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    EXPECT_EQ(pixel(b, 0, 0), 0u) << "the magenta corner is cut away, not painted";
}

TEST_F(ImageButton, PlacementAssumesTheUsualParentFrameWhateverTheParentHas) {
    // The button is moved by the offset of a client area that begins 3
    // pixels right of and 19 below the parent's outer corner; a parent with
    // other frame sizes sees it shift by the difference.
    const struct {
        const char* what;
        DWORD style;
        LONG left, top;  // where its client area begins
    } parents[] = {
        {"fixed frame and caption (the usual)", WS_POPUP | WS_CAPTION, 3, 19},
        {"no frame", WS_POPUP, 0, 0},
        {"thin border", WS_POPUP | WS_BORDER, 1, 1},
        {"sizing frame and caption", WS_POPUP | WS_THICKFRAME | WS_CAPTION, 4, 20},
    };
    for (const auto& p : parents) {
        SCOPED_TRACE(p.what);
        HWND parent = CreateWindowExA(0, "ButtonTestParent", "parent", p.style | WS_VISIBLE, 100, 100, 300, 200,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(parent);
        RECT pr;
        GetWindowRect(parent, &pr);
        POINT client{0, 0};
        ClientToScreen(parent, &client);
        // The client origin's offset within this parent's frame, measured rather than assumed.
        const LONG left = client.x - pr.left, top = client.y - pr.top;
        ASSERT_EQ(left, p.left);
        ASSERT_EQ(top, p.top);

        orvex::BMPTYPE = dir_.path("disc");
        HWND b = CreateWindowExA(0, orvex::SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, 40, 30, 5, 5, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(b);
        RECT br;
        GetWindowRect(b, &br);
        // Each parent shifts the button by its own offset less the usual 3,19: a thin border gives
        // 1 + 40 - 3 = 38, two pixels left of 40; a sizing frame gives 4 + 40 - 3 = 41.
        EXPECT_EQ(br.left - client.x, left + 40 - 3);
        EXPECT_EQ(br.top - client.y, top + 30 - 19);
        EXPECT_EQ(br.right - br.left, kSize);
        EXPECT_EQ(br.bottom - br.top, kSize);
        // The button goes with its parent before the next parent is made.
        DestroyWindow(parent);
        pump();
    }
}

TEST_F(ImageButton, WithoutAParentItStaysWhereItWasCreated) {
    orvex::BMPTYPE = dir_.path("disc");
    // A popup with no parent gets no client offset.
    HWND b = CreateWindowExA(0, orvex::SZHOVERCLASS, "", WS_POPUP | WS_VISIBLE, 250, 140, 5, 5, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(b);
    RECT br;
    GetWindowRect(b, &br);
    EXPECT_EQ(br.left, 250);
    EXPECT_EQ(br.top, 140);
    EXPECT_EQ(br.right - br.left, kSize);
    EXPECT_EQ(br.bottom - br.top, kSize);
    DestroyWindow(b);
    pump();
}

TEST_F(ImageButton, HoverShowsTheHoverPictureAndLeavingTheNormalOne) {
    HWND b = make_button("disc", 7, 40, 30);
    pump();
    move(b, 8, 8);
    // Hovering sets state 2 and takes the capture, which is how the button later hears that the
    // pointer has gone.
    EXPECT_EQ(state(b), 2);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(pixel(b, 8, 8), kHover);
    move(b, 9, 7);
    EXPECT_EQ(state(b), 2) << "moving within the picture changes nothing";
    // The capture brings this move to b, which finds the pointer outside, goes back to normal and
    // gives the capture up.
    move(parent_, 5, 5);
    EXPECT_EQ(state(b), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(ImageButton, ClickPostsExactlyOneCommandWithTheControlIdentifier) {
    HWND b = make_button("disc", 1234, 40, 30);
    pump();
    move(b, 8, 8);
    press();
    // Pressing inside shows the pressed picture; the command waits for the release.
    EXPECT_EQ(state(b), 3);
    EXPECT_EQ(pixel(b, 8, 8), kPressed);
    release();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].wparam, WPARAM{1234}) << "identifier in the low half, notification 0 in the high";
    EXPECT_EQ(g_commands[0].lparam, 0);
    EXPECT_EQ(state(b), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
}

TEST_F(ImageButton, PressDraggedOutOfThePicturePostsNothing) {
    HWND b = make_button("disc", 7, 40, 30);
    pump();
    move(b, 8, 8);
    press();
    move(b, 8, 40);  // below the button: the capture still brings the move to it
    // The press is cancelled as soon as the pointer leaves: normal picture and no capture, so the
    // later release posts nothing.
    EXPECT_EQ(state(b), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    release();
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(state(b), 1);
}

TEST_F(ImageButton, EnteringWithAButtonHeldShowsThePressedPicture) {
    struct Case {
        Button held;
        std::size_t commands;  // after the release inside
    } cases[] = {{Button::left, 1}, {Button::right, 0}};
    for (const Case& c : cases) {
        g_commands.clear();
        HWND b = make_button("disc", 7, 40, 30);
        pump();
        move(parent_, 5, 5);
        // The button goes down over the parent, so b first sees it already held when the pointer
        // enters.
        press(c.held);
        move(b, 8, 8);
        EXPECT_EQ(state(b), 3);
        EXPECT_EQ(pixel(b, 8, 8), kPressed);
        release(c.held);
        EXPECT_EQ(g_commands.size(), c.commands) << "only a left release posts the command";
        DestroyWindow(b);
        // Moves the pointer off before the next case's button is made in the same place.
        move(parent_, 5, 5);
    }
    EXPECT_GE(g_context_menus, 1) << "the right release goes on to the default context-menu request";
}

TEST_F(ImageButton, MagentaPartsNeitherHighlightNorClick) {
    HWND b = make_button("disc", 7, 40, 30);
    pump();
    move(b, 1, 1);  // inside the button's rectangle, on magenta
    // Pixel 1,1 is outside the disc's region, so the button neither hovers nor takes the capture,
    // and a press and release there post no command.
    EXPECT_EQ(state(b), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    press();
    release();
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(state(b), 1);
}

TEST_F(ImageButton, TwoButtonsKeepTheirOwnPictures) {
    write_set("other", 0x404000, 0x004040, 0x400040, "NHP");
    HWND a = make_button("disc", 1, 10, 10);
    HWND b = make_button("other", 2, 60, 10);
    // Pointing BMPTYPE at nothing after both buttons exist shows, on the repaint, that each kept
    // the pictures it loaded at creation.
    orvex::BMPTYPE = dir_.path("nothing-here");
    InvalidateRect(a, nullptr, FALSE);
    InvalidateRect(b, nullptr, FALSE);
    pump();
    EXPECT_EQ(pixel(a, 8, 8), kNormal);
    EXPECT_EQ(pixel(b, 8, 8), 0x404000u);
    move(b, 8, 8);
    EXPECT_EQ(pixel(b, 8, 8), 0x004040u);
    EXPECT_EQ(pixel(a, 8, 8), kNormal);
    move(a, 8, 8);  // b holds the capture: this move tells b the pointer left it
    EXPECT_EQ(pixel(b, 8, 8), 0x404000u);
    // The first move over a only ended b's hover; this second one gives a its own.
    move(a, 7, 8);
    EXPECT_EQ(pixel(a, 8, 8), kHover);
    EXPECT_EQ(pixel(b, 8, 8), 0x404000u);
    press();
    // Only a, under the pointer, reports the click.
    release();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].wparam, WPARAM{1});
}

TEST_F(ImageButton, ABurstOutOfOneButtonIntoAnotherClicksTheSecond) {
    HWND a = make_button("disc", 1, 10, 10);
    HWND b = make_button("disc", 2, 60, 10);
    move(b, 8, 8);
    ASSERT_EQ(GetCapture(), b) << "hovering takes the capture";
    // One burst, read only afterwards: the move tells b the pointer left it,
    // and b gives up the capture before the press is read, so the press
    // goes to the button under the pointer.
    orvex_headless::pointer_to(a, 8, 8);
    orvex_headless::button_down(Button::left);
    orvex_headless::button_up(Button::left);
    pump();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].wparam, WPARAM{1});
    EXPECT_EQ(state(b), 1) << "b is back to its normal picture";
}

TEST_F(ImageButton, DestructionRemovesEveryPropertyAndLeavesNoObject) {
    const std::size_t before = orvex_platform::gdi_object_count();
    HWND b = make_button("disc", 7, 40, 30);
    pump();
    // The button's pictures and region add GDI objects of its own.
    EXPECT_GT(orvex_platform::gdi_object_count(), before);
    // The handler's own work on WM_DESTROY, seen on the window still alive.
    orvex::HOVERBUTTONHANDLER(b, WM_DESTROY, 0, 0);
    for (const char* name : kProperties) EXPECT_EQ(GetPropA(b, name), nullptr) << name;
    DestroyWindow(b);
    EXPECT_EQ(orvex_platform::gdi_object_count(), before);

    // Buttons go with their parent too.
    make_button("disc", 8, 10, 10);
    make_button("disc", 9, 60, 10);
    DestroyWindow(parent_);
    // Cleared so TearDown does not destroy the parent a second time.
    parent_ = nullptr;
    EXPECT_EQ(orvex_platform::gdi_object_count(), before);
}

TEST_F(ImageButton, MissingPicturesGiveAnEmptyButtonAndNoRepeatedPainting) {
    // No files at all: nothing to show, nothing to click.
    HWND none = make_button("absent", 3, 10, 10);
    ASSERT_TRUE(none);
    RECT r;
    GetClientRect(none, &r);
    // The size comes from the pictures, so without them the client area is 0 by 0.
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(GetPropA(none, orvex::NORMALBMP), nullptr);
    EXPECT_EQ(GetPropA(none, orvex::BUTTONRGN), nullptr);
    // Fewer than 100 messages means a button with no picture does not keep asking to be painted;
    // pump would stop at 1000.
    EXPECT_LT(pump(), 100);
    DestroyWindow(none);

    // No hover picture: hovering keeps the picture shown, and the paint request is answered.
    write_set("nohover", kNormal, 0, kPressed, "NP");
    // Only the normal and pressed files exist for this prefix; the hover colour 0 is never
    // written.
    HWND b = make_button("nohover", 4, 40, 30);
    EXPECT_LT(pump(), 100);
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    orvex_headless::pointer_to(b, 8, 8);
    EXPECT_LT(pump(), 100);
    EXPECT_EQ(state(b), 2);
    // The hover state is entered, but the normal picture stays on screen.
    EXPECT_EQ(pixel(b, 8, 8), kNormal);
    press();
    EXPECT_EQ(pixel(b, 8, 8), kPressed);
    release();
    EXPECT_EQ(g_commands.size(), 1u);
}

TEST_F(ImageButton, WithoutARegionTheButtonIsRectangularClicksAndKeepsItsPress) {
    // The region cannot be built (no scan image can be made): the button has
    // no shape and no hit-test region.
    orvex_platform::inject_failure(orvex_platform::Failure::create_dib_section, true);
    HWND b = make_button("disc", 6, 40, 30);
    // Switched off right after creation, so painting and input afterwards use the working calls.
    orvex_platform::inject_failure(orvex_platform::Failure::create_dib_section, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(GetPropA(b, orvex::BUTTONRGN), nullptr);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // ERROR means the window has no region of its own.
    EXPECT_EQ(GetWindowRgn(b, probe), ERROR);
    DeleteObject(probe);
    pump();
    EXPECT_EQ(pixel(b, 0, 0), 0xFF00FFu) << "the whole rectangle shows, magenta corners too";

    move(b, 8, 8);
    EXPECT_EQ(state(b), 1) << "no hover without a region";
    // 0,0 is magenta, inside the rectangle only.
    move(b, 0, 0);
    press();
    EXPECT_EQ(state(b), 3);
    release();
    ASSERT_EQ(g_commands.size(), 1u) << "a click on the magenta corner counts: the button is rectangular";

    // A press dragged out is not cancelled: the capture brings the release back.
    move(b, 8, 8);
    press();
    move(parent_, 5, 5);
    EXPECT_EQ(state(b), 3);
    release();
    // The release over the parent still comes to b and counts as a second click.
    EXPECT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(state(b), 1);
}

TEST_F(ImageButton, WithoutMemoryContextsThePicturesAreDeletedAtOnce) {
    // No memory context can be made for the pictures: the bitmap and the
    // palette loaded for each are deleted then, not left behind.
    const std::size_t before = orvex_platform::gdi_object_count();
    orvex_platform::inject_failure(orvex_platform::Failure::create_dc, true);
    HWND b = make_button("disc", 6, 40, 30);
    orvex_platform::inject_failure(orvex_platform::Failure::create_dc, false);
    ASSERT_TRUE(b);
    // No picture property is set once its memory context cannot be made.
    for (const char* name : {orvex::NORMALBMP, orvex::HOVERBMP, orvex::PRESSBMP})
        EXPECT_EQ(GetPropA(b, name), nullptr) << name;
    EXPECT_LT(pump(), 100) << "painting without a picture is answered";
    DestroyWindow(b);
    // The count is back where it was, so nothing loaded for the button outlived it.
    EXPECT_EQ(orvex_platform::gdi_object_count(), before);
}

TEST_F(ImageButton, AnAllMagentaPictureGivesAButtonThatCannotBeHit) {
    // A disc drawn in magenta is all magenta, so no point of it can be hit.
    orvex_test::write_bmp(dir_.path("blankN.BMP"), disc(0xFF00FF));
    HWND b = make_button("blank", 5, 40, 30);
    EXPECT_NE(GetPropA(b, orvex::BUTTONRGN), nullptr) << "an empty region is still a region";
    move(b, 8, 8);
    press();
    release();
    EXPECT_EQ(state(b), 1);
    EXPECT_TRUE(g_commands.empty());
    DestroyWindow(b);
}

}  // namespace
