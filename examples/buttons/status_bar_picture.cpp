// A status bar in a picture: the platform's own drawing of the bar
// (paint_status_bar, as a display driver draws it) on the picture's pixels.
// Its texts are set with FreeType in the font that fontconfig finds for the
// status bar's font, Windows-1252 read as Latin-1; without FreeType and
// fontconfig, or without the font, the bar shows no text.
#include "examples/buttons/status_bar_picture.h"

#include <cstdlib>
#include <string>

#include "platform/core/driver_services.h"

#if defined(EXAMPLE_HAVE_FONTS)
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace example {

namespace {

using orvex_platform::status_bar_look::font_family;
using orvex_platform::status_bar_look::font_pixels;

// The status bar's font, or, where it cannot be had, metrics alone.
class Font {
public:
    // The constructor asks fontconfig for "family:pixelsize=N", applies its substitutions and
    // matches. It then opens the match with FreeType at font_pixels. Any failure along the way
    // leaves face_ null, and the metrics stay at 10 and 3.
    Font() {
#if defined(EXAMPLE_HAVE_FONTS)
        const std::string name = std::string(font_family) + ":pixelsize=" + std::to_string(font_pixels);
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (!wanted) return;
        FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(nullptr, wanted, &result);
        FcChar8* file = nullptr;
        int index = 0;
        if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            if (FT_Init_FreeType(&library_) == 0) {
                if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face_) == 0 &&
                    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(font_pixels)) == 0) {
                    // Metrics are 26.6 fixed point, so adding 63 and shifting by 6 rounds up to
                    // whole pixels: 704 gives 11 and 705 gives 12.
                    ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
                    // FreeType gives the descender as a negative value, so it is negated to get a
                    // positive depth.
                    descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
                } else if (face_) {
                    FT_Done_Face(face_);
                    face_ = nullptr;
                }
            }
        }
        // Both patterns are destroyed on every path past a successful parse.
        if (found) FcPatternDestroy(found);
        FcPatternDestroy(wanted);
#endif
    }
    ~Font() {
#if defined(EXAMPLE_HAVE_FONTS)
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
#endif
    }
    // Copying is deleted because the object owns the FreeType handles, and a copy would release
    // them twice.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }

    // Calls glyph(pen, character) for each character set, then the pen moves
    // by its advance; answers where the pen ends.
    template <class Glyph>
    int set(const std::string& text, int pen, Glyph&& glyph) {
        // Iterating as unsigned char passes bytes 128 to 255 to FT_Load_Char as those codes rather
        // than as negative values.
        for (unsigned char c : text) {
#if defined(EXAMPLE_HAVE_FONTS)
            if (face_ && FT_Load_Char(face_, c, FT_LOAD_RENDER) == 0) {
                glyph(pen, face_->glyph);
                // The advance is 26.6 fixed point; the shift drops the fraction.
                pen += static_cast<int>(face_->glyph->advance.x >> 6);
                continue;
            }
#endif
            (void)glyph;
            // Without a glyph, each character moves 7 pixels: "Clicked: Play" (13 characters) is
            // 91 pixels wide.
            pen += kPlainAdvance;
        }
        return pen;
    }

private:
    static constexpr int kPlainAdvance = 7;  // a character's width without the font
    int ascent_ = 10;
    int descent_ = 3;
#if defined(EXAMPLE_HAVE_FONTS)
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
#endif
};

class StatusBarPicture final : public orvex_platform::StatusBarCanvas {
public:
    StatusBarPicture(std::vector<std::uint32_t>& picture, int width, int height, int left, int top)
        : picture_(picture), width_(width), height_(height), left_(left), top_(top) {}

    // rgb is row-major, width by height, placed at the bar's origin through put, which clips it.
    void pixels(const std::vector<std::uint32_t>& rgb, int width, int height) override {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) put(x, y, rgb[static_cast<std::size_t>(y) * width + x]);
    }
    void fill(int x, int y, int width, int height, std::uint32_t rgb) override {
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) put(x + i, y + j, rgb);
    }
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) override {
        // Bresenham's line, both ends included.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        // As an example, (0,0) to (3,1) starts with dx=3, dy=-1, err=2, and puts (0,0), (1,0),
        // (2,1), (3,1).
        for (int err = dx + dy;;) {
            put(x0, y0, rgb);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    int font_ascent() override { return font_.ascent(); }
    int font_descent() override { return font_.descent(); }
    // Measuring runs the same set() with a glyph callback that draws nothing, so the width matches
    // what text() draws.
    int text_width(const std::string& text) override { return font_.set(text, 0, [](int, auto) {}); }
    void text(int x, int baseline, const std::string& text, std::uint32_t rgb) override {
#if defined(EXAMPLE_HAVE_FONTS)
        font_.set(text, x, [&](int pen, FT_GlyphSlot g) {
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    // FT_LOAD_RENDER gives an 8-bit coverage bitmap. Rows are pitch bytes apart,
                    // and the glyph sits bitmap_left right of the pen and bitmap_top above the
                    // baseline.
                    const unsigned a = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                    blend(pen + g->bitmap_left + static_cast<int>(col), baseline - g->bitmap_top + static_cast<int>(row),
                          rgb, a);
                }
        });
#else
        (void)x, (void)baseline, (void)text, (void)rgb;
#endif
    }

private:
    // Coordinates are relative to the bar. They are shifted to the picture, and anything off it
    // gives null, so put and blend clip silently.
    std::uint32_t* at(int x, int y) {
        x += left_;
        y += top_;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
        return &picture_[static_cast<std::size_t>(y) * width_ + x];
    }
    void put(int x, int y, std::uint32_t rgb) {
        if (std::uint32_t* p = at(x, y)) *p = rgb;
    }
    // Ink of coverage a (0 to 255) over what is there.
    void blend(int x, int y, std::uint32_t ink, unsigned a) {
        std::uint32_t* p = at(x, y);
        if (!p) return;
        // For example, a=128, bg=0, fg=255 gives 32640 / 255 = 128.
        auto mix = [a](std::uint32_t bg, std::uint32_t fg) { return (bg * (255 - a) + fg * a) / 255; };
        std::uint32_t out = 0;
        // Only the three colour bytes are mixed; the top byte of the result is 0.
        for (int shift : {16, 8, 0}) out |= mix((*p >> shift) & 0xFF, (ink >> shift) & 0xFF) << shift;
        *p = out;
    }

    // This refers to the caller's vector, which must outlive the canvas; draw_status_bar keeps
    // both within one call.
    std::vector<std::uint32_t>& picture_;
    int width_, height_, left_, top_;
    Font font_;
};

}  // namespace

// left and top are the bar's client offset inside the picture. The platform's painter draws
// through the canvas, which writes into picture in place.
void draw_status_bar(std::vector<std::uint32_t>& picture, int width, int height, HWND bar, int left, int top) {
    StatusBarPicture canvas(picture, width, height, left, top);
    orvex_platform::paint_status_bar(bar, canvas);
}

}  // namespace example
