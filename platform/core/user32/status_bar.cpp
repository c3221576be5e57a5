// The status bar control of the common controls: a child window along the
// bottom of its parent that keeps the right edges of its parts and a text
// for each part.
#include "platform/core/user32/status_bar.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"

namespace orvex_platform {

namespace {
// Height of the bar in pixels. place_at_bottom uses it to lay the bar across the bottom of its
// parent's client area.
constexpr int kHeight = 22;
// The largest part count SB_SETPARTS accepts.
constexpr int kMaxParts = 256;

// State for each bar, keyed by window handle. It is created at WM_CREATE and erased at
// WM_NCDESTROY.
std::map<HWND, StatusBarState>& bars() {
    static std::map<HWND, StatusBarState> m;
    return m;
}

// With a 400x300 parent client area the bar becomes (0,278,400,300). This runs only at creation,
// because WM_SIZE does nothing. Without a parent, nothing is moved.
void place_at_bottom(HWND wnd) {
    WindowRecord* w = find_window(wnd);
    WindowRecord* p = w ? find_window(w->parent) : nullptr;
    if (!p) return;
    SIZE s = client_size(*p);
    w->rect = RECT{0, s.cy - kHeight, s.cx, s.cy};
    driver().window_changed(*w);
}

// Copies the text including its terminating zero, with no buffer size to limit it. The result
// carries the length in its low word and zero in its high word.
LRESULT copy_text(const std::string& text, char* out) {
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return MAKELONG(static_cast<WORD>(text.size()), 0);
}
}  // namespace

const StatusBarState* status_bar_state(HWND wnd) {
    auto it = bars().find(wnd);
    return it == bars().end() ? nullptr : &it->second;
}

// Each edge is the right end of a part, and -1 means the right side of the client area. The next
// part starts 2 pixels after the previous one ends. With width 300 and edges {100,-1}, the parts
// span 0-100 and 102-300.
void paint_status_bar(HWND wnd, StatusBarCanvas& canvas) {
    const WindowRecord* w = find_window(wnd);
    const StatusBarState* bar = status_bar_state(wnd);
    if (!w || !bar) return;
    const SIZE s = client_size(*w);
    // The window's own pixels become the background only when their size matches the client area;
    // otherwise the face colour fills it.
    if (w->pixels.size() == static_cast<std::size_t>(s.cx) * static_cast<std::size_t>(s.cy))
        canvas.pixels(w->pixels, s.cx, s.cy);
    else
        canvas.fill(0, 0, s.cx, s.cy, status_bar_look::face);
    const int ascent = canvas.font_ascent(), height = ascent + canvas.font_descent();
    const int top = 2, bottom = s.cy - 1;
    // Centres the text between the top and bottom lines. With a client height of 22, ascent 11 and
    // descent 3: 2 + (19-14)/2 + 11 gives 15.
    const int baseline = top + ((bottom - top) - height) / 2 + ascent;
    // With no edges (SB_SETPARTS with 0), one part spans the whole width.
    const std::vector<int> edges = bar->edges.empty() ? std::vector<int>{-1} : bar->edges;
    int left = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int right = edges[i] < 0 ? s.cx : std::min<int>(edges[i], s.cx);
        // A part 4 pixels wide or narrower is not drawn, but the next part's start still moves
        // past it.
        if (right - left > 4) {
            canvas.line(left, top, right - 1, top, status_bar_look::shadow);
            canvas.line(left, top, left, bottom - 1, status_bar_look::shadow);
            canvas.line(left, bottom, right - 1, bottom, status_bar_look::highlight);
            canvas.line(right - 1, top, right - 1, bottom, status_bar_look::highlight);
            std::string text = i < bar->texts.size() ? bar->texts[i] : std::string();
            // Leaves a 4-pixel margin on each side. The text loses characters from its end until
            // it fits.
            const int room = right - left - 8;
            while (!text.empty() && canvas.text_width(text) > room) text.pop_back();
            if (!text.empty()) canvas.text(left + 4, baseline, text, status_bar_look::text);
        }
        left = right + 2;
        // Stops drawing parts once the next one would start past the right side.
        if (left >= s.cx) break;
    }
}

LRESULT CALLBACK status_bar_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_CREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
            // operator[] creates the state the first time.
            StatusBarState& s = bars()[wnd];
            s.edges = {-1};
            // The window's name becomes the text of the first part, unless it is null or a
            // resource number.
            s.texts = {cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : ""};
            place_at_bottom(wnd);
            return 0;
        }
        case WM_NCDESTROY: bars().erase(wnd); return 0;
        case WM_SIZE: return 0;
        case SB_SETPARTS: {
            auto it = bars().find(wnd);
            if (it == bars().end()) return FALSE;
            int count = static_cast<int>(wparam);
            // A count of 0 is allowed: the edges are cleared but one text is still kept.
            if (count < 0 || count > kMaxParts || (count > 0 && !lparam)) return FALSE;
            const int* edges = reinterpret_cast<const int*>(lparam);
            it->second.edges.assign(edges, edges + count);
            // Texts of parts that still exist keep their values, and texts of parts beyond the new
            // count are dropped.
            it->second.texts.resize(static_cast<std::size_t>(std::max(count, 1)));
            InvalidateRect(wnd, nullptr, TRUE);
            return TRUE;
        }
        case SB_GETPARTS: {
            auto it = bars().find(wnd);
            if (it == bars().end()) return 0;
            const auto& e = it->second.edges;
            if (lparam) {
                // Copies at most wparam edges but always returns the full count, so a call with a
                // zero count asks only for the count.
                std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wparam), e.size());
                std::copy_n(e.begin(), n, reinterpret_cast<int*>(lparam));
            }
            return static_cast<LRESULT>(e.size());
        }
        case SB_SETTEXTA: {
            auto it = bars().find(wnd);
            // Only the low byte of wparam selects the part; higher bits are ignored.
            std::size_t part = wparam & 0xFF;
            if (it == bars().end() || part >= it->second.texts.size()) return FALSE;
            const char* text = reinterpret_cast<const char*>(lparam);
            it->second.texts[part] = (text && !IS_INTRESOURCE(text)) ? text : "";
            InvalidateRect(wnd, nullptr, TRUE);
            return TRUE;
        }
        case SB_GETTEXTA:
        case SB_GETTEXTLENGTHA: {
            auto it = bars().find(wnd);
            std::size_t part = wparam & 0xFF;
            if (it == bars().end() || part >= it->second.texts.size()) return 0;
            const std::string& t = it->second.texts[part];
            // SB_GETTEXTLENGTHA passes no buffer, so only the length comes back.
            return copy_text(t, msg == SB_GETTEXTA ? reinterpret_cast<char*>(lparam) : nullptr);
        }
        case WM_SETTEXT:
            // The window text is stored by DefWindowProcA first, and then it also becomes the text
            // of part 0.
            DefWindowProcA(wnd, msg, wparam, lparam);
            return status_bar_proc(wnd, SB_SETTEXTA, 0, lparam);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint clears the update region, which stops take_message from generating
            // WM_PAINT for this window again.
            BeginPaint(wnd, &ps);
            EndPaint(wnd, &ps);
            return 0;
        }
        default: return DefWindowProcA(wnd, msg, wparam, lparam);
    }
}

}  // namespace orvex_platform

using namespace orvex_platform;

// Position and size are zero because WM_CREATE places the bar. The id travels in the menu
// argument, as it does for child windows.
HWND WINAPI CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
    ORVEX_API(style, text, parent, id);
    return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}
