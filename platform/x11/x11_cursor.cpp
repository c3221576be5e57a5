// Cursors and icons for X: the system cursors as the fitting cursors of
// X's cursor font, cursors from files as image cursors, class icons as
// _NET_WM_ICON data.
#include "platform/x11/x11_cursor.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

#include <map>

#include "platform/x11/x11_driver.h"

namespace orvex_x11 {

using namespace orvex_platform;

namespace {

// The shape of X's cursor font that stands for a system cursor, by its
// number (CursorImage::system_id); the arrow for the others.
unsigned font_shape(int id) {
    // Several cursors share one font shape: IDC_SIZE and IDC_SIZEALL both give the fleur, and
    // IDC_WAIT and IDC_APPSTARTING both give the watch.
    static const struct {
        LPCSTR cursor;
        unsigned shape;
    } kShapes[] = {
        {IDC_ARROW, XC_left_ptr},          {IDC_IBEAM, XC_xterm},
        {IDC_WAIT, XC_watch},              {IDC_CROSS, XC_crosshair},
        {IDC_UPARROW, XC_sb_up_arrow},     {IDC_SIZE, XC_fleur},
        {IDC_SIZENWSE, XC_bottom_right_corner}, {IDC_SIZENESW, XC_bottom_left_corner},
        {IDC_SIZEWE, XC_sb_h_double_arrow}, {IDC_SIZENS, XC_sb_v_double_arrow},
        {IDC_SIZEALL, XC_fleur},           {IDC_NO, XC_X_cursor},
        {IDC_HAND, XC_hand2},              {IDC_APPSTARTING, XC_watch},
        {IDC_HELP, XC_question_arrow},
    };
    for (const auto& s : kShapes)
        if (reinterpret_cast<std::uintptr_t>(s.cursor) == static_cast<std::uintptr_t>(id)) return s.shape;
    return XC_left_ptr;
}

Cursor font_cursor(Display* dpy, unsigned shape) {
    // Font cursors live in this cache, so make_cursor reports them as not owned and callers must
    // not free them.
    static std::map<unsigned, Cursor> made;  // one display per process; kept for its life
    auto it = made.find(shape);
    if (it != made.end()) return it->second;
    Cursor c = XCreateFontCursor(dpy, shape);
    made.emplace(shape, c);
    return c;
}

// A full-colour cursor through the Render extension.
Cursor render_cursor(Display* dpy, Window root, const CursorImage& c) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Image cursors need Render 0.5 or later; a 0 here makes make_cursor fall back to the
    // two-colour bitmap.
    if (!XRenderQueryExtension(dpy, &event_base, &error_base) || !XRenderQueryVersion(dpy, &major, &minor) ||
        (major == 0 && minor < 5))
        return 0;
    XRenderPictFormat* format = XRenderFindStandardFormat(dpy, PictStandardARGB32);
    if (!format) return 0;
    std::vector<std::uint32_t> premultiplied(c.argb.size());
    // Render expects premultiplied alpha: 0x80FF0000 becomes 0x80800000, since 255 * 128 / 255 =
    // 128.
    for (std::size_t i = 0; i < c.argb.size(); ++i) {
        std::uint32_t p = c.argb[i], a = p >> 24;
        auto ch = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
        premultiplied[i] = (a << 24) | ch(16) | ch(8) | ch(0);
    }
    XImage* img = XCreateImage(dpy, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(premultiplied.data()),
                               static_cast<unsigned>(c.width), static_cast<unsigned>(c.height), 32, c.width * 4);
    if (!img) return 0;
    img->byte_order = host_byte_order();  // the pixels are 32-bit values in the host's order
    Pixmap pm = XCreatePixmap(dpy, root, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height), 32);
    GC gc = XCreateGC(dpy, pm, 0, nullptr);
    XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height));
    XFreeGC(dpy, gc);
    // XDestroyImage would free the data pointer, which belongs to the vector, so it is detached
    // first.
    img->data = nullptr;
    XDestroyImage(img);
    Picture pict = XRenderCreatePicture(dpy, pm, format, 0, nullptr);
    Cursor cursor = XRenderCreateCursor(dpy, pict, static_cast<unsigned>(c.hotspot_x), static_cast<unsigned>(c.hotspot_y));
    XRenderFreePicture(dpy, pict);
    XFreePixmap(dpy, pm);
    return cursor;
}

