// The headless display driver, and its interface for tests.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_script_hooks.h"
#include "platform/platform_control.h"

namespace orvex_headless {

using namespace orvex_platform;

namespace {

// An input event queued by the test controls and delivered by pump. code is the virtual key of a
// key event, or the Button's index (0 left, 1 right, 2 middle) of a button event; at is a motion's
// screen point; wnd is the window of a close.
struct InputEvent {
    enum Kind { key_down, key_up, motion, button_down, button_up, close } kind;
    unsigned code = 0;  // virtual key or button
    POINT at{};
    HWND wnd{};
};

// A driver with no real screen. Window notifications are ignored, and input comes from the queue
// that the functions below fill. Message boxes are answered from the answer queue or from the
// script, and frames are read back from the EGL surface before each swap.
class HeadlessDriver final : public Driver {
public:
    const char* name() const override { return "headless"; }

    SIZE screen_size() override { return screen; }

    void window_created(WindowRecord&) override {}
    void window_destroyed(WindowRecord&) override {}
    void window_changed(WindowRecord&) override {}
    void window_painted(WindowRecord&) override {}

    // Empties the queue in order. The result is true only when the queue held an event on entry;
    // the argument is not used.
    bool pump(bool) override {
        bool any = !events.empty();
        while (!events.empty()) {
            InputEvent e = events.front();
            events.pop_front();
            deliver(e);
        }
        return any;
    }

    void capture_changed(HWND) override {}
    POINT cursor_pos() override { return cursor; }
    void set_cursor_pos(POINT p) override { cursor = p; }
    HWND foreground() override { return fg; }
    void set_foreground(HWND wnd) override { fg = wnd; }

    // Answers queued by answer_next_message_box are used first, in order; only when none is left
    // does the script hooks' answer decide. Every box is recorded with the answer it got, for
    // message_boxes().
    int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
        int answer = 0;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else {
            answer = script_hooks::answer(text, caption, type);
        }
        boxes.push_back(ShownMessageBox{owner, text, caption, type, answer});
        return answer;
    }

    // Window surfaces are turned off and there is no native window, so rendering stays off-screen
    // on Mesa's surfaceless EGL platform.
    unsigned egl_platform() const override { return EGL_PLATFORM_SURFACELESS_MESA; }
    void* egl_native_display() override { return EGL_DEFAULT_DISPLAY; }
    bool egl_window_surfaces() const override { return false; }
    void* egl_native_window(WindowRecord&) override { return nullptr; }

    // Chosen by ORVEX_DRIVER, the headless display is the user's: its boxes
    // need answers, which the script ORVEX_HEADLESS_SCRIPT can give.
    void started(bool chosen_by_environment) override {
        if (chosen_by_environment) script_hooks::start_from_environment();
    }

    // Every swap is counted, even one that is not read back. The frame is read back when no filter
    // is set, when the filter picks its number, or when the running script needs it. The hook and
    // the script run after the read-back, so both see the new frame.
    void before_swap(WindowRecord& w) override {
        ++frame_count;
        if (!read_back || read_back(frame_count) || script_hooks::reads_frame(frame_count)) read_frame(w);
        if (hook) hook(frame_count);
        script_hooks::frame_presented(frame_count, w.handle);
    }

