// What a display driver may call: the platform core's side of the contract
// whose other side, what the core asks of a driver, is driver.h. A driver
// includes these two headers (and the Win32 functions of win32.h), none of
// the core's others. Each is defined in the source of its area, named below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/user32/window_record.h"
#include "platform/win32.h"

namespace orvex_platform {

// ---- input as the display delivers it (user32/message_queue.cpp) ----------

// Posts a message that came from the display for a window it names (keys,
// the wheel, close requests).
void post_input_message(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Queues mouse input as the display delivered it: a button message or
// WM_MOUSEMOVE, the point on the screen, the MK_ flags, and the top-level
// window the display found the pointer over (null where it cannot tell).
// As on Windows, the window it goes to is decided as the program reads it
// (mouse_target, user32/input_routing.h), with the point in that window's
// client co-ordinates; a move takes the place of a move queued just before it.
void post_mouse_input(UINT msg, POINT screen, WPARAM keys, HWND top = nullptr);

// ---- keys (user32/keyboard.cpp, which says how they become messages) -------

// A key as a driver reports it: its virtual key, scan code and extended
// flag, down or up.
struct KeyEvent {
    unsigned vk = 0;  // the generic code of either Shift, Ctrl or Alt key
    unsigned scan = 0;
    bool extended = false;
    bool down = false;
};
// Applies the event to the held keys and posts its message to the window
// with the keyboard focus (the foreground window).
void deliver_key(const KeyEvent& e);
// The keyboard's focus went elsewhere: no key is held any more.
void release_held_keys();
bool key_held(unsigned vk);
// The event of a key given by its virtual key alone, as a driver whose
// codes are virtual keys reports it: the scan code and extended flag of the
// keyboard's key of that code, and the generic code of a left or right
// Shift, Ctrl or Alt (VK_RCONTROL: VK_CONTROL, extended).
KeyEvent key_event_for(unsigned vk, bool down);
// The event of the main block's key (no extended flag) with this scan code,
// vk 0 when there is none.
KeyEvent key_event_for_scan(unsigned scan, bool down);

// ---- windows: looked up, their geometry (user32/window_record.cpp) --------

WindowRecord* find_window(HWND wnd);
std::vector<HWND> all_windows();  // in creation order
HWND top_level_of(HWND wnd);
bool is_child(const WindowRecord& w);
// How far the client area of a window of this style lies inside its outer
// rectangle (frame_metrics.h).
RECT frame_insets(DWORD style);
POINT client_origin_on_screen(const WindowRecord& w);
SIZE client_size(const WindowRecord& w);
// Calls a window's procedure directly, as SendMessageA does: the one way the
// core runs a window procedure (CallWindowProcA alone calls the procedure it
// is given). Marks the call as program code for the call log. After it, any
// WindowRecord* may be gone (window_record.h).
LRESULT send_message(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The rectangles of a window's region in window co-ordinates, y-x banded;
// false when the window has no region (gdi32/regions.cpp).
bool window_region_rectangles(const WindowRecord& w, std::vector<RECT>& out);

// ---- the status bar control (user32/status_bar.cpp) -----------------------

// What a status bar holds: its parts' right edges and their texts.
struct StatusBarState {
    std::vector<int> edges;
    std::vector<std::string> texts;
};
const StatusBarState* status_bar_state(HWND wnd);

// How a status bar looks wherever it is shown: colours as 0xRRGGBB, and the
// font of its texts (a family and a size in pixels, as fontconfig and CSS
// name them).
namespace status_bar_look {
inline constexpr std::uint32_t face = 0xF0F0F0;       // COLOR_BTNFACE, the face of controls
inline constexpr std::uint32_t shadow = 0xA0A0A0;     // a part's sunken edge: above and left
inline constexpr std::uint32_t highlight = 0xFFFFFF;  // ... below and right
inline constexpr std::uint32_t text = 0x000000;
inline constexpr const char* font_family = "sans-serif";
inline constexpr int font_pixels = 13;
}  // namespace status_bar_look

// What a status bar is drawn on: a display's window, or a picture of one.
// Co-ordinates are the bar's client co-ordinates; texts are as the program
// gave them (Windows-1252).
class StatusBarCanvas {
public:
    virtual ~StatusBarCanvas() = default;
    // The bar's GDI content, 0x00RRGGBB pixels of its whole client area.
    virtual void pixels(const std::vector<std::uint32_t>& rgb, int width, int height) = 0;
    virtual void fill(int x, int y, int width, int height, std::uint32_t rgb) = 0;
    virtual void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) = 0;  // both ends included
    virtual int font_ascent() = 0;   // of the status bar's font, in pixels
    virtual int font_descent() = 0;
    virtual int text_width(const std::string& text) = 0;
    virtual void text(int x, int baseline, const std::string& text, std::uint32_t rgb) = 0;
};
// Draws a status bar as it looks: its face (what GDI painted there), then
// each part as a sunken box up to its right edge with its text inside, cut
// where it would leave the box. Nothing for a window that is no status bar.
void paint_status_bar(HWND wnd, StatusBarCanvas& canvas);

// ---- message boxes (user32/message_box.cpp) -------------------------------

// A button of a message box, as every driver's box shows it.
struct MessageBoxButton {
    int id;             // the answer, IDOK ... IDCONTINUE
    const char* label;  // '&' marks the access key
};
// The buttons of a box of this type (MB_OK ... MB_CANCELTRYCONTINUE), left
// to right; an unknown type has the OK button alone.
std::vector<MessageBoxButton> message_box_buttons(UINT type);
// The button that has the focus at first (MB_DEFBUTTON1, 2, 3), as an index
// into message_box_buttons(type).
std::size_t message_box_first_focus(UINT type);
// What Escape and the close button answer: IDCANCEL in a box with Cancel,
// IDOK where OK stands alone; 0 where only a button answers (Yes/No, ...).
int message_box_escape_answer(UINT type);
// The icon of a box of this type (MB_ICONHAND ... MB_ICONASTERISK).
enum class MessageBoxIcon { none, error, question, warning, information };
MessageBoxIcon message_box_icon(UINT type);

// ---- cursors and icons (user32/cursors_icons.cpp) -------------------------

struct CursorImage {
    bool system{};
    int system_id{};  // IDC_ or IDI_ number of a system cursor or icon
    bool icon{};      // an icon rather than a cursor
    int width{};
    int height{};
    int hotspot_x{};
    int hotspot_y{};
    std::vector<std::uint32_t> argb;  // the image, top row first, when read from a file
};
const CursorImage* find_cursor(HCURSOR cursor);

// ---- a display that cannot be had, or is lost (driver.cpp) ---------------

// Ends the program because the display it needs cannot be had: "orvex: "
// and `why` on stderr, exit status EXIT_DISPLAY_UNAVAILABLE.
[[noreturn]] void fatal_display_error(const std::string& why);
// Ends the program because the display it ran on went away: "orvex: " and
// `why` on stderr, exit status EXIT_DISPLAY_LOST. Nothing else runs on the
// way out: what would clean up would talk to the display that is gone.
[[noreturn]] void display_lost(const std::string& why);

}  // namespace orvex_platform