// A two-colour cursor where the server has no Render: dark pixels black,
// light ones white, transparent ones (alpha below half) left out.
Cursor bitmap_cursor(Display* dpy, Window root, const CursorImage& c) {
    // Bitmap rows are padded to whole bytes: a width of 20 gives 3 bytes a row.
    const int stride = (c.width + 7) / 8;
    std::vector<char> source(static_cast<std::size_t>(stride) * c.height, 0);
    std::vector<char> mask(source.size(), 0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            std::uint32_t p = c.argb[static_cast<std::size_t>(y) * c.width + x];
            if ((p >> 24) < 128) continue;
            // The weights 3, 6 and 1 add to 10, so 128 * 10 is mid-grey: pure green (1530) turns
            // white, pure red (765) turns black.
            unsigned lum = ((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF);
            std::size_t i = static_cast<std::size_t>(y) * stride + x / 8;
            // The mask keeps every pixel at least half opaque; bits go lowest first within each
            // byte, as X bitmap data is laid out.
            mask[i] = static_cast<char>(mask[i] | (1 << (x % 8)));
            // A set source bit takes the foreground colour, which is black in the call below.
            if (lum < 128 * 10) source[i] = static_cast<char>(source[i] | (1 << (x % 8)));
        }
    Pixmap src = XCreateBitmapFromData(dpy, root, source.data(), static_cast<unsigned>(c.width),
                                       static_cast<unsigned>(c.height));
    Pixmap msk = XCreateBitmapFromData(dpy, root, mask.data(), static_cast<unsigned>(c.width),
                                       static_cast<unsigned>(c.height));
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    Cursor cursor = XCreatePixmapCursor(dpy, src, msk, &black, &white, static_cast<unsigned>(c.hotspot_x),
                                        static_cast<unsigned>(c.hotspot_y));
    XFreePixmap(dpy, src);
    XFreePixmap(dpy, msk);
    return cursor;
}

// The system's application icon: a small window with a title bar.
std::vector<std::uint32_t> application_icon(int size) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, 0);
    // The margin is an eighth of the size: at 32, the window spans 4 to 27, with a one-pixel dark
    // border and blue title rows 4 to 9.
    const int m = size / 8;
    for (int y = m; y < size - m; ++y)
        for (int x = m; x < size - m; ++x) {
            const bool edge = x == m || y == m || x == size - m - 1 || y == size - m - 1;
            const bool title = y < m + size / 5;
            px[static_cast<std::size_t>(y) * size + x] = edge ? 0xFF202020u : (title ? 0xFF2060C0u : 0xFFFFFFFFu);
        }
    return px;
}

}  // namespace

Cursor make_cursor(Display* dpy, Window root, HCURSOR handle, bool& owned) {
    // Cleared first, so every early return reports a cursor the caller must not free.
    owned = false;
    const CursorImage* c = find_cursor(handle);
    // An unknown handle gives 0, the header's "no class cursor".
    if (!c) return 0;
    // System cursors and images whose pixel count differs from width times height take a font
    // cursor, which keeps the pixel loops inside the vector.
    if (c->system || c->argb.empty() || c->width <= 0 || c->height <= 0 ||
        c->argb.size() != static_cast<std::size_t>(c->width) * c->height)
        return font_cursor(dpy, c->system ? font_shape(c->system_id) : XC_left_ptr);
    Cursor cursor = render_cursor(dpy, root, *c);
    if (!cursor) cursor = bitmap_cursor(dpy, root, *c);
    // Only an image cursor is owned; if both ways fail, the cached arrow is returned instead.
    owned = cursor != 0;
    return cursor ? cursor : font_cursor(dpy, XC_left_ptr);
}

std::vector<unsigned long> icon_property(HICON icon) {
    const CursorImage* c = find_cursor(icon);
    if (!c) return {};
    std::vector<std::uint32_t> px;
    int w = c->width, h = c->height;
    // System icons and malformed images get the drawn 32 by 32 application icon instead.
    if (!c->system && !c->argb.empty() && c->argb.size() == static_cast<std::size_t>(w) * h) {
        px = c->argb;
    } else {
        w = h = 32;
        px = application_icon(32);
    }
    // _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
    std::vector<unsigned long> data;
    data.reserve(2 + px.size());
    data.push_back(static_cast<unsigned long>(w));
    data.push_back(static_cast<unsigned long>(h));
    // Xlib carries format-32 property data as longs, so each 32-bit pixel is widened.
    for (std::uint32_t p : px) data.push_back(p);
    return data;
}

}  // namespace orvex_x11
