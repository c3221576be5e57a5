// Text for X: Windows-1252 to UTF-8, and drawing with Xft (or the server's
// "fixed" font where no Xft font can be opened).
#include "platform/x11/x11_text.h"

#include <X11/Xft/Xft.h>

#include <cstring>
#include <string>

#include "platform/core/driver_services.h"

namespace orvex_x11 {

namespace {
// Windows-1252 0x80..0x9F; the five unassigned bytes keep their own values,
// as the system's own conversion does.
constexpr std::uint16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes one code point as UTF-8 in one to three bytes. Callers pass only kHigh entries or bytes
// 0xA0..0xFF, so there is no four-byte case. For example, 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Widens one 8-bit channel to 16 bits: multiplying by 257 maps 0xFF to 0xFFFF and 0x80 to 0x8080.
std::uint16_t rgb16(std::uint32_t rgb, int shift) { return static_cast<std::uint16_t>(((rgb >> shift) & 0xFF) * 257); }
}  // namespace

std::string cp1252_to_utf8(const std::string& text) {
    std::string out;
    // Room is reserved for a quarter more bytes, since every byte at or above 0x80 grows to two or
    // three.
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) {
        // ASCII is copied as is, 0x80..0x9F goes through the table, and 0xA0..0xFF equals its code
        // point, so 0xE9 becomes C3 A9.
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0xA0)
            append_utf8(out, kHigh[c - 0x80]);
        else
            append_utf8(out, c);
    }
    return out;
}

// At most one of xft_ and core_ is open, since the core font is loaded only when Xft fails. Each
// method tries Xft, then the core font, then fixed numbers.
class TextFont {
public:
    // `indexed`: the visual takes its colours from a colour map. There the
    // X Render extension misreads what lies under a glyph (the glyph's box
    // comes out black), so text is not blended: its shape goes on a bitmap,
    // through which the core protocol fills it in its colour.
    TextFont(Display* dpy, int screen, bool indexed) : dpy_(dpy), screen_(screen), stencilled_(indexed) {
        std::string font = std::string(orvex_platform::status_bar_look::font_family) +
                           ":pixelsize=" + std::to_string(orvex_platform::status_bar_look::font_pixels);
        // Antialiasing is turned off because the stencil's bitmap is one bit deep and cannot hold
        // partial coverage.
        if (stencilled_) font += ":antialias=false";
        xft_ = XftFontOpenName(dpy, screen, font.c_str());
        // The "fixed" font can fail as well, which leaves both fonts null.
        if (!xft_) core_ = XLoadQueryFont(dpy, "fixed");
    }
    ~TextFont() {
        if (xft_) XftFontClose(dpy_, xft_);
        if (core_) XFreeFont(dpy_, core_);
        if (bitmap_gc_) XFreeGC(dpy_, bitmap_gc_);
    }
    // Copying is deleted because the object owns fonts and a GC on the server.
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    TextMetrics metrics() const {
        if (xft_) return TextMetrics{xft_->ascent, xft_->descent};
        if (core_) return TextMetrics{core_->ascent, core_->descent};
        // With no font at all, fixed metrics of 10 and 3 keep the layout working.
        return TextMetrics{10, 3};
    }

    int width(const std::string& utf8) const {
        if (xft_) {
            XGlyphInfo g{};
            XftTextExtentsUtf8(dpy_, xft_, reinterpret_cast<const FcChar8*>(utf8.data()), static_cast<int>(utf8.size()),
                               &g);
            // xOff is the pen's advance across the text, not the width of its ink.
            return g.xOff;
        }
        if (core_) {
            std::string latin = latin1(utf8);
            return XTextWidth(core_, latin.data(), static_cast<int>(latin.size()));
        }
        // Without a font, each byte is estimated at 7 pixels.
        return static_cast<int>(utf8.size()) * 7;
    }

