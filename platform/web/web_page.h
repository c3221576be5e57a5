// The web display driver's calls into the page (web_page.cpp, over the
// functions of web_display.js): windows as DOM elements, the page's queued
// events, the modal message box. Texts go to the page as the program gave
// them (Windows-1252).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace orvex_web::page {

// The browser's viewport: the screen.
SIZE viewport();

void create_window(HWND wnd, HWND parent);
void destroy_window(HWND wnd);

// How a window is framed in the page.
enum class Frame { none = 0, border = 1, caption = 2 };
// Places a window: `outer` in its parent's client co-ordinates (a child) or
// on the screen, `client` its client area within `outer`.
void place_window(HWND wnd, const RECT& outer, const RECT& client, Frame frame, bool shown, const std::string& title);
// The selector of the window's WebGL canvas, made when first asked for;
// empty for a window the page does not have.
std::string gl_canvas(HWND wnd);
// The window's shape: rectangles in client co-ordinates; none: no region.
void set_shape(HWND wnd, const std::vector<RECT>* rects);
// What GDI painted: 0x00RRGGBB pixels, top row first.
void show_pixels(HWND wnd, const std::vector<std::uint32_t>& pixels, int width, int height);
// What the window shows as text (a status bar's parts), as its aria-label.
void set_label(HWND wnd, const std::string& text);
// Drawing on the window's 2D canvas (the status bar).
void fill(HWND wnd, int x, int y, int width, int height, std::uint32_t rgb);
void line(HWND wnd, int x0, int y0, int x1, int y1, std::uint32_t rgb);
int font_ascent(HWND wnd);
int font_descent(HWND wnd);
int text_width(HWND wnd, const std::string& text);
void text(HWND wnd, int x, int baseline, const std::string& text, std::uint32_t rgb);
// A CSS cursor over the window's client area; with an image (0xAARRGGBB,
// top row first), the image, falling back to the named cursor.
void set_cursor(HWND wnd, const char* css, const std::vector<std::uint32_t>* argb, int width, int height, int hot_x,
                int hot_y);
void set_capture(HWND wnd);
void request_full_screen(HWND wnd);

// An event the page queued.
struct Event {
    enum Kind { none = 0, key_down = 1, key_up = 2, move = 3, press = 4, release = 5, wheel = 6, close = 7, blur = 8 };
    int kind = none;
    POINT at{};       // on the screen
    int button = 0;   // of a press or release: 0 left, 1 middle, 2 right
    int state = 0;    // buttons held (1 left, 2 right, 4 middle), 8 Shift, 16 Ctrl
    int top = 0;      // the top-level window under the pointer (0: unknown); the window of a close
    int delta = 0;    // of the wheel, in WHEEL_DELTA units
    std::string code; // of a key: KeyboardEvent.code
};
bool next_event(Event& e);
// Suspends the program until the page has queued an event.
void wait_for_event();

// A modal box; the answer, as one of `ids`.
int message_box(const std::string& caption, const std::string& text, int icon, const std::vector<std::string>& labels,
                const std::vector<int>& ids, int focus, int cancel);

}  // namespace orvex_web::page
