#include "examples/buttons/snapshot.h"

#include <cstdio>
#include <string>
#include <vector>

#include "examples/buttons/status_bar_picture.h"
#include "framework/orvex.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_picture.h"
#include "platform/headless/png_file.h"

namespace example {

namespace {

std::string g_path;
std::vector<HWND> g_buttons;
bool g_ok = true;

// The window's client area as the screen would show it: the headless
// display's picture of it (the OpenGL frame, the buttons' GDI pixels over
// it, each inside its region), and the status bar as the display draws it.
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
    POINT bar_corner{0, 0};
    ClientToScreen(bar, &bar_corner);
    draw_status_bar(out, width, height, bar, bar_corner.x - origin.x, bar_corner.y - origin.y);
    return out;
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
