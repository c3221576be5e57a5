// The web display driver's calls into the page: each a function of
// web_display.js (OrvexWeb), with handles as numbers and texts as pointers
// to their Windows-1252 bytes.
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>

// clang-format off
EM_JS(int, orvex_page_viewport_width, (), { OrvexWeb.start(); return OrvexWeb.screen().clientWidth; });
EM_JS(int, orvex_page_viewport_height, (), { OrvexWeb.start(); return OrvexWeb.screen().clientHeight; });
EM_JS(void, orvex_page_create, (int wnd, int parent), { OrvexWeb.create(wnd, parent); });
EM_JS(void, orvex_page_destroy, (int wnd), { OrvexWeb.destroy(wnd); });
// Sizes arrive already clamped at zero. shown goes over as 0 or 1 and becomes a JavaScript boolean
// through !!, and the title goes as a pointer to its bytes.
EM_JS(void, orvex_page_place, (int wnd, int x, int y, int width, int height, int cx, int cy, int cw, int ch,
                               int frame, int shown, const char* title), {
    OrvexWeb.place(wnd, x, y, width, height, cx, cy, cw, ch, frame, !!shown, title);
});
// The page writes the canvas selector into out, using at most size bytes, and returns zero when it
// has nothing for the window.
EM_JS(int, orvex_page_gl_canvas, (int wnd, char* out, int size), { return OrvexWeb.glCanvas(wnd, out, size); });
EM_JS(void, orvex_page_shape, (int wnd, const int* rects, int count), { OrvexWeb.shape(wnd, rects, count); });
EM_JS(void, orvex_page_pixels, (int wnd, const std::uint32_t* pixels, int width, int height), {
    OrvexWeb.pixels(wnd, pixels, width, height);
});
EM_JS(void, orvex_page_label, (int wnd, const char* text), { OrvexWeb.label(wnd, text); });
EM_JS(void, orvex_page_fill, (int wnd, int x, int y, int width, int height, int rgb), {
    OrvexWeb.fill(wnd, x, y, width, height, rgb);
});
EM_JS(void, orvex_page_line, (int wnd, int x0, int y0, int x1, int y1, int rgb), {
    OrvexWeb.line(wnd, x0, y0, x1, y1, rgb);
});
EM_JS(int, orvex_page_font_metric, (int wnd, int descent), { return OrvexWeb.fontMetric(wnd, descent); });
EM_JS(int, orvex_page_text_width, (int wnd, const char* text), { return OrvexWeb.textWidth(wnd, text); });
EM_JS(void, orvex_page_text, (int wnd, int x, int baseline, const char* text, int rgb), {
    OrvexWeb.drawText(wnd, x, baseline, text, rgb);
});
EM_JS(void, orvex_page_cursor, (int wnd, const char* css, const std::uint32_t* argb, int width, int height, int hx,
                                int hy), {
    OrvexWeb.cursor(wnd, css, argb, width, height, hx, hy);
});
EM_JS(void, orvex_page_capture, (int wnd), { OrvexWeb.setCapture(wnd); });
EM_JS(void, orvex_page_full_screen, (int wnd), { OrvexWeb.fullScreen(wnd); });
// The page fills six ints and the key's code, using at most code_size bytes. It returns the
// event's kind, which is 0 when its queue is empty.
EM_JS(int, orvex_page_next_event, (int* ints, char* code, int code_size), {
    return OrvexWeb.next(ints, code, code_size);
});
// EM_ASYNC_JS lets the C++ caller block until the awaited promise settles. This needs Emscripten's
// Asyncify (or JSPI) in the build.
EM_ASYNC_JS(void, orvex_page_wait_for_event, (), { await OrvexWeb.waitForEvent(); });
// ids is a byte address in the wasm heap, and shifting it right by two gives its index in HEAP32,
// so entry i is HEAP32[(ids >> 2) + i]. The labels arrive as one text and are split back at
// newlines.
EM_ASYNC_JS(int, orvex_page_message_box, (const char* caption, const char* text, int icon, const char* labels,
                                          const int* ids, int count, int focus, int cancel), {
    var answers = [];
    for (var i = 0; i < count; ++i) answers.push(HEAP32[(ids >> 2) + i]);
    return await OrvexWeb.messageBox(OrvexWeb.text(caption), OrvexWeb.text(text), icon,
                                     OrvexWeb.text(labels).split('\n'), answers, focus, cancel);
});
// clang-format on

namespace orvex_web::page {

namespace {
// The page knows a window by its handle's value as a number. A null handle, as for a window
// without a parent, becomes 0.
int id(HWND wnd) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(wnd)); }
}  // namespace

// Width is asked first because braced initializers run left to right. Both JavaScript helpers call
// OrvexWeb.start() before reading the screen element, so the width call is the one that brings the
// page up.
SIZE viewport() { return SIZE{orvex_page_viewport_width(), orvex_page_viewport_height()}; }

void create_window(HWND wnd, HWND parent) { orvex_page_create(id(wnd), id(parent)); }
void destroy_window(HWND wnd) { orvex_page_destroy(id(wnd)); }

