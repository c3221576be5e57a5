// Screens of every common depth: 8 bits (a PseudoColor screen, whose
// colours come from a colour map), 16, 24 and 30 (TrueColor). The program
// runs once for each, on an Xvfb of that depth (ORVEX_TEST_XVFB_DEPTH,
// 24 when unset): texts are readable, GDI content keeps its colours and a
// repaint asks nothing of the server for each pixel, and OpenGL is there,
// or a line on stderr says why not.
#include "tests/x11/box_user.h"
#include <X11/keysym.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "platform/x11/x11.h"
#include "tests/x11/program_under_test.h"
#include "tests/x11/xvfb.h"

namespace orvex_test {
namespace {

int depth() {
    const char* v = std::getenv("ORVEX_TEST_XVFB_DEPTH");
    return v && *v ? std::atoi(v) : 24;
}

class X11Depth : public X11Test {
protected:
    void SetUp() override {
        set_xvfb_depth(depth());
        X11Test::SetUp();
    }
    // Whether the screen's windows take their colours from a colour map.
    bool indexed() const {
        const int c = DefaultVisual(dpy, DefaultScreen(dpy))->c_class;
        return c != TrueColor && c != DirectColor;
    }
};

// What a part of a window shows, as 0xRRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

int lowest_bit(unsigned long mask) {
    int shift = 0;
    while (shift < 64 && !((mask >> shift) & 1)) ++shift;
    return shift;
}

// The most a channel shown may differ from what was asked, on a visual of masks.
int channel_tolerance(Display* d) {
    Visual* v = DefaultVisual(d, DefaultScreen(d));
    const unsigned long green = v->green_mask >> lowest_bit(v->green_mask);
    const unsigned long red = v->red_mask >> lowest_bit(v->red_mask);
    return static_cast<int>((255 + std::min(green, red) - 1) / std::min(green, red));
}

Picture picture_of(Display* d, ::Window w, int width, int height) {
    Picture p;
    XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!img) return p;
    p.width = width;
    p.height = height;
    Visual* v = DefaultVisual(d, DefaultScreen(d));
    std::map<unsigned long, std::uint32_t> colours;  // of the pixel values seen
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.emplace(XGetPixel(img, x, y), 0);
    if (v->c_class != TrueColor && v->c_class != DirectColor) {
        std::vector<XColor> cells;
        for (const auto& c : colours) cells.push_back(XColor{c.first, 0, 0, 0, 0, 0});
        XQueryColors(d, DefaultColormap(d, DefaultScreen(d)), cells.data(), static_cast<int>(cells.size()));
        for (const XColor& c : cells)
            colours[c.pixel] = static_cast<std::uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
    } else {
        auto channel = [](unsigned long pixel, unsigned long mask) {
            const int shift = lowest_bit(mask);
            const unsigned long top = mask >> shift;
            return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
        };
        for (auto& c : colours)
            c.second = channel(c.first, v->red_mask) << 16 | channel(c.first, v->green_mask) << 8 |
                       channel(c.first, v->blue_mask);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.rgb.push_back(colours[XGetPixel(img, x, y)]);
    XDestroyImage(img);
    return p;
}

int luminance(std::uint32_t rgb) {
    return static_cast<int>((299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000);
}

// How the dark pixels (black text) of a part of a picture lie: how many
// there are, and what share of the rectangle around them they fill. Text
// fills much less than all of it; a glyph's box drawn solid fills it whole.
struct Ink {
    int pixels = 0;
    double fill = 0;
};

Ink ink_in(const Picture& p, int left, int top, int right, int bottom) {
    int count = 0, x0 = right, y0 = bottom, x1 = left - 1, y1 = top - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (luminance(p.at(x, y)) < 40) {
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (count == 0) return Ink{};
    return Ink{count, static_cast<double>(count) / ((x1 - x0 + 1) * (y1 - y0 + 1))};
}

TEST_F(X11Depth, TheQuestionBoxsTextsAreReadable) {
    Picture box;
    int answer = 0;
    {
        BoxUser user("Video!", [&](Display* d, ::Window w) {
            XWindowAttributes a{};
            XGetWindowAttributes(d, w, &a);
            // Drawn once the button strip is no longer the window's white background.
            for (int i = 0; i < 250; ++i) {
                box = picture_of(d, w, a.width, a.height);
                if (!box.rgb.empty() && box.at(2, box.height - 2) != 0xFFFFFF) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            press_key(d, XK_n);
        });
        answer = MessageBoxA(nullptr, "Settare lo schermo intero?", "Video!", MB_YESNO | MB_ICONQUESTION);
        ASSERT_TRUE(user.saw_box());
    }
    EXPECT_EQ(answer, IDNO);
    ASSERT_FALSE(box.rgb.empty());
    ASSERT_NE(box.at(2, box.height - 2), 0xFFFFFFu) << "the box was not drawn";
    // The layout of x11_message_box.cpp: a 12-pixel margin; the icon, 32
    // pixels, 4 below it; two buttons of 75 by 23 at the right of the
    // 45-pixel strip, 8 apart.
    const int strip = box.height - 45, button_top = strip + 11;
    struct Area {
        const char* name;
        int left, top, right, bottom;
    };
    const Area texts[] = {
        {"the question", 56, 12, box.width - 12, strip},
        {"Yes", box.width - 12 - 75 - 8 - 75 + 2, button_top + 2, box.width - 12 - 75 - 8 - 2, button_top + 21},
        {"No", box.width - 12 - 75 + 2, button_top + 2, box.width - 12 - 2, button_top + 21},
    };
    for (const Area& a : texts) {
        SCOPED_TRACE(a.name);
        const Ink ink = ink_in(box, a.left, a.top, a.right, a.bottom);
        EXPECT_GT(ink.pixels, 10) << "no text";
        EXPECT_LT(ink.fill, 0.6) << "the text is a solid block";
    }
    // The icon's "?" is light on its blue disc, not a dark block.
    const Ink icon_ink = ink_in(box, 20, 24, 36, 40);
    int light = 0;
    for (int y = 24; y < 40; ++y)
        for (int x = 20; x < 36; ++x) light += luminance(box.at(x, y)) > 200;
    EXPECT_EQ(icon_ink.pixels, 0);
    EXPECT_GT(light, 5);
}

// Pictures of blocks of colours, the size of the grass program's window.
constexpr int kWidth = 794, kHeight = 578, kColumns = 32;

struct ColourPicture {
    const char* name;
    int colours;
    std::uint32_t (*colour)(int i);  // 0xRRGGBB
    int indexed_tolerance;  // how far a channel shown may be from it on a colour map
};

TEST_F(X11Depth, GdiContentKeepsItsColoursAndAsksNothingAPixel) {
    const ColourPicture pictures[] = {
        // As controls and texts have: each colour a cell of its own on a colour map.
        {"27 colours", 27,
         [](int i) { return static_cast<std::uint32_t>((i % 3) * 0x7F8000 | (i / 3 % 3) * 0x7F80 | (i / 9) * 0x7F); },
         1},
        // More than a colour map holds: they share the cells of a colour cube.
        {"1024 colours", 1024,
         [](int i) { return static_cast<std::uint32_t>(((i & 31) * 8 + 4) << 16 | ((i >> 5) * 8 + 4) << 8 | (i * 37 & 0xFF)); },
         40},
    };
    for (const ColourPicture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const int rows = (picture.colours + kColumns - 1) / kColumns;
        auto block = [&](int i) {
            return RECT{i % kColumns * kWidth / kColumns, i / kColumns * kHeight / rows,
                        (i % kColumns + 1) * kWidth / kColumns, (i / kColumns + 1) * kHeight / rows};
        };
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kWidth;
        bi.bmiHeader.biHeight = -kHeight;  // top row first
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        std::fill(pixels, pixels + kWidth * kHeight, 0u);
        for (int i = 0; i < picture.colours; ++i) {
            const RECT r = block(i);
            for (LONG y = r.top; y < r.bottom; ++y) std::fill(pixels + y * kWidth + r.left, pixels + y * kWidth + r.right, picture.colour(i));
        }
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
        HWND w = open_window(0, 0, kWidth, kHeight);
        ASSERT_NE(w, nullptr);
        // Each request the driver makes of the server has a number: putting
        // the picture on the screen by asking for a pixel's colour would
        // make one a pixel (459 000 here). The first time, each colour is
        // asked for once (and a colour map's cube allocated); the second,
        // nothing but the picture goes.
        Display* program = static_cast<Display*>(orvex_x11::display());
        HDC dc = GetDC(w);
        for (const unsigned long most : {400ul, 20ul}) {
            const unsigned long before = NextRequest(program);
            BitBlt(dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
            EXPECT_LT(NextRequest(program) - before, most);
        }
        ReleaseDC(w, dc);
        sync();
        const Picture shown = picture_of(dpy, xid(w), kWidth, kHeight);
        ASSERT_EQ(shown.rgb.size(), static_cast<std::size_t>(kWidth) * kHeight);
        const int tolerance = indexed() ? picture.indexed_tolerance : channel_tolerance(dpy);
        for (int i = 0; i < picture.colours; ++i) {
            const RECT r = block(i);
            const std::uint32_t asked = picture.colour(i), seen = shown.at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            for (int shift : {16, 8, 0})
                EXPECT_LE(std::abs(static_cast<int>((seen >> shift) & 0xFF) - static_cast<int>((asked >> shift) & 0xFF)),
                          tolerance)
                    << "colour " << i << " asked " << std::hex << asked << ", shown " << seen;
        }
        SelectObject(memory, old_bitmap);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

// The lines that `run` writes to stderr and that begin with `prefix`.
template <class F>
std::string stderr_lines(const std::string& prefix, F run) {
    ScratchDirectory scratch;
    const std::string file = scratch.path() + "/stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return lines_starting(file, prefix);
}

// The platform's line where a PseudoColor screen gives OpenGL nothing to draw on.
std::string no_opengl_line() {
    return "orvex: the display offers no OpenGL configuration: EGL cannot be initialised on it (its windows are " +
           std::to_string(depth()) + "-bit PseudoColor)\n";
}

TEST_F(X11Depth, OpenGlIsThereOrStderrSaysWhyNot) {
    HWND w = open_window(100, 100, 64, 48);
    ASSERT_NE(w, nullptr);
    HDC dc = GetDC(w);
    const PIXELFORMATDESCRIPTOR pfd = opengl_window_format(24, 0, 16);
    int format = -1;
    // The platform's lines (EGL may add its own).
    const std::string ours = stderr_lines("orvex:", [&] { format = ChoosePixelFormat(dc, &pfd); });
    ReleaseDC(w, dc);
    if (indexed()) {
        EXPECT_EQ(format, 0);
        EXPECT_EQ(ours, no_opengl_line());
    } else {
        EXPECT_GT(format, 0);
        EXPECT_EQ(ours, "");
    }
}

TEST_F(X11Depth, TheGrassProgramOpensItsWindowOrShowsWhyNot) {
    ProgramUnderTest grass;
    ScratchDirectory scratch;
    const std::string errors = scratch.path() + "/stderr.txt";
    grass.start(ORVEX_GRASS_PROGRAM, {"", errors, ""});
    ASSERT_NE(wait_for_window(dpy, "Video!", grass), 0u) << "no start-up question";
    press_key(dpy, XK_n);
    if (indexed()) {
        // The window layer's own box, as on a display without OpenGL.
        ASSERT_NE(wait_for_window(dpy, "Error", grass), 0u) << "no error box";
        press_key(dpy, XK_Return);
        EXPECT_EQ(grass.wait_exit(), 0);
        EXPECT_EQ(lines_starting(errors, "orvex:"), no_opengl_line());
    } else {
        ASSERT_NE(wait_for_window(dpy, "Effetto per creare erba sulle superfici - 1/5 selezione", grass), 0u)
            << "no program window";
        press_key(dpy, XK_Escape);
        EXPECT_EQ(grass.wait_exit(), 0);
        EXPECT_EQ(lines_starting(errors, "orvex:"), "");
    }
}

}  // namespace
}  // namespace orvex_test
