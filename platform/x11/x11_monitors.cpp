// The primary monitor of an X screen, from RandR, Xinerama or the screen.
#include "platform/x11/x11_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace orvex_x11 {

namespace {
// A candidate cut to the screen; nothing when it has no area there.
std::optional<RECT> on_screen(const RECT& r, const RECT& screen) {
    // The candidate is intersected with the screen by taking the larger left and top edges and the
    // smaller right and bottom edges; for example {-100,0,800,600} on a screen of {0,0,1920,1080}
    // becomes {0,0,800,600}.
    RECT cut{std::max(r.left, screen.left), std::max(r.top, screen.top), std::min(r.right, screen.right),
             std::min(r.bottom, screen.bottom)};
    // An empty or inverted intersection means the candidate has no area on the screen, as with a
    // head at x 2000 on a screen 1920 wide, where left 2000 >= right 1920.
    if (cut.left >= cut.right || cut.top >= cut.bottom) return std::nullopt;
    return cut;
}

// The right and bottom edges are summed in long long, so x plus width cannot overflow int before
// the result is narrowed to LONG.
RECT rect_of(int x, int y, int width, int height) {
    return RECT{x, y, static_cast<LONG>(static_cast<long long>(x) + width),
                static_cast<LONG>(static_cast<long long>(y) + height)};
}
}  // namespace

// Each stage returns the first candidate that survives on_screen, and a stage with no such
// candidate falls through to the next. When randr_monitors holds no usable primary, primary_output
// is never set (the two are filled on exclusive branches), so Xinerama decides.
RECT primary_monitor(const MonitorReport& report) {
    if (report.randr_monitors)
        for (const auto& m : *report.randr_monitors)
            if (m.primary)
                if (auto r = on_screen(m.area, report.screen)) return *r;
    if (report.primary_output)
        if (auto r = on_screen(*report.primary_output, report.screen)) return *r;
    for (const RECT& head : report.xinerama_heads)
        if (auto r = on_screen(head, report.screen)) return *r;
    return report.screen;
}

MonitorReport query_monitors(Display* dpy, Window root, int screen) {
    MonitorReport report;
    // The screen spans the display's width and height from origin 0,0.
    report.screen = rect_of(0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen));

    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (XRRQueryExtension(dpy, &event_base, &error_base) && XRRQueryVersion(dpy, &major, &minor)) {
        // XRRGetMonitors needs RandR 1.5 or later; 1.3 and 1.4 give only the primary output.
        if (major > 1 || (major == 1 && minor >= 5)) {
            int count = 0;
            XRRMonitorInfo* monitors = XRRGetMonitors(dpy, root, True, &count);
            std::vector<MonitorReport::Monitor> list;
            for (int i = 0; monitors && i < count; ++i)
                list.push_back({rect_of(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height),
                                monitors[i].primary != 0});
            if (monitors) XRRFreeMonitors(monitors);
            // The list is stored even when it is empty or the call failed, which marks that a 1.5
            // server answered.
            report.randr_monitors = std::move(list);
        } else if (major == 1 && minor >= 3) {
            // Each query needs the one before it. A primary output of None, or a disabled output
            // with no CRTC, leaves the later pointers null and primary_output unset.
            RROutput primary = XRRGetOutputPrimary(dpy, root);
            XRRScreenResources* resources = primary ? XRRGetScreenResourcesCurrent(dpy, root) : nullptr;
            XRROutputInfo* output = resources ? XRRGetOutputInfo(dpy, resources, primary) : nullptr;
            XRRCrtcInfo* crtc = output && output->crtc ? XRRGetCrtcInfo(dpy, resources, output->crtc) : nullptr;
            if (crtc)
                report.primary_output =
                    rect_of(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height));
            // Only what was obtained is freed, in reverse order of the queries.
            if (crtc) XRRFreeCrtcInfo(crtc);
            if (output) XRRFreeOutputInfo(output);
            if (resources) XRRFreeScreenResources(resources);
        }
    }

    // Xinerama is queried whatever RandR answered, and event_base and error_base are reused for
    // it.
    if (XineramaQueryExtension(dpy, &event_base, &error_base) && XineramaIsActive(dpy)) {
        int count = 0;
        XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &count);
        for (int i = 0; heads && i < count; ++i)
            report.xinerama_heads.push_back(rect_of(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height));
        if (heads) XFree(heads);
    }
    return report;
}

}  // namespace orvex_x11
