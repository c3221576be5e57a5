// The web display driver: the platform core's windows, input and message
// boxes in a web page, as the X11 driver has them on an X server. The page's
// side is web_display.js, reached through web_page.h.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/web/web.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace orvex_web {

using namespace orvex_platform;

namespace {

// Every bit of WS_CAPTION must be set, not just one of them.
bool captioned(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The CSS cursor that stands for a system cursor, by its number
// (CursorImage::system_id); the page's default for the others.
const char* css_cursor(int id) {
    static const struct {
        LPCSTR cursor;
        const char* css;
    } kCursors[] = {
        {IDC_ARROW, "default"},      {IDC_IBEAM, "text"},           {IDC_WAIT, "wait"},
        {IDC_CROSS, "crosshair"},    {IDC_SIZE, "move"},            {IDC_SIZEALL, "move"},
        {IDC_SIZENWSE, "nwse-resize"}, {IDC_SIZENESW, "nesw-resize"}, {IDC_SIZEWE, "ew-resize"},
        {IDC_SIZENS, "ns-resize"},   {IDC_NO, "not-allowed"},       {IDC_HAND, "pointer"},
        {IDC_APPSTARTING, "progress"}, {IDC_HELP, "help"},
    };
    // The IDC_ values are pointer-typed numbers and are compared with id as integers. IDC_SIZE and
    // IDC_SIZEALL both give "move", and any id not in the table gives "default".
    for (const auto& c : kCursors)
        if (reinterpret_cast<std::uintptr_t>(c.cursor) == static_cast<std::uintptr_t>(id)) return c.css;
    return "default";
}

// A status bar as the core draws it, on the window's 2D canvas.
class StatusBarOnPage final : public StatusBarCanvas {
public:
    // Forwards each drawing call the core makes for the status bar to the page, for the one
    // window; show builds one for each paint.
    explicit StatusBarOnPage(HWND wnd) : wnd_(wnd) {}
    void pixels(const std::vector<std::uint32_t>& rgb, int width, int height) override {
        page::show_pixels(wnd_, rgb, width, height);
    }
    void fill(int x, int y, int width, int height, std::uint32_t rgb) override {
        page::fill(wnd_, x, y, width, height, rgb);
    }
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) override { page::line(wnd_, x0, y0, x1, y1, rgb); }
    int font_ascent() override { return page::font_ascent(wnd_); }
    int font_descent() override { return page::font_descent(wnd_); }
    int text_width(const std::string& text) override { return page::text_width(wnd_, text); }
    void text(int x, int baseline, const std::string& text, std::uint32_t rgb) override {
        page::text(wnd_, x, baseline, text, rgb);
    }

private:
    HWND wnd_;
};

// What the driver keeps of a window.
struct PageWindow {
    // Whether the page was last told the window is shown; window_changed compares it with the new
    // state to find the moment of showing.
    bool shown = false;
    // Set once full screen has been requested, so the request is made only once for a window.
    bool full_screen = false;
    HCURSOR cursor{};
    // Tells "a null cursor was sent" apart from "nothing sent yet", since cursor alone is null in
    // both cases.
    bool cursor_set = false;
    std::string canvas;  // the WebGL canvas's selector, once asked for
    bool shaped = false;
    // The shape last sent to the page, in client co-ordinates, kept so an unchanged shape is not
    // sent again.
    std::vector<RECT> shape;
};

class WebDriver final : public Driver {
public:
    const char* name() const override { return "web"; }

    SIZE screen_size() override {
        // The viewport is asked for on the first call and then kept; while its width is zero or
        // less, it is asked again.
        if (screen_.cx <= 0) screen_ = page::viewport();
        return screen_;
    }

    void window_created(WindowRecord& w) override {
        // The record is made before the page's element, and window_changed then places the element
        // and sends its shape and cursor.
        windows_[w.handle] = PageWindow{};
        page::create_window(w.handle, is_child(w) ? w.parent : nullptr);
        window_changed(w);
    }

