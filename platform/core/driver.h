// What the platform core asks of a display, and the table of the display
// drivers a build has. The core keeps every window, message and object; a
// driver only shows them and turns a display's events into the messages a
// Windows program receives, through the calls of driver_services.h, the
// other side of the contract.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/win32.h"

namespace orvex_platform {

struct WindowRecord;

class Driver {
public:
    virtual ~Driver() = default;
    virtual const char* name() const = 0;

    // The primary monitor's size. Screen co-ordinates have their origin at
    // its top-left corner, as on Windows; other monitors may lie at negative
    // co-ordinates.
    virtual SIZE screen_size() = 0;
    // Every monitor together, in screen co-ordinates: where the cursor can go.
    virtual RECT virtual_screen() {
        SIZE s = screen_size();
        return RECT{0, 0, s.cx, s.cy};
    }

    // Windows: called after the core has made or changed its record.
    virtual void window_created(WindowRecord& w) = 0;
    virtual void window_destroyed(WindowRecord& w) = 0;
    virtual void window_changed(WindowRecord& w) = 0;  // position, size, visibility, title or region
    // GDI content of a window's client area changed (w.pixels).
    virtual void window_painted(WindowRecord& w) = 0;

    // Moves what the display has delivered into the message queue. With
    // `wait`, blocks until something arrives; false when nothing ever will.
    virtual bool pump(bool wait) = 0;

    virtual void capture_changed(HWND capture) = 0;
    virtual POINT cursor_pos() = 0;
    virtual void set_cursor_pos(POINT screen) = 0;
    virtual HWND foreground() = 0;
    virtual void set_foreground(HWND wnd) = 0;

    // A modal box; the answer as MessageBoxA gives it, 0 when none can be shown.
    virtual int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;

    // Rendering contexts come from EGL (in a web browser, from WebGL: see
    // webgl_canvas below).
    virtual unsigned egl_platform() const = 0;
    virtual void* egl_native_display() = 0;
    virtual bool egl_window_surfaces() const = 0;  // false: pbuffers of the client size
    // Whether the display can show a config of this native visual in its
    // windows; the others are not offered as pixel formats.
    virtual bool egl_config_fits(int native_visual_id) const {
        (void)native_visual_id;
        return true;
    }
    virtual void* egl_native_window(WindowRecord& w) = 0;
    // What the display's windows are made of, for the line that says why no
    // configuration fits them ("8-bit PseudoColor"); empty: nothing to add.
    virtual std::string window_visual() const { return {}; }
    // Called by SwapBuffers with the window's surface current, before the swap.
    virtual void before_swap(WindowRecord& w) = 0;

    // Where there is no EGL but WebGL (a web browser): the CSS selector of
    // the canvas that shows the window's client area and takes its WebGL
    // context, made when first asked for; null where the display has none.
    virtual const char* webgl_canvas(WindowRecord& w) {
        (void)w;
        return nullptr;
    }

    // Called once the driver runs (driver() returns it), with whether
    // ORVEX_DRIVER chose it, rather than the program (choose_driver) or the
    // table's automatic choice: a driver the user asked for may take more
    // of its settings from the environment.
    virtual void started(bool chosen_by_environment) { (void)chosen_by_environment; }
};

// One driver of the driver table.
struct DriverEntry {
    const char* name;   // as ORVEX_DRIVER and choose_driver name it
    const char* title;  // as messages name it
    // Chosen when nothing names a driver: the driver of a real display. The
    // headless driver never is, or a program that was not asked to run
    // headless would run where nobody sees it.
    bool automatic;
    // Opens the driver; null, with `why_not` saying why, when its display
    // cannot be had. Null itself for a driver this build does not have.
    std::unique_ptr<Driver> (*open)(std::string& why_not);
};

// The running driver, chosen and opened by the first call (driver.cpp).
Driver& driver();

// A line that fatal_display_error writes first, should the display fail
// while it is set (empty: none): what a message box was about to tell.
void set_line_before_display_failure(std::string line);

}  // namespace orvex_platform

// The drivers of this build, in the order messages list them. It is defined
// outside the core, by platform/driver_table.cpp, so that the core names no
// driver and links none; the name has C linkage so that the link can be told
// to take it (the core that reads it comes after it on a link line).
extern "C" const std::span<const orvex_platform::DriverEntry> orvex_driver_table;
