// Control of the platform layer for tests and tools: which display driver
// runs, what the process holds, the log of platform operations and the
// failures tests provoke. Each part names the source that defines it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace orvex_platform {

// ---- the display driver (core/driver.cpp) -----------------------------------------

// Chooses the display driver by its name in the driver table ("headless",
// "x11"); must be called before the first platform operation. Without a
// choice (null) the driver is the one ORVEX_DRIVER names, and without that
// the X11 driver. The headless driver runs only when chosen here or there: a
// program whose display cannot be opened ends at once, with a line on stderr
// that says why and the status below, rather than run where nobody sees it.
void choose_driver(const char* name);
const char* driver_name();

// The exit status of a program that cannot have the display it asked for:
// none can be opened, ORVEX_DRIVER names no driver, or the headless
// display's controls are used while another driver runs.
inline constexpr int EXIT_DISPLAY_UNAVAILABLE = 69;
// The exit status of a program whose display went away while it ran (the
// X server ended, its connection broke): 74, an input/output error, as 69
// is a service not available.
inline constexpr int EXIT_DISPLAY_LOST = 74;

// ---- what the process holds, under every driver -------------------------------

// What GDI painted into a window's client area (0x00RRGGBB, top row first;
// core/user32/painting.cpp); empty for a window GDI has not painted.
std::vector<std::uint32_t> window_pixels(HWND wnd, int* width = nullptr, int* height = nullptr);

// GDI objects the process holds that are not stock objects (core/gdi32/gdi_objects.cpp).
std::size_t gdi_object_count();

// Every kind of object the process holds a handle to: windows, GDI objects
// that are not stock objects (device contexts included), rendering contexts,
// global memory blocks, and cursors and icons (the system's, once loaded,
// stay); core/support/live_handles.cpp.
struct LiveHandles {
    std::size_t windows = 0;
    std::size_t gdi_objects = 0;
    std::size_t gl_contexts = 0;
    std::size_t memory_blocks = 0;
    std::size_t cursors = 0;
    bool operator==(const LiveHandles&) const = default;
};
LiveHandles live_handles();

// ---- the call log (core/support/call_log.cpp) ------------------------------------

// Every platform operation the framework calls can be logged, as
// "Name(arg, arg, ...)" with handles as numbers and texts in quotes, and
// " -> error N" after a call that failed with the last error N.
void enable_call_log(bool on);
std::vector<std::string> call_log();
void clear_call_log();

// ---- failures (core/support/failure_injection.cpp) --------------------------------

// Failures that a real system can have and tests need to provoke: the next
// windows cannot be created, the display offers no pixel format, no
// rendering context can be made, no global memory block can be allocated or
// grown, no memory device context or DIB section can be made.
enum class Failure { create_window, pixel_formats, create_context, global_alloc, global_realloc, create_dc, create_dib_section };
void inject_failure(Failure what, bool on);
bool failure_injected(Failure what);

}  // namespace orvex_platform
