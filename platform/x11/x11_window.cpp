// Windows as X windows: each window's client area is an X window (a child
// window a child of its parent's), decorated by the window manager after
// the window's style; window regions through the Shape extension; GDI
// content put on the screen with XPutImage; the status bar's parts and texts.
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/x11/x11_cursor.h"
#include "platform/x11/x11_driver.h"
#include "platform/x11/x11_motif_hints.h"

namespace orvex_x11 {

using namespace orvex_platform;

namespace {
// StructureNotifyMask brings the ConfigureNotify events that on_configure handles.
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask;

// WS_CAPTION is two bits, and both must be set; WS_BORDER alone does not count as a caption.
bool captioned(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Frame drawn by X itself (its window border) for windows the window
// manager does not decorate: their frame is uniform.
int border_width(const WindowRecord& w) {
    // Top-level captioned windows get their frame from the window manager; every other window gets
    // a uniform X border as wide as its left inset, clamped to 0..100.
    if (captioned(w.style) && !is_child(w)) return 0;
    RECT in = frame_insets(w.style);
    return static_cast<int>(std::clamp<LONG>(in.left, 0, 100));
}

// XRectangle positions are shorts, so out-of-range values are pinned rather than wrapped.
short clamp_short(long v) { return static_cast<short>(std::clamp<long>(v, SHRT_MIN, SHRT_MAX)); }

// What each part of a captioned window's style brings: a decoration and the
// function it offers.
struct StyleDecoration {
    DWORD style;
    unsigned long decoration;
    unsigned long function;
};
// Each style bit that is set adds its decoration and function on top of the border, title and move
// that every captioned window gets.
constexpr StyleDecoration kStyleDecorations[] = {
    {WS_SYSMENU, kMwmDecorMenu, kMwmFuncClose},
    {WS_MINIMIZEBOX, kMwmDecorMinimize, kMwmFuncMinimize},
    {WS_MAXIMIZEBOX, kMwmDecorMaximize, kMwmFuncMaximize},
    {WS_THICKFRAME, kMwmDecorResizeHandles, kMwmFuncResize},
};

// Puts 0x00RRGGBB pixels (top row first) on a drawable of the default visual.
void put_pixels(Display* dpy, int screen, Drawable d, const std::vector<std::uint32_t>& pixels, int width,
                int height) {
    // An empty size, or a pixel count that is not width * height, draws nothing.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
    Visual* visual = DefaultVisual(dpy, screen);
    int depth = DefaultDepth(dpy, screen);
    // The data is null here and is attached below; a bytes_per_line of 0 lets Xlib work out the
    // row length from the 32-bit padding.
    XImage* img = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!img) return;
    std::vector<char> converted;
    // When the image layout is exactly 0x00RRGGBB with unpadded rows, the caller's vector is used
    // directly, without a copy.
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                        img->blue_mask == 0xFF && img->bytes_per_line == width * 4;
    if (direct) {
        // The pixels are 32-bit values in the host's order; Xlib swaps them
        // for a server of the other order.
        img->byte_order = host_byte_order();
        img->data = const_cast<char*>(reinterpret_cast<const char*>(pixels.data()));
    } else {
        // Otherwise a buffer of bytes_per_line * height holds the converted pixels.
        converted.resize(static_cast<std::size_t>(img->bytes_per_line) * height);
        img->data = converted.data();
        // Filled in the host's order (Xlib swaps for a server of the other),
        // whole values for the common sizes of a pixel.
        img->byte_order = host_byte_order();
        const int bits = img->bits_per_pixel;
        // Runs of one colour are common (a brush's fill): its pixel value is
        // looked up once a run.
        Painter& p = the_driver().painter();
        // pixels[0] exists because the size check above guarantees at least one pixel.
        std::uint32_t last = pixels[0];
        unsigned long value = p.pixel(last);
        for (int y = 0; y < height; ++y) {
            char* row = img->data + static_cast<std::size_t>(y) * img->bytes_per_line;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t rgb = pixels[static_cast<std::size_t>(y) * width + x];
                if (rgb != last) {
                    last = rgb;
                    value = p.pixel(rgb);
                }
                // Pixels of 8, 16 and 32 bits are written as whole native values; any other size
                // goes through XPutPixel.
                if (bits == 8) {
                    row[x] = static_cast<char>(value);
                } else if (bits == 16) {
                    const auto v = static_cast<std::uint16_t>(value);
                    std::memcpy(row + 2 * x, &v, sizeof v);
                } else if (bits == 32) {
                    const auto v = static_cast<std::uint32_t>(value);
                    std::memcpy(row + 4 * x, &v, sizeof v);
                } else {
                    XPutPixel(img, x, y, value);
                }
            }
        }
    }
    XPutImage(dpy, d, DefaultGC(dpy, screen), img, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    // The data pointer is cleared so that XDestroyImage does not free memory owned by a vector.
    img->data = nullptr;
    XDestroyImage(img);
}
// A status bar as the core draws it, on an X drawable.
class StatusBarOnDrawable final : public StatusBarCanvas {
public:
    // The painter is held by reference and must outlive the canvas; show_pixels keeps the canvas
    // local.
    StatusBarOnDrawable(Display* dpy, int screen, Drawable target, Painter& painter)
        : dpy_(dpy), screen_(screen), target_(target), painter_(painter) {}
    void pixels(const std::vector<std::uint32_t>& rgb, int width, int height) override {
        put_pixels(dpy_, screen_, target_, rgb, width, height);
    }
    void fill(int x, int y, int width, int height, std::uint32_t rgb) override {
        painter_.fill(target_, x, y, width, height, rgb);
    }
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) override { painter_.line(target_, x0, y0, x1, y1, rgb); }
    int font_ascent() override { return painter_.metrics().ascent; }
    int font_descent() override { return painter_.metrics().descent; }
    // Text is converted from Windows-1252 both when measured and when drawn, so widths match what
    // is drawn.
    int text_width(const std::string& text) override { return painter_.text_width(cp1252_to_utf8(text)); }
    void text(int x, int baseline, const std::string& text, std::uint32_t rgb) override {
        painter_.text(target_, x, baseline, cp1252_to_utf8(text), rgb);
    }

private:
    Display* dpy_;
    int screen_;
    Drawable target_;
    Painter& painter_;
};
}  // namespace