    void window_destroyed(WindowRecord& w) override {
        // Capture is released first if this window holds it, and the window stops being the
        // foreground one.
        if (capture_ == w.handle) capture_changed(nullptr);
        page::destroy_window(w.handle);
        windows_.erase(w.handle);
        if (foreground_ == w.handle) foreground_ = nullptr;
    }

    void window_changed(WindowRecord& w) override {
        auto it = windows_.find(w.handle);
        if (it == windows_.end()) return;
        PageWindow& pw = it->second;
        const RECT in = frame_insets(w.style);
        const LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
        // The client box is the frame insets within the window rectangle, kept from going
        // negative. A window 100 wide with insets of 4 gives 4 to 96; one 6 wide gives 4 to 4, an
        // empty box.
        const RECT client{in.left, in.top, std::max(in.left, width - in.right), std::max(in.top, height - in.bottom)};
        const SIZE area = client_size(w);
        page::Frame frame = page::Frame::none;
        // A captioned top-level window gets a caption, a window with a left inset gets a border,
        // and any other window gets no frame.
        if (captioned(w.style) && !is_child(w)) frame = page::Frame::caption;
        else if (in.left > 0) frame = page::Frame::border;
        // A child is shown when it is visible with a non-empty client area; a top-level window is
        // shown when it is visible and not minimized.
        const bool shown = is_child(w) ? w.visible && area.cx > 0 && area.cy > 0 : w.visible && !w.minimized;
        page::place_window(w.handle, w.rect, client, frame, shown, w.title);
        update_shape(w, pw, in);
        update_cursor(w, pw);
        if (shown && !pw.shown) {
            if (!is_child(w)) {
                // The first top-level window shown becomes the foreground one if there is none.
                if (!foreground_) foreground_ = w.handle;
                // A pop-up covering the screen is a full-screen window.
                const SIZE screen = screen_size();
                // Covering the screen means starting at or before 0,0 and reaching the screen's
                // width and height: on a 1920×1080 screen, a rectangle from -1,-1 to 1921,1081
                // counts.
                if (!captioned(w.style) && w.rect.left <= 0 && w.rect.top <= 0 && w.rect.right >= screen.cx &&
                    w.rect.bottom >= screen.cy && !pw.full_screen) {
                    pw.full_screen = true;
                    page::request_full_screen(w.handle);
                }
            }
            // This is set before show, which draws only for a window marked shown.
            pw.shown = true;
            show(w);
        }
        pw.shown = shown;
    }

    void window_painted(WindowRecord& w) override { show(w); }

    bool pump(bool wait) override {
        // Delivers all queued events. When waiting, it blocks on the page until at least one event
        // has been delivered. It always returns true.
        bool any = deliver_events();
        while (wait && !any) {
            page::wait_for_event();
            any = deliver_events();
        }
        return true;
    }

    void capture_changed(HWND capture) override {
        capture_ = capture;
        page::set_capture(capture);
    }
    POINT cursor_pos() override { return cursor_; }
    // A page cannot move the pointer: the program's idea of it moves.
    void set_cursor_pos(POINT screen) override { cursor_ = screen; }
    HWND foreground() override { return foreground_; }
    void set_foreground(HWND wnd) override { foreground_ = wnd; }

    int message_box(HWND, const std::string& text, const std::string& caption, UINT type) override {
        std::vector<std::string> labels;
        std::vector<int> ids;
        // Labels and ids are parallel, in the box's button order, so the page can answer with the
        // id of the button pressed.
        for (const MessageBoxButton& b : message_box_buttons(type)) {
            labels.emplace_back(b.label);
            ids.push_back(b.id);
        }
        // The page's icons are numbered as MessageBoxIcon's values.
        const int icon = static_cast<int>(message_box_icon(type));
        const int focus = static_cast<int>(message_box_first_focus(type));
        // The page gives the program's windows no input while the box is open.
        return page::message_box(caption, text, icon, labels, ids, focus, message_box_escape_answer(type));
    }

