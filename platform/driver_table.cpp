// The display drivers of this build, one line each: the platform core finds
// them here (driver.h) and names none of them itself. A driver this build
// does not have keeps its line, with no way to open it, so that asking for
// it says so.
#include "platform/core/driver.h"
#ifdef ORVEX_HAVE_HEADLESS
#include "platform/headless/headless.h"
#define ORVEX_HEADLESS_OPEN orvex_headless::open_driver
#else
#define ORVEX_HEADLESS_OPEN nullptr
#endif
#ifdef ORVEX_HAVE_X11
#include "platform/x11/x11.h"
#define ORVEX_X11_OPEN orvex_x11::open_driver
#else
#define ORVEX_X11_OPEN nullptr
#endif
#ifdef ORVEX_HAVE_WEB
#include "platform/web/web.h"
#endif

namespace {
using orvex_platform::DriverEntry;
constexpr DriverEntry kDrivers[] = {
    // name       title       automatic  open
    {"headless", "headless", false, ORVEX_HEADLESS_OPEN},
    {"x11", "X11", true, ORVEX_X11_OPEN},
#ifdef ORVEX_HAVE_WEB
    // Only where a web browser is the display, so that the desktop's
    // messages list the desktop's drivers.
    {"web", "web", true, orvex_web::open_driver},
#endif
};
}  // namespace

extern "C" const std::span<const DriverEntry> orvex_driver_table{kDrivers};