// A child window sits at its own rectangle plus the frame insets, relative to its parent's client
// area; a top-level window sits at its client origin mapped to the root. The border width is
// subtracted so the area inside the border lands on that point; for example, left 10, inset 2 and
// border 2 give x 10. Sizes are kept between 1 and SHRT_MAX because X refuses zero-sized windows.
XRectangle X11Driver::client_placement(WindowRecord& w) const {
    SIZE s = client_size(w);
    int bw = border_width(w);
    RECT in = frame_insets(w.style);
    POINT origin =
        is_child(w) ? POINT{w.rect.left + in.left, w.rect.top + in.top} : root_point(client_origin_on_screen(w));
    // The X position is that of the window's border; the client area lies inside it.
    return XRectangle{clamp_short(origin.x - bw), clamp_short(origin.y - bw),
                      static_cast<unsigned short>(std::clamp<LONG>(s.cx, 1, SHRT_MAX)),
                      static_cast<unsigned short>(std::clamp<LONG>(s.cy, 1, SHRT_MAX))};
}

// The window is stored in the map before the X window is made; ref stays valid because the map
// holds the object through a unique_ptr.
void X11Driver::window_created(WindowRecord& w) {
    auto xw = std::make_unique<XWindow>();
    xw->hwnd = w.handle;
    xw->top_level = !is_child(w);
    XWindow& ref = *xw;
    windows_[w.handle] = std::move(xw);
    create_x_window(w, ref);
}