// Each width and height is clamped at zero, so an inverted rectangle reaches the page as empty:
// left 10 and right 4 send width 0, not -6.
void place_window(HWND wnd, const RECT& outer, const RECT& client, Frame frame, bool shown, const std::string& title) {
    orvex_page_place(id(wnd), outer.left, outer.top, std::max<LONG>(outer.right - outer.left, 0),
                     std::max<LONG>(outer.bottom - outer.top, 0), client.left, client.top,
                     std::max<LONG>(client.right - client.left, 0), std::max<LONG>(client.bottom - client.top, 0),
                     static_cast<int>(frame), shown ? 1 : 0, title.c_str());
}

std::string gl_canvas(HWND wnd) {
    char selector[64] = {};
    // The 64-byte buffer bounds the selector. A zero answer yields an empty string rather than
    // whatever the buffer holds.
    if (!orvex_page_gl_canvas(id(wnd), selector, sizeof selector)) return {};
    return selector;
}

void set_shape(HWND wnd, const std::vector<RECT>* rects) {
    // A null list sends count -1, which the page takes as no region. An empty vector instead sends
    // count 0, a shape with no rectangles.
    if (!rects) {
        orvex_page_shape(id(wnd), nullptr, -1);
        return;
    }
    // Rectangles go as four ints each, in left, top, right, bottom order, so two rectangles make
    // eight ints while the count passed stays 2.
    std::vector<int> flat;
    flat.reserve(rects->size() * 4);
    for (const RECT& r : *rects) {
        flat.push_back(r.left);
        flat.push_back(r.top);
        flat.push_back(r.right);
        flat.push_back(r.bottom);
    }
    orvex_page_shape(id(wnd), flat.data(), static_cast<int>(rects->size()));
}

void show_pixels(HWND wnd, const std::vector<std::uint32_t>& pixels, int width, int height) {
    // Nothing reaches the page unless the vector holds exactly width times height pixels. For
    // example, 4 by 3 needs 12, and a zero width or height is dropped.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
    orvex_page_pixels(id(wnd), pixels.data(), width, height);
}

void set_label(HWND wnd, const std::string& text) { orvex_page_label(id(wnd), text.c_str()); }

void fill(HWND wnd, int x, int y, int width, int height, std::uint32_t rgb) {
    orvex_page_fill(id(wnd), x, y, width, height, static_cast<int>(rgb));
}
void line(HWND wnd, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    orvex_page_line(id(wnd), x0, y0, x1, y1, static_cast<int>(rgb));
}
// The page's single metric call picks the ascent with 0 and the descent with 1.
int font_ascent(HWND wnd) { return orvex_page_font_metric(id(wnd), 0); }
int font_descent(HWND wnd) { return orvex_page_font_metric(id(wnd), 1); }
int text_width(HWND wnd, const std::string& text) { return orvex_page_text_width(id(wnd), text.c_str()); }
void text(HWND wnd, int x, int baseline, const std::string& text, std::uint32_t rgb) {
    orvex_page_text(id(wnd), x, baseline, text.c_str(), static_cast<int>(rgb));
}

void set_cursor(HWND wnd, const char* css, const std::vector<std::uint32_t>* argb, int width, int height, int hot_x,
                int hot_y) {
    // An image is sent only when its size matches width times height. Otherwise the page gets a
    // null pointer and 0 by 0, and shows the CSS cursor alone.
    const bool image = argb && width > 0 && height > 0 && argb->size() == static_cast<std::size_t>(width) * height;
    orvex_page_cursor(id(wnd), css, image ? argb->data() : nullptr, image ? width : 0, image ? height : 0, hot_x,
                      hot_y);
}

void set_capture(HWND wnd) { orvex_page_capture(id(wnd)); }
void request_full_screen(HWND wnd) { orvex_page_full_screen(id(wnd)); }

bool next_event(Event& e) {
    // The page's layout is: ints[1] and ints[2] the screen point, ints[3] the button, ints[4] the
    // state bits and ints[5] a shared slot. ints[0] is not read, and code takes up to 32 bytes.
    int ints[6] = {};
    char code[32] = {};
    e.kind = orvex_page_next_event(ints, code, sizeof code);
    if (e.kind == Event::none) return false;
    e.at = POINT{ints[1], ints[2]};
    e.button = ints[3];
    e.state = ints[4];
    // ints[5] is the wheel delta for a wheel event and the top-level window for any other kind, so
    // each kind zeroes the field it does not use.
    e.top = e.kind == Event::wheel ? 0 : ints[5];
    e.delta = e.kind == Event::wheel ? ints[5] : 0;
    e.code = code;
    return true;
}

void wait_for_event() { orvex_page_wait_for_event(); }

int message_box(const std::string& caption, const std::string& text, int icon, const std::vector<std::string>& labels,
                const std::vector<int>& ids, int focus, int cancel) {
    std::string joined;
    // Labels are joined with newlines for the page to split again, so "Yes" and "No" become one
    // text with a newline between. The ids travel separately with their own count.
    for (std::size_t i = 0; i < labels.size(); ++i) joined += (i ? "\n" : "") + labels[i];
    return orvex_page_message_box(caption.c_str(), text.c_str(), icon, joined.c_str(), ids.data(),
                                  static_cast<int>(ids.size()), focus, cancel);
}

}  // namespace orvex_web::page
