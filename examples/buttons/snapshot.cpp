#include "examples/buttons/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/orvex.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_picture.h"
#include "platform/headless/png_file.h"

#if defined(EXAMPLE_HAVE_FREETYPE)
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace example {

namespace {

std::string g_path;
std::vector<HWND> g_buttons;
bool g_ok = true;

void draw_text(std::vector<std::uint32_t>& out, int width, int height, int left, int baseline, const char* text);

// The window's client area as the screen would show it: the headless
// display's picture of it (the OpenGL frame, the buttons' GDI pixels over
// it), and the status bar, which the display itself draws.
std::vector<std::uint32_t> compose(int& width, int& height) {
    const orvex_headless::Picture picture = orvex_headless::window_picture(orvex::HWINDOW);
    width = picture.width;
    height = picture.height;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (std::uint32_t{picture.rgb[i * 3]} << 16) | (std::uint32_t{picture.rgb[i * 3 + 1]} << 8) |
                 picture.rgb[i * 3 + 2];

    const HWND bar = orvex::HSTATUS;
    if (!bar || !IsWindowVisible(bar)) return out;
    POINT origin{0, 0};
    ClientToScreen(orvex::HWINDOW, &origin);
    RECT r;
    GetWindowRect(bar, &r);
    r = RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    const LONG top = std::max(r.top, LONG{0}), bottom = std::min(r.bottom, static_cast<LONG>(height));
    const LONG left = std::max(r.left, LONG{0}), right = std::min(r.right, static_cast<LONG>(width));
    for (LONG y = top; y < bottom; ++y)  // a light bar with a line above
        for (LONG x = left; x < right; ++x)
            out[static_cast<std::size_t>(y) * width + x] = y == r.top ? 0xA0A0A0 : 0xF0F0F0;
    char text[256] = {};
    SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    draw_text(out, width, height, r.left + 6, r.top + 15, text);
    return out;
}

// The status bar's text, as the display would draw it: dark text on the
// bar, from the left edge. Without FreeType or a font the bar stays plain.
void draw_text(std::vector<std::uint32_t>& out, int width, int height, int left, int baseline, const char* text) {
#if defined(EXAMPLE_HAVE_FREETYPE)
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return;
    FT_Face face;
    if (FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, 12);
        int pen = left;
        for (const char* c = text; *c; ++c) {
            if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int x = pen + g->bitmap_left + static_cast<int>(col);
                    const int y = baseline - g->bitmap_top + static_cast<int>(row);
                    if (x < 0 || y < 0 || x >= width || y >= height) continue;
                    const unsigned a = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                    std::uint32_t& p = out[static_cast<std::size_t>(y) * width + x];
                    auto blend = [a](std::uint32_t bg, unsigned ink) { return (bg * (255 - a) + ink * a) / 255; };
                    p = (blend((p >> 16) & 255, 20) << 16) | (blend((p >> 8) & 255, 20) << 8) | blend(p & 255, 20);
                }
            pen += static_cast<int>(g->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
#else
    (void)out, (void)width, (void)height, (void)left, (void)baseline, (void)text;
#endif
}

bool write_png(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgb) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        bytes[i * 3] = static_cast<std::uint8_t>(rgb[i] >> 16);
        bytes[i * 3 + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
        bytes[i * 3 + 2] = static_cast<std::uint8_t>(rgb[i]);
    }
    std::string error;  // the caller says what could not be written
    return orvex_headless::write_png(path, width, height, bytes, error);
}

void finish() {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> picture = compose(w, h);
    g_ok = w > 0 && h > 0 && write_png(g_path, w, h, picture);
    if (!g_ok) std::fprintf(stderr, "cannot write %s\n", g_path.c_str());
    char text[256] = {};
    SendMessageA(orvex::HSTATUS, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    std::printf("status bar: %s\n", text);
    PostMessageA(orvex::HWINDOW, WM_CLOSE, 0, 0);
}

}  // namespace

void start_headless() { orvex_headless::activate(); }

void script_snapshot(const char* png_path, const HWND* buttons, int count) {
    g_path = png_path;
    g_buttons.assign(buttons, buttons + count);
    // One message is handled per frame: each step leaves the program frames
    // enough to handle what it caused. The picture is of frame 70, the one
    // frame read back.
    constexpr int kPictureFrame = 70;
    orvex_headless::read_back_frames([](int frame) { return frame == kPictureFrame; });
    orvex_headless::on_present([](int frame) {
        using orvex_headless::Button;
        if (g_buttons.size() < 2) return;
        switch (frame) {
            case 20: orvex_headless::pointer_to(g_buttons[0], 32, 32); break;
            case 30: orvex_headless::button_down(Button::left); break;
            case 40: orvex_headless::button_up(Button::left); break;
            case 50: orvex_headless::pointer_to(g_buttons[1], 32, 34); break;
            case kPictureFrame: finish(); break;
            default: break;
        }
    });
}

bool snapshot_ok() { return g_ok; }

}  // namespace example
