// Window device contexts, painting and update regions.
#include "platform/core/user32/painting.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/gdi32/gdi_objects.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/window_record.h"
#include "platform/platform_control.h"

namespace orvex_platform {

namespace {
// Every context handed out by new_window_dc, so that release_window_dcs can find and free the ones
// belonging to a window.
std::vector<HDC>& window_dcs() {
    static std::vector<HDC> list;
    return list;
}

// Returns the bounding box, because the update region is a single rectangle. Combining (0,0,10,10)
// with (20,20,30,30) gives (0,0,30,30), which also covers the gap between them.
RECT united(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// A rectangle with zero or negative width or height counts as empty.
bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

// A null window makes a screen context. The handle is listed only when add_gdi_object actually
// returns one.
HDC new_window_dc(HWND wnd) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = wnd;
    dc->screen = wnd == nullptr;
    HDC h = static_cast<HDC>(add_gdi_object(std::move(dc)));
    if (h) window_dcs().push_back(h);
    return h;
}

WindowRecord* window_of_dc(HDC dc) {
    auto* d = find_gdi<DeviceContext>(dc, GdiKind::device_context);
    return d ? find_window(d->window) : nullptr;
}

// Returns an empty vector when the pixel buffer's size does not match the client size. The width
// and height are still written in that case.
std::vector<std::uint32_t> window_pixels(HWND wnd, int* width, int* height) {
    const WindowRecord* w = find_window(wnd);
    if (!w) return {};
    const SIZE s = client_size(*w);
    if (width) *width = s.cx;
    if (height) *height = s.cy;
    if (w->pixels.size() != static_cast<std::size_t>(s.cx) * s.cy) return {};
    return w->pixels;
}

WindowRecord* checked_window_of_dc(HDC dc) {
    WindowRecord* w = window_of_dc(dc);
    if (!w) set_last_error(ERROR_INVALID_HANDLE);
    return w;
}

// Also drops list entries whose handle no longer finds a device context, so no stale handles build
// up.
void release_window_dcs(HWND wnd) {
    auto& list = window_dcs();
    for (auto it = list.begin(); it != list.end();) {
        auto* d = find_gdi<DeviceContext>(*it, GdiKind::device_context);
        if (!d || d->window == wnd) {
            remove_gdi_object(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// Refuses memory contexts and contexts belonging to another window. It also refuses a context
// whose window has gone; release_window_dcs frees those.
bool release_dc(HWND wnd, HDC dc) {
    auto* d = find_gdi<DeviceContext>(dc, GdiKind::device_context);
    if (!d || d->memory || d->window != wnd) return false;
    if (wnd && !find_window(wnd)) return false;
    auto& list = window_dcs();
    list.erase(std::remove(list.begin(), list.end(), dc), list.end());
    remove_gdi_object(dc);
    return true;
}
}  // namespace

}  // namespace orvex_platform

using namespace orvex_platform;

HDC WINAPI GetDC(HWND wnd) {
    ORVEX_API(wnd);
    if (wnd && !checked_window(wnd)) return nullptr;
    return new_window_dc(wnd);
}

int WINAPI ReleaseDC(HWND wnd, HDC dc) {
    ORVEX_API(wnd, dc);
    return release_dc(wnd, dc) ? 1 : 0;
}

HWND WINAPI WindowFromDC(HDC dc) {
    ORVEX_API(dc);
    auto* d = find_gdi<DeviceContext>(dc, GdiKind::device_context);
    return d ? d->window : nullptr;
}

// A null window invalidates every window. The rectangle is clipped to the client area:
// (-5,10,500,20) on a 300x200 client becomes (0,10,300,20).
BOOL WINAPI InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) {
    ORVEX_API(wnd, rect, erase);
    if (!wnd) {
        for (HWND h : all_windows()) InvalidateRect(h, nullptr, erase);
        return TRUE;
    }
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    SIZE s = client_size(*w);
    RECT r = rect ? *rect : RECT{0, 0, s.cx, s.cy};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, s.cx);
    r.bottom = std::min<LONG>(r.bottom, s.cy);
    // A rectangle lying wholly outside the client area records nothing but still succeeds.
    if (empty(r)) return TRUE;
    w->update = w->update ? united(*w->update, r) : r;
    if (erase) w->erase_pending = true;
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND wnd, const RECT* rect) {
    ORVEX_API(wnd, rect);
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    if (!w->update) return TRUE;
    const RECT& u = *w->update;
    // The update region is kept as one rectangle: it goes when the validated
    // part covers it.
    if (!rect || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom)) {
        w->update.reset();
        w->erase_pending = false;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND wnd, LPRECT rect, BOOL erase) {
    ORVEX_API(wnd, rect, erase);
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update ? *w->update : RECT{0, 0, 0, 0};
    return w->update ? TRUE : FALSE;
}

// The update region is cleared before WM_ERASEBKGND is sent, so anything the handler invalidates
// lands in a fresh region.
HDC WINAPI BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
    ORVEX_API(wnd, ps);
    WindowRecord* w = checked_window(wnd);
    if (!w || !ps) return nullptr;
    std::memset(ps, 0, sizeof *ps);
    HDC dc = new_window_dc(wnd);
    if (!dc) return nullptr;  // the update region stays for the next paint
    ps->hdc = dc;
    ps->rcPaint = w->update ? *w->update : RECT{0, 0, 0, 0};
    bool erase = w->erase_pending;
    w->update.reset();
    w->erase_pending = false;
    // fErase is TRUE when the handler returns zero, which means it did not erase the background.
    if (erase) ps->fErase = send_message(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL WINAPI EndPaint(HWND wnd, const PAINTSTRUCT* ps) {
    ORVEX_API(wnd, ps);
    if (!ps) return FALSE;
    WindowRecord* w = find_window(wnd);
    // Returns TRUE even when the context could not be released. The driver is told about the paint
    // only for windows that have a pixel buffer.
    release_dc(wnd, ps->hdc);
    if (w && !w->pixels.empty()) driver().window_painted(*w);
    return TRUE;
}