    // Copies the frame out of the surface, top row first. Both buffers are
    // kept from frame to frame.
    void read_frame(WindowRecord& w) {
        // A row is width times 4 RGBA bytes, and a pack alignment of 1 stops glReadPixels from
        // padding rows. For example, width 3 gives 12-byte rows.
        const int width = w.surface_width, height = w.surface_height;
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        bottom_up.resize(row * static_cast<std::size_t>(height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
        frame.number = frame_count;
        frame.width = width;
        frame.height = height;
        frame.rgba.resize(bottom_up.size());
        // glReadPixels fills the bottom row first, so picture row y takes surface row height - 1 -
        // y. With height 4, row 0 comes from surface row 3.
        for (int y = 0; y < height; ++y)
            std::copy_n(bottom_up.data() + row * static_cast<std::size_t>(height - 1 - y), row,
                        frame.rgba.data() + row * static_cast<std::size_t>(y));
    }

    void push(InputEvent e) { events.push_back(e); }

    SIZE screen{1920, 1080};
    POINT cursor{0, 0};
    HWND fg{};
    std::deque<InputEvent> events;
    // The held buttons in Button order, updated by button events so that each mouse message's
    // wParam reports them.
    bool buttons[3]{};
    std::deque<int> answers;
    std::vector<ShownMessageBox> boxes;
    Frame frame;
    std::vector<std::uint8_t> bottom_up;
    int frame_count = 0;
    std::function<void(int)> hook;
    std::function<bool(int)> read_back;

private:
    // Builds the MK_ flags of a mouse message from the held buttons and from whether Shift or Ctrl
    // is down.
    WPARAM mouse_keys() const {
        WPARAM k = 0;
        if (buttons[0]) k |= MK_LBUTTON;
        if (buttons[1]) k |= MK_RBUTTON;
        if (buttons[2]) k |= MK_MBUTTON;
        if (key_held(VK_SHIFT)) k |= MK_SHIFT;
        if (key_held(VK_CONTROL)) k |= MK_CONTROL;
        return k;
    }

    void deliver(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::key_down:
            case InputEvent::key_up:
                // The test's code is a virtual key: the keyboard's key of that code.
                deliver_key(key_event_for(e.code, e.kind == InputEvent::key_down));
                break;
            case InputEvent::motion:
                // The cursor moves before the message is posted, so cursor_pos() already reports
                // the new point while the move is handled.
                cursor = e.at;
                post_mouse_input(WM_MOUSEMOVE, cursor, mouse_keys());
                break;
            case InputEvent::button_down:
            case InputEvent::button_up: {
                bool down = e.kind == InputEvent::button_down;
                // The state is stored before posting, so the down message's flags include the
                // button and the up message's flags do not.
                buttons[e.code] = down;
                // One row per button, in Button order; column 0 is the release message and column
                // 1 the press.
                static const UINT msgs[3][2] = {{WM_LBUTTONUP, WM_LBUTTONDOWN},
                                                {WM_RBUTTONUP, WM_RBUTTONDOWN},
                                                {WM_MBUTTONUP, WM_MBUTTONDOWN}};
                post_mouse_input(msgs[e.code][down ? 1 : 0], cursor, mouse_keys());
                break;
            }
            case InputEvent::close:
                // A close is posted as the system menu's Close command, as a click on the close
                // button would send it.
                post_input_message(e.wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
        }
    }
};

// Set by open_driver; null until the platform opens the headless driver.
HeadlessDriver* g_headless = nullptr;

// The running headless driver, started here when no driver runs yet. Its
// controls mean nothing to another driver: using them then ends the program.
HeadlessDriver& headless() {
    // Choosing the headless driver and then calling driver() is what reaches open_driver and sets
    // g_headless. If another driver is already running, g_headless stays null and the check below
    // fires.
    if (!g_headless) {
        choose_driver("headless");
        driver();
    }
    if (!g_headless)
        fatal_display_error(std::string("the headless display's controls were used while the ") + driver_name() +
                            " driver runs (orvex_headless::activate() chooses the headless driver before the first "
                            "platform call).");
    return *g_headless;
}
}  // namespace

// Always succeeds and leaves why_not untouched. The caller owns the returned driver, while
// g_headless keeps only a plain pointer to it.
std::unique_ptr<Driver> open_driver(std::string&) {
    auto d = std::make_unique<HeadlessDriver>();
    g_headless = d.get();
    return d;
}

void activate() {
    orvex_platform::choose_driver("headless");
    headless();
}

// Nothing is queued: the next screen_size() call reports the new size.
void set_screen_size(int width, int height) { headless().screen = SIZE{width, height}; }

// Queued like every input, and delivered at the next pump.
void key_down(unsigned vk) { headless().push(InputEvent{InputEvent::key_down, vk, {}, {}}); }
void key_up(unsigned vk) { headless().push(InputEvent{InputEvent::key_up, vk, {}, {}}); }

void pointer_to_screen(int x, int y) { headless().push(InputEvent{InputEvent::motion, 0, POINT{x, y}, {}}); }

// Adds the client area's screen origin: with origin (100, 50), the point (10, 20) becomes (110,
// 70). For an unknown window, the point is taken as screen co-ordinates.
void pointer_to(HWND wnd, int x, int y) {
    POINT p{x, y};
    if (orvex_platform::WindowRecord* w = orvex_platform::find_window(wnd)) {
        POINT o = orvex_platform::client_origin_on_screen(*w);
        p.x += o.x;
        p.y += o.y;
    }
    pointer_to_screen(p.x, p.y);
}

void button_down(Button b) { headless().push(InputEvent{InputEvent::button_down, static_cast<unsigned>(b), {}, {}}); }
void button_up(Button b) { headless().push(InputEvent{InputEvent::button_up, static_cast<unsigned>(b), {}, {}}); }
// All four steps are queued together and delivered in one pump. A 640 by 480 client area starts
// the drag at (320, 240); with dx 10 and dy -5 it ends at (330, 235). An unknown window counts as
// size 0, so its drag starts at screen (0, 0).
void drag(HWND wnd, Button b, int dx, int dy) {
    const orvex_platform::WindowRecord* w = orvex_platform::find_window(wnd);
    const SIZE client = w ? orvex_platform::client_size(*w) : SIZE{0, 0};
    const int x = client.cx / 2, y = client.cy / 2;
    pointer_to(wnd, x, y);
    button_down(b);
    pointer_to(wnd, x + dx, y + dy);
    button_up(b);
}

void close_button(HWND wnd) { headless().push(InputEvent{InputEvent::close, 0, {}, wnd}); }

POINT pointer() {
    // Where the pointer will be once the queued input has been delivered.
    auto& d = headless();
    // Walks from the newest queued event back, so the last queued motion wins; with none queued,
    // the current cursor is the answer.
    for (auto it = d.events.rbegin(); it != d.events.rend(); ++it)
        if (it->kind == InputEvent::motion) return it->at;
    return d.cursor;
}

void answer_next_message_box(int answer) { headless().answers.push_back(answer); }
const std::vector<ShownMessageBox>& message_boxes() { return headless().boxes; }
void clear_message_boxes() { headless().boxes.clear(); }

// Reads R, G, B and A at byte (y * width + x) * 4 and packs them, so opaque red (255, 0, 0, 255)
// gives 0xFF0000FF. A point outside the frame gives 0.
std::uint32_t Frame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

const Frame& last_frame() { return headless().frame; }
int frames_presented() { return headless().frame_count; }
void on_present(std::function<void(int)> hook) { headless().hook = std::move(hook); }
// Replaces any earlier filter; before_swap treats an empty function as reading back every frame.
void read_back_frames(std::function<bool(int)> which) { headless().read_back = std::move(which); }

}  // namespace orvex_headless