    // `pixel` is the colour `rgb` on the default visual.
    void draw(Drawable d, GC gc, int x, int y, const std::string& utf8, std::uint32_t rgb, unsigned long pixel) {
        if (xft_ && stencilled_) {
            stencil(d, gc, x, y, utf8);
        } else if (xft_) {
            // An XftDraw is created and destroyed on every call.
            XftDraw* draw = XftDrawCreate(dpy_, d, DefaultVisual(dpy_, screen_), DefaultColormap(dpy_, screen_));
            if (!draw) return;
            XftColor color{};
            color.pixel = pixel;
            // The colour is opaque, with each channel spread from 0xRRGGBB by rgb16.
            color.color = XRenderColor{rgb16(rgb, 16), rgb16(rgb, 8), rgb16(rgb, 0), 0xFFFF};
            XftDrawStringUtf8(draw, &color, xft_, x, y, reinterpret_cast<const FcChar8*>(utf8.data()),
                              static_cast<int>(utf8.size()));
            XftDrawDestroy(draw);
        } else if (core_) {
            std::string latin = latin1(utf8);
            // The core font is set on the shared GC each time, so it always matches this font.
            XSetFont(dpy_, gc, core_->fid);
            XDrawString(dpy_, d, gc, x, y, latin.data(), static_cast<int>(latin.size()));
        }
    }

private:
    // Text in the foreground of `gc`, through a bitmap of its glyphs.
    void stencil(Drawable d, GC gc, int x, int y, const std::string& utf8) {
        // The extents give the ink box's size and where the glyph origin lies inside it.
        XGlyphInfo g{};
        XftTextExtentsUtf8(dpy_, xft_, reinterpret_cast<const FcChar8*>(utf8.data()), static_cast<int>(utf8.size()), &g);
        // Text with no ink, such as spaces or an empty string, draws nothing.
        if (g.width == 0 || g.height == 0) return;
        Pixmap bitmap = XCreatePixmap(dpy_, d, g.width, g.height, 1);
        // A GC must match the depth of its drawable, so a GC for depth-1 bitmaps is made on the
        // first stencil and reused for later ones.
        if (!bitmap_gc_) bitmap_gc_ = XCreateGC(dpy_, bitmap, 0, nullptr);
        // The bitmap is cleared to 0 first, so only the glyphs' bits end up set.
        XSetForeground(dpy_, bitmap_gc_, 0);
        XFillRectangle(dpy_, bitmap, bitmap_gc_, 0, 0, g.width, g.height);
        if (XftDraw* draw = XftDrawCreateBitmap(dpy_, bitmap)) {
            XftColor set{};
            // Pixel 1 sets bits on the bitmap.
            set.pixel = 1;
            set.color = XRenderColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
            // The glyphs' origin lies at (g.x, g.y) in their box.
            XftDrawStringUtf8(draw, &set, xft_, g.x, g.y, reinterpret_cast<const FcChar8*>(utf8.data()),
                              static_cast<int>(utf8.size()));
            XftDrawDestroy(draw);
            // The box is placed so that the glyph origin falls on (x, y); for example, a baseline
            // at 20 with g.y 11 gives a top of 9.
            const int left = x - g.x, top = y - g.y;
            // In stippled fill, only the set bits are painted, in the GC's foreground colour,
            // which Painter::text has set. The fill style goes back to solid afterwards so that
            // later fills through the same GC are not stippled.
            XSetStipple(dpy_, gc, bitmap);
            XSetTSOrigin(dpy_, gc, left, top);
            XSetFillStyle(dpy_, gc, FillStippled);
            XFillRectangle(dpy_, d, gc, left, top, g.width, g.height);
            XSetFillStyle(dpy_, gc, FillSolid);
        }
        XFreePixmap(dpy_, bitmap);
    }

    // The core font speaks ISO 8859-1: what lies beyond shows as '?'.
    static std::string latin1(const std::string& utf8) {
        std::string out;
        // Two-byte sequences are decoded and kept when below 0x100. Longer sequences, and a lead
        // byte with no byte after it, become '?' with their continuation bytes skipped. A stray
        // continuation byte is dropped.
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
                // For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
                unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
                out += cp < 0x100 ? static_cast<char>(cp) : '?';
                ++i;
            } else if (c >= 0xC0) {
                out += '?';
                while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
            }
        }
        return out;
    }

    Display* dpy_;
    int screen_;
    bool stencilled_;
    XftFont* xft_ = nullptr;
    XFontStruct* core_ = nullptr;
    GC bitmap_gc_ = nullptr;  // for the stencils' bitmaps, made with the first
};

// colours_ is declared before font_, so it is built first; it must be, because TextFont needs
// colours_.indexed().
Painter::Painter(Display* dpy, int screen)
    : dpy_(dpy), gc_(XCreateGC(dpy, RootWindow(dpy, screen), 0, nullptr)), colours_(dpy, screen),
      font_(std::make_unique<TextFont>(dpy, screen, colours_.indexed())) {}

Painter::~Painter() {
    // The font is released explicitly so that it closes before the GC is freed; otherwise the
    // members would be destroyed after this body.
    font_.reset();
    XFreeGC(dpy_, gc_);
}

TextMetrics Painter::metrics() const { return font_->metrics(); }
int Painter::text_width(const std::string& utf8) const { return font_->width(utf8); }

void Painter::text(Drawable d, int x, int y, const std::string& utf8, std::uint32_t rgb) {
    // The GC's foreground is set first because the stencil and core paths paint with it, while the
    // Xft path takes rgb and the pixel value directly.
    const unsigned long value = pixel(rgb);
    XSetForeground(dpy_, gc_, value);
    font_->draw(d, gc_, x, y, utf8, rgb, value);
}

void Painter::fill(Drawable d, int x, int y, int w, int h, std::uint32_t rgb) {
    // Non-positive sizes are skipped, since casting them to unsigned would wrap to huge values.
    if (w <= 0 || h <= 0) return;
    XSetForeground(dpy_, gc_, pixel(rgb));
    XFillRectangle(dpy_, d, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void Painter::line(Drawable d, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    XSetForeground(dpy_, gc_, pixel(rgb));
    XDrawLine(dpy_, d, gc_, x0, y0, x1, y1);
}

void Painter::ellipse(Drawable d, int x, int y, int w, int h, std::uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    XSetForeground(dpy_, gc_, pixel(rgb));
    // X measures arc angles in 64ths of a degree, so 360 * 64 draws the full ellipse.
    XFillArc(dpy_, d, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 360 * 64);
}

}  // namespace orvex_x11
