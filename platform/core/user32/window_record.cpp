// Windows: creation and destruction, geometry, visibility and text.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/gdi32/gdi_objects.h"
#include "platform/core/gl_contexts/egl_context.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/handle_table.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/input_routing.h"
#include "platform/core/user32/message_queue.h"
#include "platform/core/user32/painting.h"
#include "platform/core/user32/window_class.h"
#include "platform/core/user32/window_record.h"
#include "platform/frame_metrics.h"
#include "platform/platform_control.h"

namespace orvex_platform {

namespace {
// The table owns every WindowRecord and hands out the handles; find gives null for a handle not in
// it.
HandleTable<WindowRecord>& windows() {
    static HandleTable<WindowRecord> t;
    return t;
}
// Handles in creation order, kept beside the table. It serves as the stacking order for hit
// testing and for choosing the next foreground window.
std::vector<HWND>& creation_order() {
    static std::vector<HWND> order;
    return order;
}
}  // namespace

// A null handle is refused without a table lookup.
WindowRecord* find_window(HWND wnd) { return wnd ? windows().find(wnd) : nullptr; }

WindowRecord* checked_window(HWND wnd) {
    WindowRecord* w = find_window(wnd);
    if (!w) set_last_error(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::vector<HWND> all_windows() { return creation_order(); }

bool is_child(const WindowRecord& w) { return (w.style & WS_CHILD) != 0; }

// The frame is taken from the first style bit found: thick frame, else dialog frame, else border.
// The caption is added only when both bits of WS_CAPTION are set. For WS_OVERLAPPEDWINDOW the
// insets are thick_frame on the left, right and bottom, and thick_frame + caption on top.
RECT frame_insets(DWORD style) {
    LONG frame = 0;
    if (style & WS_THICKFRAME)
        frame = frame_metrics::thick_frame;
    else if (style & WS_DLGFRAME)
        frame = frame_metrics::fixed_frame;
    else if (style & WS_BORDER)
        frame = frame_metrics::border;
    LONG caption = ((style & WS_CAPTION) == WS_CAPTION) ? frame_metrics::caption : 0;
    return RECT{frame, frame + caption, frame, frame};
}

POINT client_origin_on_screen(const WindowRecord& w) {
    RECT r = window_rect_on_screen(w);
    RECT in = frame_insets(w.style);
    return POINT{r.left + in.left, r.top + in.top};
}

// A child's rect is relative to its parent's client area, so the parent's client origin on screen
// is added. client_origin_on_screen calls back here, so the offsets add up through every ancestor.
// A child whose parent is gone keeps its rect unchanged.
RECT window_rect_on_screen(const WindowRecord& w) {
    RECT r = w.rect;
    if (is_child(w)) {
        if (const WindowRecord* p = find_window(w.parent)) {
            POINT o = client_origin_on_screen(*p);
            r.left += o.x;
            r.right += o.x;
            r.top += o.y;
            r.bottom += o.y;
        }
    }
    return r;
}

SIZE client_size(const WindowRecord& w) {
    RECT in = frame_insets(w.style);
    LONG cw = (w.rect.right - w.rect.left) - in.left - in.right;
    LONG ch = (w.rect.bottom - w.rect.top) - in.top - in.bottom;
    // Negative sizes clamp to zero. For example, a captioned window shorter than its frame and
    // caption together gets a client height of 0.
    return SIZE{std::max<LONG>(cw, 0), std::max<LONG>(ch, 0)};
}

// The walk climbs while WS_CHILD is set. It stops at a window whose parent is gone and returns
// that window; an unknown handle gives null.
HWND top_level_of(HWND wnd) {
    WindowRecord* w = find_window(wnd);
    while (w && is_child(*w)) {
        WindowRecord* p = find_window(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

void ensure_pixels(WindowRecord& w) {
    SIZE s = client_size(w);
    std::size_t n = static_cast<std::size_t>(s.cx) * static_cast<std::size_t>(s.cy);
    // The buffer is reallocated and zeroed only when the pixel count changes. Going from 100x50 to
    // 50x100 keeps the old buffer as it is.
    if (w.pixels.size() != n) w.pixels.assign(n, 0);
}

// The walk climbs to the first window without WS_CHILD. A child whose parent is gone counts as not
// shown.
bool shown_on_screen(const WindowRecord& w) {
    const WindowRecord* x = &w;
    while (x) {
        if (!x->visible || x->minimized) return false;
        if (!is_child(*x)) return true;
        x = find_window(x->parent);
    }
    return false;
}

namespace {
bool contains(const WindowRecord& w, POINT screen) {
    RECT r = window_rect_on_screen(w);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) return false;
    // PtInRegion gets the point relative to the outer top-left, so a region is in window
    // co-ordinates, not client ones.
    if (w.region) return PtInRegion(w.region, screen.x - r.left, screen.y - r.top) != FALSE;
    return true;
}

// Later children lie above earlier ones, so the list is walked from the back and the search
// descends into the first visible child hit. When no child contains the point, the parent itself
// is returned.
HWND child_at(const WindowRecord& parent, POINT screen) {
    for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
        WindowRecord* c = find_window(*it);
        if (c && c->visible && contains(*c, screen)) return child_at(*c, screen);
    }
    return parent.handle;
}
}  // namespace

HWND window_from_screen_point(POINT screen) {
    HWND fg = driver().foreground();
    std::vector<HWND> order = creation_order();
    // The foreground window lies above the others; later windows above earlier ones.
    std::stable_partition(order.begin(), order.end(), [&](HWND h) { return h != fg; });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (HWND found = window_within(*it, screen)) return found;
    return nullptr;
}

HWND window_within(HWND top, POINT screen) {
    const WindowRecord* w = find_window(top);
    // Only shown top-level windows are hit here; children are reached through child_at.
    if (!w || is_child(*w) || !shown_on_screen(*w) || !contains(*w, screen)) return nullptr;
    return child_at(*w, screen);
}

// An unknown window or one without a procedure gives 0. The procedure runs inside a
// ProgramCodeScope.
LRESULT send_message(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WindowRecord* w = find_window(wnd);
    if (!w || !w->proc) return 0;
    ProgramCodeScope program;
    return w->proc(wnd, msg, wparam, lparam);
}

namespace {
void notify_size_and_move(HWND wnd) {
    WindowRecord* w = find_window(wnd);
    if (!w) return;
    SIZE s = client_size(*w);
    // WM_SIZE carries the client width and height. WM_MOVE carries the client origin in the rect's
    // own co-ordinates (the parent's client area for a child), not screen co-ordinates.
    send_message(wnd, WM_SIZE, 0, MAKELPARAM(s.cx, s.cy));
    // WM_SIZE may have destroyed the window, so it is looked up again.
    w = find_window(wnd);
    if (!w) return;
    RECT in = frame_insets(w->style);
    send_message(wnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
}

void release_window_resources(WindowRecord& w) {
    purge_messages_for(w.handle);
    release_capture_of(w.handle);
    release_window_dcs(w.handle);
    egl_release_window(w);
    // The region is owned by the window, so it is deleted here.
    if (w.region) {
        remove_gdi_object(w.region);
        w.region = nullptr;
    }
}

// Each child is marked destroying and hidden before its own WM_DESTROY, so nested DestroyWindow
// calls on it return FALSE. The children are walked from a copy because the procedures may change
// the list.
void destroy_tree_send(HWND wnd) {
    // WM_DESTROY goes to the window first, then to its children.
    send_message(wnd, WM_DESTROY, 0, 0);
    WindowRecord* w = find_window(wnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        if (WindowRecord* c = find_window(k)) {
            c->destroying = true;
            c->visible = false;
            destroy_tree_send(k);
        }
    }
}

// The recursion into children comes before WM_NCDESTROY, so the messages arrive bottom-up. The
// window is then unlinked from its parent, the driver, the creation order and the table, in that
// order.
void destroy_tree_free(HWND wnd) {
    WindowRecord* w = find_window(wnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) destroy_tree_free(k);
    // WM_NCDESTROY: children first, then the window itself.
    send_message(wnd, WM_NCDESTROY, 0, 0);
    w = find_window(wnd);
    if (!w) return;
    release_window_resources(*w);
    if (WindowRecord* p = find_window(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), wnd), c.end());
    }
    // The driver is told while the record is still in the table; after take, w is not touched.
    driver().window_destroyed(*w);
    auto& order = creation_order();
    order.erase(std::remove(order.begin(), order.end(), wnd), order.end());
    windows().take(wnd);
    // When the foreground window goes, the last visible top-level window in creation order takes
    // over, or none does.
    if (driver().foreground() == wnd) {
        HWND next = nullptr;
        for (HWND h : order) {
            WindowRecord* x = find_window(h);
            if (x && !is_child(*x) && x->visible) next = h;
        }
        driver().set_foreground(next);
    }
}

void set_visible(WindowRecord& w, bool visible, bool activate) {
    HWND wnd = w.handle;
    // When the state is unchanged, nothing is sent. This lets ShowWindow call here without
    // repeating WM_SHOWWINDOW.
    if (w.visible == visible) return;
    send_message(wnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    WindowRecord* x = find_window(wnd);
    if (!x) return;
    x->visible = visible;
    if (visible) {
        // Showing invalidates the whole client area with erase. Only a top-level window is brought
        // to the foreground, and the driver hears of both showing and hiding.
        InvalidateRect(wnd, nullptr, TRUE);
        if (activate && !is_child(*x)) driver().set_foreground(wnd);
    }
    driver().window_changed(*x);
}
}  // namespace

}  // namespace orvex_platform

using namespace orvex_platform;

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    ORVEX_API(ex_style, class_name, window_name, style, x, y, width, height, parent, menu, instance,
              param);
    // The class is checked first, and the failure-injection hook comes next, both before anything
    // is allocated.
    const WindowClass* cls = find_class(class_name, instance);
    if (!cls) return failed(ERROR_CANNOT_FIND_WND_CLASS, HWND{});
    if (failure_injected(Failure::create_window)) return failed(ERROR_NOT_ENOUGH_MEMORY, HWND{});
    if (parent && !checked_window(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) return failed(ERROR_TLW_WITH_WSCHILD, HWND{});  // a child needs its parent

    auto win = std::make_unique<WindowRecord>();
    win->class_name = cls->name;
    win->proc = cls->proc;
    win->class_style = cls->style;
    win->background = cls->background;
    win->cursor = cls->cursor;
    win->icon = cls->icon;
    // The window starts hidden. WS_VISIBLE is restored only at the end, through set_visible, so
    // WM_SHOWWINDOW is sent after WM_CREATE.
    win->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    win->ex_style = ex_style;
    win->title = (window_name && !IS_INTRESOURCE(window_name)) ? window_name : "";
    win->parent = parent;
    win->instance = instance;
    // For a child, the menu argument is its control id.
    if (style & WS_CHILD) win->id = reinterpret_cast<UINT_PTR>(menu);

    // CW_USEDEFAULT puts a pop-up or a child at (0, 0) with no size; an
    // overlapped window gets a cascaded place and three quarters of the screen.
    const bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    SIZE screen = driver().screen_size();
    if (x == CW_USEDEFAULT) {
        x = overlapped ? 26 : 0;
        y = overlapped ? 26 : 0;
    }
    if (width == CW_USEDEFAULT) {
        // For example, a 1920x1080 screen gives a default overlapped size of 1440x810.
        width = overlapped ? screen.cx * 3 / 4 : 0;
        height = overlapped ? screen.cy * 3 / 4 : 0;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    // right and bottom are summed in long long before narrowing to LONG; negative sizes were
    // clamped to 0 above.
    win->rect = RECT{x, y, static_cast<LONG>(static_cast<long long>(x) + width),
                     static_cast<LONG>(static_cast<long long>(y) + height)};

    HWND wnd = windows().add<HWND>(HandleKind::window, std::move(win));
    if (!wnd) return failed(ERROR_NO_MORE_USER_HANDLES, HWND{});
    WindowRecord* w = find_window(wnd);
    w->handle = wnd;
    creation_order().push_back(wnd);
    // Only WS_CHILD windows join the parent's children. An owned pop-up keeps parent but is
    // neither destroyed with it nor hit-tested as its child.
    if (WindowRecord* p = find_window(parent); p && (style & WS_CHILD)) p->children.push_back(wnd);
    driver().window_created(*w);

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = window_name;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;

    // A zero reply to WM_NCCREATE frees the window at once, without WM_DESTROY. The procedure may
    // already have destroyed it during the message.
    if (!send_message(wnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        destroy_tree_free(wnd);
        return nullptr;
    }
    if (!find_window(wnd)) return nullptr;
    // A reply of -1 to WM_CREATE goes through the full DestroyWindow, so WM_DESTROY is sent.
    if (send_message(wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(wnd);
        return nullptr;
    }
    w = find_window(wnd);
    if (!w) return nullptr;
    // created is set only once WM_CREATE has succeeded.
    w->created = true;
    notify_size_and_move(wnd);
    w = find_window(wnd);
    if (!w) return nullptr;
    if (style & WS_VISIBLE) {
        w->style |= WS_VISIBLE;
        set_visible(*w, true, true);
    }
    // The last messages may have destroyed the window, so the handle is returned only while it
    // still exists.
    return find_window(wnd) ? wnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND wnd) {
    ORVEX_API(wnd);
    WindowRecord* w = checked_window(wnd);
    // The destroying flag stops re-entry: a DestroyWindow from inside the window's own WM_DESTROY
    // returns FALSE.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    // The window is hidden without WM_SHOWWINDOW, so the driver stops showing it before any
    // message runs.
    if (w->visible) {
        w->visible = false;
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        driver().window_changed(*w);
    }
    // Every WM_DESTROY (parent first) is sent before any WM_NCDESTROY (children first) and before
    // any record is freed.
    destroy_tree_send(wnd);
    destroy_tree_free(wnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND wnd) {
    ORVEX_API(wnd);
    return find_window(wnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND wnd) {
    ORVEX_API(wnd);
    WindowRecord* w = checked_window(wnd);
    // The result is the on-screen state, so a visible child of a hidden parent gives FALSE.
    return (w && shown_on_screen(*w)) ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND wnd, int cmd) {
    ORVEX_API(wnd, cmd);
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    // The return value is this window's own flag from before the call, not its on-screen state.
    BOOL was_visible = w->visible ? TRUE : FALSE;
    switch (cmd) {
        case SW_HIDE:
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
            set_visible(*w, false, false);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            w->minimized = true;
            w->style |= WS_VISIBLE;
            set_visible(*w, true, false);
            // set_visible returns early for a window already visible, so the driver is told again
            // that it is now minimised.
            if (WindowRecord* x = find_window(wnd)) driver().window_changed(*x);
            break;
        default: {
            // Only SW_SHOWNOACTIVATE and SW_SHOWNA skip activation. Every other command, unknown
            // ones included, shows the window and restores it.
            bool activate = cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWNA;
            bool restore = w->minimized;
            w->minimized = false;
            w->style |= WS_VISIBLE;
            set_visible(*w, true, activate);
            // Restoring an already visible window gets nothing from set_visible, so the repaint,
            // the driver notice and the activation happen here.
            if (restore) {
                if (WindowRecord* x = find_window(wnd)) {
                    InvalidateRect(wnd, nullptr, TRUE);
                    driver().window_changed(*x);
                    if (activate && !is_child(*x)) driver().set_foreground(wnd);
                }
            }
            break;
        }
    }
    return was_visible;
}

BOOL WINAPI UpdateWindow(HWND wnd) {
    ORVEX_API(wnd);
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    // WM_PAINT is sent at once, and only while an invalid part exists and the window is shown;
    // otherwise nothing is sent and TRUE is still returned.
    if (w->update && shown_on_screen(*w)) send_message(wnd, WM_PAINT, 0, 0);
    return TRUE;
}

HWND WINAPI GetParent(HWND wnd) {
    ORVEX_API(wnd);
    WindowRecord* w = checked_window(wnd);
    // An owned pop-up's parent is not reported, because only WS_CHILD windows answer here.
    return (w && is_child(*w)) ? w->parent : nullptr;
}

int WINAPI GetDlgCtrlID(HWND wnd) {
    ORVEX_API(wnd);
    WindowRecord* w = checked_window(wnd);
    return (w && is_child(*w)) ? static_cast<int>(w->id) : 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND wnd, int index) {
    ORVEX_API(wnd, index);
    WindowRecord* w = checked_window(wnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_ID: return static_cast<LONG_PTR>(w->id);
        // The cast through LONG sign-extends the style, so WS_POPUP (0x80000000) comes back
        // negative when LONG_PTR is 64 bits.
        case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
        // Indices not listed, GWL_EXSTYLE among them, fail with ERROR_INVALID_INDEX.
        default: return failed(ERROR_INVALID_INDEX, LONG_PTR{0});
    }
}

BOOL WINAPI GetWindowRect(HWND wnd, LPRECT rect) {
    ORVEX_API(wnd, rect);
    WindowRecord* w = checked_window(wnd);
    if (!w || !rect) return FALSE;
    *rect = window_rect_on_screen(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND wnd, LPRECT rect) {
    ORVEX_API(wnd, rect);
    WindowRecord* w = checked_window(wnd);
    if (!w || !rect) return FALSE;
    SIZE s = client_size(*w);
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND wnd, LPPOINT point) {
    ORVEX_API(wnd, point);
    WindowRecord* w = checked_window(wnd);
    if (!w || !point) return FALSE;
    POINT o = client_origin_on_screen(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND wnd, LPPOINT point) {
    ORVEX_API(wnd, point);
    WindowRecord* w = checked_window(wnd);
    if (!w || !point) return FALSE;
    POINT o = client_origin_on_screen(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND wnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    ORVEX_API(wnd, insert_after, x, y, cx, cy, flags);
    WindowRecord* w = checked_window(wnd);
    if (!w) return FALSE;
    // insert_after and the z-order flags are not read; only SWP_NOMOVE, SWP_NOSIZE and
    // SWP_NOREDRAW are. A move keeps the size, so 10,10,110,60 moved to 50,20 becomes
    // 50,20,150,70.
    RECT old = w->rect;
    RECT r = old;
    if (!(flags & SWP_NOMOVE)) {
        r.right = x + (r.right - r.left);
        r.bottom = y + (r.bottom - r.top);
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    w->rect = r;
    bool moved = r.left != old.left || r.top != old.top;
    bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
    // The driver is told even when nothing changed.
    driver().window_changed(*w);
    if (sized) {
        SIZE s = client_size(*w);
        send_message(wnd, WM_SIZE, 0, MAKELPARAM(s.cx, s.cy));
    }
    // WM_SIZE may have destroyed the window, so it is checked before WM_MOVE and before the
    // invalidation.
    if (moved && find_window(wnd)) {
        RECT in = frame_insets(w->style);
        send_message(wnd, WM_MOVE, 0, MAKELPARAM(r.left + in.left, r.top + in.top));
    }
    if ((sized || moved) && !(flags & SWP_NOREDRAW) && find_window(wnd)) InvalidateRect(wnd, nullptr, TRUE);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) {
    ORVEX_API(wnd, x, y, width, height, repaint);
    // repaint FALSE becomes SWP_NOREDRAW; the other two flags are ones SetWindowPos does not read.
    return SetWindowPos(wnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowTextA(HWND wnd, LPCSTR text) {
    ORVEX_API(wnd, text);
    if (!checked_window(wnd)) return FALSE;
    // The window procedure stores the text when it handles WM_SETTEXT; a nonzero reply becomes
    // TRUE.
    return send_message(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND wnd, LPSTR buffer, int max_count) {
    ORVEX_API(wnd, buffer, max_count);
    if (!checked_window(wnd) || !buffer || max_count <= 0) return 0;
    // The count is whatever the procedure returns for WM_GETTEXT, given the buffer size in wparam.
    return static_cast<int>(send_message(wnd, WM_GETTEXT, static_cast<WPARAM>(max_count), reinterpret_cast<LPARAM>(buffer)));
}