    // No EGL in a web browser: contexts are WebGL ones (webgl_canvas).
    unsigned egl_platform() const override { return 0; }
    void* egl_native_display() override { return nullptr; }
    bool egl_window_surfaces() const override { return true; }
    void* egl_native_window(WindowRecord&) override { return nullptr; }
    void before_swap(WindowRecord&) override {}

    const char* webgl_canvas(WindowRecord& w) override {
        auto it = windows_.find(w.handle);
        if (it == windows_.end()) return nullptr;
        // The page is asked for the canvas once and the selector is kept; an empty answer gives
        // null, and the page is asked again next time.
        if (it->second.canvas.empty()) it->second.canvas = page::gl_canvas(w.handle);
        return it->second.canvas.empty() ? nullptr : it->second.canvas.c_str();
    }

private:
    void update_shape(WindowRecord& w, PageWindow& pw, const RECT& in) {
        std::vector<RECT> boxes;
        // Without a region, the page is told to drop its shape only if one was sent.
        if (!window_region_rectangles(w, boxes)) {
            if (pw.shaped) page::set_shape(w.handle, nullptr);
            pw.shaped = false;
            pw.shape.clear();
            return;
        }
        // The region is in window co-ordinates; the page's shape in the
        // client area's.
        for (RECT& b : boxes) {
            // With insets of 4 at the left and 24 at the top, a region box from 4,24 to 104,124
            // becomes 0,0 to 100,100.
            b.left -= in.left;
            b.right -= in.left;
            b.top -= in.top;
            b.bottom -= in.top;
        }
        auto same = [](const RECT& a, const RECT& b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        if (pw.shaped && boxes.size() == pw.shape.size() && std::equal(boxes.begin(), boxes.end(), pw.shape.begin(), same))
            return;
        page::set_shape(w.handle, &boxes);
        pw.shaped = true;
        pw.shape = std::move(boxes);
    }

    void update_cursor(WindowRecord& w, PageWindow& pw) {
        // The page is told only when the window's cursor handle changes.
        if (pw.cursor_set && pw.cursor == w.cursor) return;
        pw.cursor_set = true;
        pw.cursor = w.cursor;
        const CursorImage* c = w.cursor ? find_cursor(w.cursor) : nullptr;
        // A null cursor hides the pointer. A handle with no image found, or a system cursor, gives
        // a CSS name. Any other cursor is sent as its ARGB image with its hotspot.
        if (!w.cursor) {
            page::set_cursor(w.handle, "none", nullptr, 0, 0, 0, 0);
        } else if (!c || c->system) {
            page::set_cursor(w.handle, css_cursor(c ? c->system_id : 0), nullptr, 0, 0, 0, 0);
        } else {
            page::set_cursor(w.handle, "default", &c->argb, c->width, c->height, c->hotspot_x, c->hotspot_y);
        }
    }

    // Puts the GDI content of a window on its 2D canvas: a window with a
    // rendering context shows what was rendered instead.
    void show(WindowRecord& w) {
        // A window with a pixel format shows what was rendered, so GDI content is not drawn over
        // it.
        if (w.pixel_format != 0) return;
        auto it = windows_.find(w.handle);
        if (it == windows_.end() || !it->second.shown) return;
        const SIZE s = client_size(w);
        if (s.cx <= 0 || s.cy <= 0) return;
        if (const StatusBarState* bar = status_bar_state(w.handle)) {
            std::string texts;
            // The status bar's texts are joined with tabs into one label before the bar is
            // painted.
            for (std::size_t i = 0; i < bar->texts.size(); ++i) texts += (i ? "\t" : "") + bar->texts[i];
            page::set_label(w.handle, texts);
            StatusBarOnPage canvas(w.handle);
            paint_status_bar(w.handle, canvas);
        } else if (!w.pixels.empty()) {
            page::show_pixels(w.handle, w.pixels, s.cx, s.cy);
        }
    }

    WPARAM mouse_keys(int state) const {
        // The page's state bits are 1 left, 2 right, 4 middle, 8 Shift and 16 Control; a state of
        // 9 gives MK_LBUTTON | MK_SHIFT.
        WPARAM k = 0;
        if (state & 1) k |= MK_LBUTTON;
        if (state & 2) k |= MK_RBUTTON;
        if (state & 4) k |= MK_MBUTTON;
        if (state & 8) k |= MK_SHIFT;
        if (state & 16) k |= MK_CONTROL;
        return k;
    }

    bool deliver_events() {
        bool any = false;
        page::Event e;
        // The whole queue is drained; the result tells whether any event came.
        while (page::next_event(e)) {
            any = true;
            deliver(e);
        }
        return any;
    }

    void deliver(const page::Event& e) {
        switch (e.kind) {
            case page::Event::key_down:
            case page::Event::key_up: {
                // A held key repeats as further key-downs: the core counts them.
                const KeyEvent k = key_for_code(e.code, e.kind == page::Event::key_down);
                // Codes with no virtual key give a KeyEvent with vk 0 and are dropped.
                if (k.vk != 0) deliver_key(k);
                break;
            }
            case page::Event::move:
                cursor_ = e.at;
                post_mouse_input(WM_MOUSEMOVE, e.at, mouse_keys(e.state), top_of(e.top));
                break;
            case page::Event::press:
            case page::Event::release: {
                // Rows are the page's button numbers, 0 left, 1 middle, 2 right; column 0 is the
                // up message and column 1 the down message.
                static const UINT kMessages[3][2] = {{WM_LBUTTONUP, WM_LBUTTONDOWN},
                                                     {WM_MBUTTONUP, WM_MBUTTONDOWN},
                                                     {WM_RBUTTONUP, WM_RBUTTONDOWN}};
                // Buttons outside 0 to 2 are ignored.
                if (e.button < 0 || e.button > 2) break;
                const bool down = e.kind == page::Event::press;
                cursor_ = e.at;
                const HWND top = top_of(e.top);
                // A click brings its window to the front, as the keyboard's focus.
                if (down && top) foreground_ = top;
                post_mouse_input(kMessages[e.button][down ? 1 : 0], e.at, mouse_keys(e.state), top);
                break;
            }
            case page::Event::wheel: {
                // The wheel goes to the foreground window, not the window under the pointer. The
                // delta and both co-ordinates are cut to 16 bits each to pack the parameters.
                const HWND target = foreground_;
                if (!target) break;
                const WPARAM keys = mouse_keys(e.state);
                post_input_message(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(e.delta)),
                                   MAKELPARAM(static_cast<WORD>(e.at.x), static_cast<WORD>(e.at.y)));
                break;
            }
            case page::Event::close:
                // A page close event is posted as SC_CLOSE, as a caption's close button sends it.
                if (HWND wnd = top_of(e.top)) post_input_message(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            // When the page loses focus, held keys are released, so none stays down while the page
            // sees no key-up.
            case page::Event::blur: release_held_keys(); break;
            default: break;
        }
    }

    // A window the page named, if it is still one of the program's.
    HWND top_of(int id) const {
        if (id == 0) return nullptr;
        // The page's id is turned back into a handle by value; a window no longer in windows_
        // gives null, so events for destroyed windows are dropped.
        const HWND wnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<unsigned>(id)));
        return windows_.count(wnd) ? wnd : nullptr;
    }

    // Zero until screen_size first asks the page.
    SIZE screen_{};
    std::map<HWND, PageWindow> windows_;
    HWND foreground_{};
    HWND capture_{};
    POINT cursor_{};
};

}  // namespace

// It never fails, and why_not is left as it is.
std::unique_ptr<Driver> open_driver(std::string&) { return std::make_unique<WebDriver>(); }

}  // namespace orvex_web