void X11Driver::create_x_window(WindowRecord& w, XWindow& xw) {
    // A child window whose parent has no X window falls back to the root.
    Window parent = root_;
    if (is_child(w)) {
        XWindow* p = find(w.parent);
        if (p) parent = p->id;
    }
    XRectangle r = client_placement(w);
    XSetWindowAttributes a{};
    // With no background, the server does not clear exposed areas, so GDI content is put back by
    // on_expose. North-west bit gravity keeps content in place when the window is resized.
    a.background_pixmap = None;
    a.border_pixel = BlackPixel(dpy_, screen_);
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kEventMask;
    a.colormap = DefaultColormap(dpy_, screen_);
    xw.id = XCreateWindow(dpy_, parent, r.x, r.y, r.width, r.height, static_cast<unsigned>(border_width(w)),
                          CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask | CWColormap, &a);
    xw.placed = r;
    // ids_ maps X window ids back to handles for dispatching events.
    ids_[xw.id] = xw.hwnd;
    if (xw.top_level) set_top_level_properties(w, xw);
    update_cursor(w, xw);
    update_shape(w, xw);
    XFlush(dpy_);
}

void X11Driver::set_title(XWindow& xw, const std::string& title) {
    // The title is kept so that window_changed can tell when it changes.
    xw.title = title;
    std::string utf8 = cp1252_to_utf8(title);
    XChangeProperty(dpy_, xw.id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XChangeProperty(dpy_, xw.id, atom("_NET_WM_ICON_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    // The older WM_NAME, for managers that read only that: Latin-1 where
    // the text allows, compound text where it does not.
    char* list[1] = {utf8.data()};
    XTextProperty tp{};
    // A positive result counts characters that could not be converted; the property is still set
    // in that case.
    if (Xutf8TextListToTextProperty(dpy_, list, 1, XStdICCTextStyle, &tp) >= Success) {
        XSetWMName(dpy_, xw.id, &tp);
        XSetWMIconName(dpy_, xw.id, &tp);
        if (tp.value) XFree(tp.value);
    }
}

void X11Driver::set_size_hints(WindowRecord& w, XWindow& xw) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    XRectangle r = client_placement(w);
    // USPosition asks the window manager to honour the given position.
    hints->flags = PPosition | USPosition | PWinGravity;
    hints->x = r.x;
    hints->y = r.y;
    // The client area stays where it was asked to be; the frame goes around it.
    hints->win_gravity = StaticGravity;
    // Without a sizing frame, equal minimum and maximum sizes fix the window's size.
    if (!(w.style & WS_THICKFRAME)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = r.width;
        hints->min_height = hints->max_height = r.height;
    }
    XSetWMNormalHints(dpy_, xw.id, hints);
    XFree(hints);
}

void X11Driver::set_top_level_properties(WindowRecord& w, XWindow& xw) {
    // With WM_DELETE_WINDOW, a close request arrives as a message rather than by killing the
    // connection.
    Atom protocols[2] = {atom("WM_DELETE_WINDOW"), atom("_NET_WM_PING")};
    XSetWMProtocols(dpy_, xw.id, protocols, 2);

    XClassHint cls{};
    // res_name is the process name from /proc/self/comm without its newline, or "orvex" when that
    // cannot be read.
    std::string res_name = "orvex";
    char comm[64] = {};
    if (FILE* f = std::fopen("/proc/self/comm", "r")) {
        if (std::fgets(comm, sizeof comm, f)) res_name.assign(comm, std::strcspn(comm, "\n"));
        std::fclose(f);
    }
    // Both names are copied into local strings because XClassHint takes non-const char pointers.
    std::string res_class = w.class_name;
    cls.res_name = res_name.data();
    cls.res_class = res_class.data();
    XSetClassHint(dpy_, xw.id, &cls);

    // Format-32 property data is passed to Xlib as longs.
    long pid = static_cast<long>(getpid());
    XChangeProperty(dpy_, xw.id, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    XWMHints* wm = XAllocWMHints();
    if (wm) {
        wm->flags = InputHint | StateHint;
        wm->input = True;
        wm->initial_state = NormalState;
        XSetWMHints(dpy_, xw.id, wm);
        XFree(wm);
    }
    Atom type = atom("_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(dpy_, xw.id, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);

    // Decorations and functions after the window's style: a caption brings
    // a title bar, WS_SYSMENU the close button, the minimise and maximise
    // boxes theirs; without a sizing frame the window cannot be resized.
    MotifHints mh{};
    mh.flags = kMwmHintsFunctions | kMwmHintsDecorations;
    if (captioned(w.style)) {
        mh.decorations = kMwmDecorBorder | kMwmDecorTitle;
        mh.functions = kMwmFuncMove;
        for (const StyleDecoration& d : kStyleDecorations) {
            if (!(w.style & d.style)) continue;
            mh.decorations |= d.decoration;
            mh.functions |= d.function;
        }
    } else {
        // A window without a caption gets no decorations but can still be moved, minimised and
        // closed.
        mh.decorations = 0;
        mh.functions = kMwmFuncMove | kMwmFuncMinimize | kMwmFuncClose;
    }
    set_motif_hints(dpy_, xw.id, atom("_MOTIF_WM_HINTS"), mh);
    // Size hints, title and icon are set after the other hints.
    set_size_hints(w, xw);
    set_title(xw, w.title);
    set_icon(w, xw);
}

void X11Driver::set_icon(WindowRecord& w, XWindow& xw) {
    std::vector<unsigned long> data = icon_property(w.icon);
    // An empty icon removes any icon set earlier.
    if (data.empty()) {
        XDeleteProperty(dpy_, xw.id, atom("_NET_WM_ICON"));
        return;
    }
    XChangeProperty(dpy_, xw.id, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void X11Driver::update_cursor(WindowRecord& w, XWindow& xw) {
    // Nothing is done when the same cursor handle has already been applied.
    if (xw.cursor_defined && xw.cursor_handle == w.cursor) return;
    xw.cursor_defined = true;
    if (xw.cursor) XFreeCursor(dpy_, xw.cursor);
    xw.cursor = 0;
    xw.cursor_handle = w.cursor;
    bool owned = false;
    // make_cursor reports through owned whether the cursor belongs to this window; only owned
    // cursors are stored, so only they are freed later.
    Cursor c = make_cursor(dpy_, root_, w.cursor, owned);
    if (c) XDefineCursor(dpy_, xw.id, c);
    else XUndefineCursor(dpy_, xw.id);
    if (owned) xw.cursor = c;
}

void X11Driver::update_shape(WindowRecord& w, XWindow& xw) {
    // The Shape query is made once per process, through the first display that reaches this point.
    static int has_shape = -1;
    if (has_shape < 0) {
        int event_base = 0, error_base = 0;
        has_shape = XShapeQueryExtension(dpy_, &event_base, &error_base) ? 1 : 0;
    }
    if (!has_shape) return;
    std::vector<RECT> boxes;
    if (!window_region_rectangles(w, boxes)) {
        // A window without a region loses its mask, but only if a mask was set.
        if (xw.shaped) XShapeCombineMask(dpy_, xw.id, ShapeBounding, 0, 0, None, ShapeSet);
        xw.shaped = false;
        xw.shape.clear();
        return;
    }
    // The region is in window co-ordinates; the X window is the client
    // area, its origin offset by the frame.
    RECT in = frame_insets(w.style);
    std::vector<XRectangle> rects;
    rects.reserve(boxes.size());
    for (const RECT& b : boxes) {
        // The arithmetic is done in long so it cannot overflow before clamping; for example, a box
        // {0,0,100,50} with insets of left 4 and top 23 becomes {-4,-23,96,27}.
        long x1 = static_cast<long>(b.left) - in.left, y1 = static_cast<long>(b.top) - in.top;
        long x2 = static_cast<long>(b.right) - in.left, y2 = static_cast<long>(b.bottom) - in.top;
        x1 = std::clamp<long>(x1, SHRT_MIN, SHRT_MAX);
        y1 = std::clamp<long>(y1, SHRT_MIN, SHRT_MAX);
        x2 = std::clamp<long>(x2, SHRT_MIN, SHRT_MAX);
        y2 = std::clamp<long>(y2, SHRT_MIN, SHRT_MAX);
        // Boxes left empty after clamping are dropped.
        if (x2 <= x1 || y2 <= y1) continue;
        rects.push_back(XRectangle{static_cast<short>(x1), static_cast<short>(y1), static_cast<unsigned short>(x2 - x1),
                                   static_cast<unsigned short>(y2 - y1)});
    }
    auto same = [](const XRectangle& a, const XRectangle& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    // An unchanged shape is not sent to the server again.
    if (xw.shaped && rects.size() == xw.shape.size() && std::equal(rects.begin(), rects.end(), xw.shape.begin(), same))
        return;
    XShapeCombineRectangles(dpy_, xw.id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet,
                            YXBanded);
    xw.shaped = true;
    xw.shape = std::move(rects);
}

void X11Driver::window_changed(WindowRecord& w) {
    XWindow* xw = find(w.handle);
    if (!xw) return;
    XRectangle r = client_placement(w);
    // The window is moved or resized only when its placement changes. Size hints are updated
    // first, since hints that fix the size would otherwise block the resize.
    if (r.x != xw->placed.x || r.y != xw->placed.y || r.width != xw->placed.width || r.height != xw->placed.height) {
        if (xw->top_level) set_size_hints(w, *xw);
        XMoveResizeWindow(dpy_, xw->id, r.x, r.y, r.width, r.height);
        xw->placed = r;
    }
    if (xw->top_level && w.title != xw->title) set_title(*xw, w.title);
    update_shape(w, *xw);
    update_cursor(w, *xw);

    SIZE s = client_size(w);
    const bool has_area = s.cx > 0 && s.cy > 0;
    if (xw->top_level) {
        // On first showing, the full-screen state and the initial state are set before mapping,
        // because window managers read them at map time.
        if (w.visible && !xw->mapped) {
            // A window without a caption covering the whole screen is a
            // full-screen window: no decorations, above the panels. The
            // display mode stays as it is.
            SIZE screen = screen_size();
            RECT outer = w.rect;
            // For example, on a 1920x1080 screen, an uncaptioned window with rect {0,0,1920,1080}
            // is full-screen.
            xw->fullscreen = !captioned(w.style) && outer.left <= 0 && outer.top <= 0 && outer.right >= screen.cx &&
                             outer.bottom >= screen.cy;
            if (xw->fullscreen) {
                Atom state = atom("_NET_WM_STATE_FULLSCREEN");
                XChangeProperty(dpy_, xw->id, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&state), 1);
            } else {
                XDeleteProperty(dpy_, xw->id, atom("_NET_WM_STATE"));
            }
            XWMHints* wm = XAllocWMHints();
            if (wm) {
                wm->flags = InputHint | StateHint;
                wm->input = True;
                // A window minimised before it is shown is mapped as iconified.
                wm->initial_state = w.minimized ? IconicState : NormalState;
                XSetWMHints(dpy_, xw->id, wm);
                XFree(wm);
            }
            XMapRaised(dpy_, xw->id);
            xw->mapped = true;
            xw->iconified = w.minimized;
        } else if (w.visible && w.minimized && !xw->iconified) {
            xw->iconified = true;
            XIconifyWindow(dpy_, xw->id, screen_);
        } else if (w.visible && !w.minimized && xw->iconified) {
            xw->iconified = false;
            XMapRaised(dpy_, xw->id);
        } else if (!w.visible && xw->mapped) {
            xw->mapped = false;
            xw->iconified = false;
            XWithdrawWindow(dpy_, xw->id, screen_);
        }
    } else {
        // A child window with no area is unmapped, because client_placement would otherwise show
        // it as 1x1.
        const bool show = w.visible && has_area;
        if (show && !xw->mapped) {
            XMapWindow(dpy_, xw->id);
            xw->mapped = true;
        } else if (!show && xw->mapped) {
            XUnmapWindow(dpy_, xw->id);
            xw->mapped = false;
        }
    }
    XFlush(dpy_);
}

void X11Driver::window_destroyed(WindowRecord& w) {
    auto it = windows_.find(w.handle);
    if (it == windows_.end()) return;
    XWindow& xw = *it->second;
    // Capture is released before the window disappears; the cursor, the maps and a matching
    // foreground are cleared as well.
    if (capture_ == w.handle) capture_changed(nullptr);
    XDestroyWindow(dpy_, xw.id);
    if (xw.cursor) XFreeCursor(dpy_, xw.cursor);
    ids_.erase(xw.id);
    windows_.erase(it);
    if (foreground_ == w.handle) foreground_ = nullptr;
    XFlush(dpy_);
}

void X11Driver::window_painted(WindowRecord& w) {
    if (XWindow* xw = find(w.handle)) show_pixels(w, *xw);
}

void X11Driver::show_pixels(WindowRecord& w, XWindow& xw) {
    // A window with a rendering context shows what was rendered.
    if (w.pixel_format != 0 || !xw.mapped) return;
    SIZE s = client_size(w);
    if (s.cx <= 0 || s.cy <= 0) return;
    // Status bars are drawn off-screen and then copied in one step, so their parts never show
    // half-drawn.
    if (status_bar_state(w.handle)) {
        Pixmap pm = XCreatePixmap(dpy_, xw.id, static_cast<unsigned>(s.cx), static_cast<unsigned>(s.cy),
                                  static_cast<unsigned>(DefaultDepth(dpy_, screen_)));
        StatusBarOnDrawable canvas(dpy_, screen_, pm, *painter_);
        paint_status_bar(w.handle, canvas);
        XCopyArea(dpy_, pm, xw.id, DefaultGC(dpy_, screen_), 0, 0, static_cast<unsigned>(s.cx),
                  static_cast<unsigned>(s.cy), 0, 0);
        XFreePixmap(dpy_, pm);
    } else if (!w.pixels.empty()) {
        put_pixels(dpy_, screen_, xw.id, w.pixels, s.cx, s.cy);
    }
    XFlush(dpy_);
}

void X11Driver::on_expose(XWindow& xw, const XExposeEvent& ev) {
    // Exposed parts become invalid, as on Windows; what GDI drew is put
    // back at once, so that the window never shows garbage while the
    // program gets round to its WM_PAINT.
    RECT r{ev.x, ev.y, ev.x + ev.width, ev.y + ev.height};
    // Passing TRUE also marks the exposed part for erasing, as for any invalidation.
    InvalidateRect(xw.hwnd, &r, TRUE);
    // count is 0 on the last event of a series, so the content is put back once per series.
    if (ev.count == 0) {
        if (WindowRecord* w = find_window(xw.hwnd)) show_pixels(*w, xw);
    }
}

void X11Driver::on_configure(XWindow& xw, const XConfigureEvent& ev) {
    if (!xw.top_level) return;
    WindowRecord* w = find_window(xw.hwnd);
    if (!w) return;
    // Where the window manager really put the client area, on the root.
    int x = ev.x, y = ev.y;
    // A real ConfigureNotify is relative to the parent, which may be the window manager's frame,
    // so the position is translated to the root. A synthetic one carries the border's root
    // position, so the border width is added to reach the client area.
    if (!ev.send_event) {
        Window child = 0;
        if (!XTranslateCoordinates(dpy_, xw.id, root_, 0, 0, &x, &y, &child)) return;
    } else {
        x += ev.border_width;
        y += ev.border_width;
    }
    const POINT client = screen_point(x, y);
    RECT in = frame_insets(w->style);
    RECT old = w->rect;
    LONG left = client.x - in.left, top = client.y - in.top;
    // The window rectangle is rebuilt from the client size plus the frame insets, around the
    // client area's new position.
    LONG width = ev.width + in.left + in.right, height = ev.height + in.top + in.bottom;
    w->rect = RECT{left, top, left + width, top + height};
    // placed is updated so that window_changed does not move the window back.
    xw.placed = client_placement(*w);
    const bool moved = old.left != left || old.top != top;
    const bool sized = (old.right - old.left) != width || (old.bottom - old.top) != height;
    HWND wnd = xw.hwnd;
    if (sized) send_message(wnd, WM_SIZE, 0, MAKELPARAM(ev.width, ev.height));
    // WM_SIZE goes first; the window is looked up again because the WM_SIZE handler may have
    // destroyed it.
    if (moved && find_window(wnd)) send_message(wnd, WM_MOVE, 0, MAKELPARAM(client.x, client.y));
}

}  // namespace orvex_x11
