// Textures through the layer and the desktop library: internal formats and
// source formats, what glGetTexImage gives back, the texture environment,
// pixel-store settings, incomplete textures, sizes ES 2 cannot repeat or
// mipmap, GL_CLAMP, and GLU's mipmaps and scaling.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <vector>

#include "platform/gl/contexts.h"
#include "tests/gl/layer_cases.h"

namespace orvex_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A pattern of `n` components per texel, different in every component.
Bytes pattern(int width, int height, int n) {
    // Sized for `n` tightly packed components per texel; the product is taken in int before the
    // cast.
    Bytes b(static_cast<std::size_t>(width * height * n));
    // Each byte is a fixed function of its index, truncated to 8 bits: index 0 gives 5, index 1
    // gives 42, and index 7 gives 259 + 11 + 5 = 275, stored as 19.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + i / 7 * 11 + 5);
    return b;
}

// Bytes per texel for a source format with GL_UNSIGNED_BYTE, used to size the pattern; GL_RGBA,
// GL_BGRA_EXT and any other format fall to the default of 4.
int components(GLenum format) {
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE: return 1;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB:
        case GL_BGR_EXT: return 3;
        default: return 4;
    }
}

// A square with texture co-ordinates beyond 0..1 (so wrapping shows),
// coloured so that every environment mode has something to combine.
void textured_square(const GlApi& gl, float reach = 1.6f) {
    // The colour is set before the first vertex and never changed, so every vertex shares it and
    // environment modes that mix in the fragment colour get the same input on both sides.
    gl.glBegin(GL_QUADS);
    gl.glColor4f(0.9f, 0.6f, 0.3f, 0.7f);
    gl.glTexCoord2f(-0.3f, -0.3f);
    gl.glVertex2f(-0.9f, -0.9f);
    gl.glTexCoord2f(reach, -0.3f);
    gl.glVertex2f(0.9f, -0.9f);
    gl.glTexCoord2f(reach, reach);
    gl.glVertex2f(0.9f, 0.9f);
    gl.glTexCoord2f(-0.3f, reach);
    gl.glVertex2f(-0.9f, 0.9f);
    gl.glEnd();
}

// Nearest filtering on both filters, with no mipmap filter, so a texture of one level is complete
// and texels show unblended.
void nearest_texture(const GlApi& gl) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Two byte strings of one length apart by at most `tolerance` in each byte.
testing::AssertionResult bytes_near(const Bytes& a, const Bytes& b, int tolerance) {
    // Differing lengths fail at once, before any byte is compared.
    if (a.size() != b.size()) return testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size();
    // The uint8 bytes are promoted to int before subtracting, so the difference can be negative
    // and `std::abs` sees its true size.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return testing::AssertionFailure() << "byte " << i << ": " << int{a[i]} << " and " << int{b[i]};
    return testing::AssertionSuccess();
}

// What glGetTexImage gives back on each side, as RGBA.
struct TexelsRead {
    // One RGBA read-back per side, indexed by the same `side` counter the drawing lambda advances.
    Bytes texels[2];
};

TEST(Textures, InternalAndSourceFormatsKeepTheComponentsOpenGLSays) {
    // The numbers 1 to 4 are the legacy component counts, which the desktop library accepts as
    // internal formats; the rest are named base and sized formats.
    const GLint internal_formats[] = {1,         2,           3,        4,         GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA,
                                      GL_INTENSITY, GL_RGB,   GL_RGBA,  GL_RGB8,   GL_RGBA8, GL_ALPHA8,    GL_LUMINANCE8,
                                      GL_LUMINANCE8_ALPHA8, GL_INTENSITY8};
    const GLenum sources[] = {GL_RGB, GL_RGBA, GL_LUMINANCE, GL_ALPHA, GL_LUMINANCE_ALPHA, GL_BGR_EXT, GL_BGRA_EXT};
    for (GLint internal : internal_formats) {
        for (GLenum source : sources) {
            // The source is sized for the source format's component count, so the 4 by 4 upload
            // reads exactly its own bytes.
            const Bytes data = pattern(4, 4, components(source));
            TexelsRead read;
            // Starts at 0 on both sides, so a side whose query writes nothing is still compared
            // against a known value.
            GLint reported[2] = {0, 0};
            Drawn d;
            int side = 0;
            // The lambda runs once per side, and `++side` at its end moves the write targets from
            // index 0 to index 1; if draw_on_both fails, ASSERT_TRUE stops the test before the
            // comparisons.
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    // The pattern packs its rows with no padding, so both alignments are set to 1
                    // and the texels are read and written exactly as laid out in `data`.
                    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
                    gl.glTexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, source, GL_UNSIGNED_BYTE, data.data());
                    nearest_texture(gl);
                    gl.glEnable(GL_TEXTURE_2D);
                    // A reach of 1.0 keeps co-ordinates in -0.3..1.0, so only the lower and left
                    // edges wrap.
                    textured_square(gl, 1.0f);
                    // 4 by 4 texels of 4 bytes each, the size glGetTexImage writes for GL_RGBA
                    // with pack alignment 1.
                    read.texels[side].assign(4 * 4 * 4, 0);
                    gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.texels[side].data());
                    // Compares the reported internal format as well as the texels, so the legacy
                    // numbers 1 to 4 must be reported the same way on both sides.
                    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &reported[side]);
                    ++side;
                },
                d));
            const std::string what = "internal format 0x" + std::to_string(internal) + ", source 0x" + std::to_string(source);
            EXPECT_EQ(read.texels[1], read.texels[0]) << what;
            EXPECT_EQ(reported[1], reported[0]) << what;
            EXPECT_TRUE(pictures_alike(d)) << what;
        }
    }
}

TEST(Textures, EnvironmentModesForEveryBaseFormat) {
    const GLint internal_formats[] = {GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_INTENSITY, GL_RGB, GL_RGBA};
    for (GLint internal : internal_formats) {
        // Every base format is drawn with every mode, with blending on, so alpha from the texture
        // or the environment colour shows in the picture.
        for (GLenum mode : {GL_MODULATE, GL_REPLACE, GL_DECAL, GL_BLEND}) {
            const Bytes data = pattern(8, 8, 4);
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glTexImage2D(GL_TEXTURE_2D, 0, internal, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
                    nearest_texture(gl);
                    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(mode));
                    // Used only by GL_BLEND, which mixes the fragment colour toward this constant
                    // by the texture's components.
                    const float env[4] = {0.2f, 0.9f, 0.4f, 0.5f};
                    gl.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
                    gl.glEnable(GL_TEXTURE_2D);
                    gl.glEnable(GL_BLEND);
                    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    textured_square(gl, 1.0f);
                },
                d));
            // Decal is defined for RGB and RGBA only.
            if (mode == GL_DECAL && internal != GL_RGB && internal != GL_RGBA) continue;
            EXPECT_TRUE(pictures_alike(d)) << "internal format 0x" << std::hex << internal << ", mode 0x" << mode;
        }
    }
}

TEST(Textures, UnpackAndPackSettings) {
    // One set of pixel-store values applied to both unpack and pack, so uploads and read-backs
    // share a layout.
    struct Store {
        GLint alignment, row_length, skip_rows, skip_pixels;
    } stores[] = {{1, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}, {4, 7, 0, 0},
                  {1, 9, 2, 3}, {8, 6, 1, 1}, {2, 0, 3, 0}, {4, 0, 0, 2}};
    for (const Store& s : stores) {
        for (GLenum format : {GL_RGB, GL_LUMINANCE, GL_BGRA_EXT}) {
            // 1024 bytes, enough for the largest skips and row lengths. For alignment 1, row
            // length 9, skips 2/3 and GL_RGB, the upload starts at (2 × 9 + 3) × 3 = 63 bytes and
            // its three rows span 27 bytes each.
            const Bytes data = pattern(16, 16, 4);
            Bytes back[2], sub_back[2], read_back[2];
            int side = 0;
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    // The parameters are the pname enums, so one lambda sets either the unpack
                    // group or the pack group from `s`.
                    auto store = [&](GLenum alignment, GLenum row_length, GLenum skip_rows, GLenum skip_pixels) {
                        gl.glPixelStorei(alignment, s.alignment);
                        gl.glPixelStorei(row_length, s.row_length);
                        gl.glPixelStorei(skip_rows, s.skip_rows);
                        gl.glPixelStorei(skip_pixels, s.skip_pixels);
                    };
                    store(GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS);
                    store(GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS);
                    // A 5 by 3 texture gives odd row sizes (15 bytes in GL_RGB), so alignment and
                    // row length change where each row begins.
                    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 5, 3, 0, format, GL_UNSIGNED_BYTE, data.data());
                    // Prefilled with 0xEE, so bytes the pack skips or pads stay 0xEE, and the
                    // comparison checks that both sides leave the same bytes untouched.
                    back[side].assign(2048, 0xEE);
                    gl.glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, back[side].data());
                    // The sub-image reads from 40 bytes into the pattern under the same unpack
                    // settings, overwriting a 3 by 2 block at texel (1, 1).
                    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 3, 2, format, GL_UNSIGNED_BYTE, data.data() + 40);
                    sub_back[side].assign(2048, 0xEE);
                    // Read back as RGBA, yet still under the pack settings, so the whole texture
                    // after the sub-image is compared in that layout.
                    gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, sub_back[side].data());
                    // The framebuffer, read in the same layout.
                    plain_view(gl);
                    nearest_texture(gl);
                    gl.glEnable(GL_TEXTURE_2D);
                    textured_square(gl, 1.0f);
                    read_back[side].assign(4096, 0xEE);
                    // A 6 by 4 block starting at (3, 5), packed in the format under test with the
                    // current pack settings.
                    gl.glReadPixels(3, 5, 6, 4, format, GL_UNSIGNED_BYTE, read_back[side].data());
                    ++side;
                },
                d));
            const std::string what = "alignment " + std::to_string(s.alignment) + ", row length " +
                                     std::to_string(s.row_length) + ", skips " + std::to_string(s.skip_rows) + "/" +
                                     std::to_string(s.skip_pixels) + ", format 0x" + std::to_string(format);
            EXPECT_EQ(back[1], back[0]) << what;
            EXPECT_EQ(sub_back[1], sub_back[0]) << what;
            // The framebuffer's pixels may differ by a level a channel where the
            // two round a modulated colour apart (three for luminance, their
            // sum); where they were written must not.
            EXPECT_TRUE(bytes_near(read_back[1], read_back[0], format == GL_LUMINANCE ? 3 : 1)) << what;
            // The error recorded on each side must also match, so a combination one side rejects
            // cannot pass by leaving the buffers alike.
            EXPECT_EQ(d.error[1], d.error[0]) << what;
        }
    }
}

TEST(Textures, IncompleteTexturesDisableTexturing) {
    struct Case {
        const char* name;
        // Defines the bound texture's images; each case leaves the default mipmapping minifying
        // filter in place.
        std::function<void(const GlApi&)> define;
    } cases[] = {
        {"mipmap filter without levels",
         [](const GlApi& gl) {
             const Bytes d = pattern(8, 8, 4);
             gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
         }},
        {"a level of the wrong size",
         [](const GlApi& gl) {
             const Bytes d = pattern(8, 8, 4);
             gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
             // Level 1 is the right size, but level 2 should be 2 by 2, not 1 by 1, which makes
             // the chain incomplete.
             gl.glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
             gl.glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
             gl.glTexImage2D(GL_TEXTURE_2D, 3, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
         }},
        {"a level of another format",
         [](const GlApi& gl) {
             const Bytes d = pattern(2, 2, 4);
             gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
             // Level 1 has the right size for a 2 by 2 base but internal format GL_RGB against
             // level 0's GL_RGBA.
             gl.glTexImage2D(GL_TEXTURE_2D, 1, GL_RGB, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
         }},
        {"no image", [](const GlApi&) {}},
        {"complete mipmaps (drawn)",
         [](const GlApi& gl) {
             const Bytes d = pattern(4, 4, 4);
             gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data());
             // Levels 4, 2 and 1 wide form a complete chain; the offsets of 8 and 16 bytes give
             // each level different texels.
             gl.glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data() + 8);
             gl.glTexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, d.data() + 16);
         }},
    };
    for (const Case& c : cases) {
        Drawn d, untextured;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                c.define(gl);  // the default minifying filter mipmaps
                gl.glEnable(GL_TEXTURE_2D);
                textured_square(gl);
            },
            d));
        // A second drawing of the same square with texturing never enabled, as the reference an
        // incomplete texture must match.
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                textured_square(gl);
            },
            untextured));
        EXPECT_TRUE(pictures_alike(d)) << c.name;
        // Incomplete: as if texturing were off, not black.
        const bool drawn = std::string(c.name).find("drawn") != std::string::npos;
        // Uses the second side's pictures: they must equal the untextured square exactly when the
        // texture is incomplete, and differ when it is complete.
        EXPECT_EQ(d.picture[1].rgba == untextured.picture[1].rgba, !drawn) << c.name;
    }
}

// Sizes other than powers of two repeat and mipmap as on the desktop,
// whether ES 2 samples them itself or the layer pads them; GL_CLAMP blends
// with the border colour under linear filtering.
TEST(Textures, WrapsFiltersAndSizesES2CannotSampleAlone) {
    struct Case {
        int width, height;
        GLenum wrap_s, wrap_t, min, mag;
    } cases[] = {
        {5, 3, GL_REPEAT, GL_REPEAT, GL_NEAREST, GL_NEAREST},
        {5, 3, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR},
        {6, 10, GL_REPEAT, GL_CLAMP, GL_LINEAR, GL_LINEAR},
        {7, 7, GL_CLAMP_TO_EDGE, GL_REPEAT, GL_LINEAR, GL_NEAREST},
        {8, 8, GL_CLAMP, GL_CLAMP, GL_LINEAR, GL_LINEAR},
        {8, 4, GL_CLAMP, GL_REPEAT, GL_NEAREST, GL_NEAREST},
        {4, 4, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR},
        {6, 6, GL_REPEAT, GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    };
    for (bool any_size : {true, false}) {
        // Each case runs first with any-size textures on and then with them off, the "padded" path
        // the messages name.
        orvex_gl::use_any_size_textures(any_size);
        for (const Case& c : cases) {
            const Bytes data = pattern(c.width, c.height, 4);
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    plain_view(gl);
                    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    // Every level, down to 1 by 1 (one level without a mipmap filter).
                    GLsizei w = c.width, h = c.height;
                    // One level unless the filter mipmaps; then levels halve down to 1 by 1. For 6
                    // by 6 that defines 6, 3 and 1, and the loop stops when both sides reach 1.
                    for (GLint level = 0; level == 0 || (c.min == GL_LINEAR_MIPMAP_LINEAR && (w > 1 || h > 1)); ++level) {
                        if (level > 0) w = std::max(1, w / 2), h = std::max(1, h / 2);
                        // Each level starts 4 bytes (one texel) further into the pattern, so
                        // neighbouring levels hold different texels.
                        gl.glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                        data.data() + 4 * level);
                    }
                    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(c.wrap_s));
                    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(c.wrap_t));
                    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(c.min));
                    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(c.mag));
                    // Seen only where GL_CLAMP with linear filtering blends edge texels with the
                    // border colour.
                    const float border[4] = {0.2f, 0.9f, 0.1f, 1.0f};
                    gl.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
                    // GL_REPLACE shows the texel alone, so the square's colour does not affect the
                    // comparison.
                    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                    gl.glEnable(GL_TEXTURE_2D);
                    textured_square(gl);
                },
                d, 64, 64));
            std::ostringstream what;
            what << c.width << "x" << c.height << " wraps 0x" << std::hex << c.wrap_s << "/0x" << c.wrap_t
                 << " filters 0x" << c.min << "/0x" << c.mag << (any_size ? "" : ", padded");
            const bool padded_mipmaps = !any_size && c.min == GL_LINEAR_MIPMAP_LINEAR;
            // x & (x - 1) is zero only for powers of two: 8 & 7 is 0, while 6 & 5 is 4.
            const bool power_of_two = (c.width & (c.width - 1)) == 0 && (c.height & (c.height - 1)) == 0;
            // For example, 7 by 7 with GL_LINEAR/GL_NEAREST and a repeating t co-ordinate, padded,
            // falls here; 4 by 4 never does, as it is a power of two.
            const bool padded_filters_differ = !any_size && !power_of_two && c.min != c.mag &&
                                               (c.wrap_s == GL_REPEAT || c.wrap_t == GL_REPEAT);
            // Each looser case passes extra arguments to pictures_alike; all other cases use its
            // defaults.
            if (padded_mipmaps) {
                // Padded, a texture of such a size is not mipmapped: its level 0
                // is sampled linearly, nearly as the desktop's nearest levels.
                EXPECT_TRUE(pictures_alike(d, 4.0, 0.30)) << what.str();
            } else if (padded_filters_differ) {
                // Where the co-ordinates wrap, ES 2 takes the minifying filter
                // for the magnifying one: a seam one pixel wide.
                EXPECT_TRUE(pictures_alike(d, 2.0, 0.04)) << what.str();
            } else {
                EXPECT_TRUE(pictures_alike(d)) << what.str();
            }
        }
    }
    // Sets any-size textures back on, so tests that run later do not inherit the padded setting
    // from the last pass.
    orvex_gl::use_any_size_textures(true);
}

TEST(Textures, TextureMatrixAndCoordinateGeneration) {
    struct Case {
        const char* name;
        std::function<void(const GlApi&)> setup;
    } cases[] = {
        {"texture matrix",
         [](const GlApi& gl) {
             gl.glMatrixMode(GL_TEXTURE);
             gl.glRotatef(30, 0, 0, 1);
             gl.glScalef(2, 1.5f, 1);
             gl.glMatrixMode(GL_MODELVIEW);
         }},
        {"object linear",
         [](const GlApi& gl) {
             // Object-linear planes: s = 1.5x + 0.2y + 0.1w and t = 2y + 0.5z, taken from the
             // vertex co-ordinates.
             const float s[4] = {1.5f, 0.2f, 0, 0.1f}, t[4] = {0, 2, 0.5f, 0};
             gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
             gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
             gl.glTexGenfv(GL_S, GL_OBJECT_PLANE, s);
             gl.glTexGenfv(GL_T, GL_OBJECT_PLANE, t);
             gl.glEnable(GL_TEXTURE_GEN_S);
             gl.glEnable(GL_TEXTURE_GEN_T);
         }},
        {"eye linear",
         [](const GlApi& gl) {
             // Eye planes are transformed by the modelview matrix current at glTexGenfv, so the
             // rotation applies to the planes only and is popped before any vertex.
             gl.glPushMatrix();
             gl.glRotatef(20, 0, 0, 1);
             const float s[4] = {1, 0.5f, 0, 0}, t[4] = {0, 1, 0, 0.3f};
             // The generation mode is left at its default, eye linear, so only the planes are set.
             gl.glTexGenfv(GL_S, GL_EYE_PLANE, s);
             gl.glTexGenfv(GL_T, GL_EYE_PLANE, t);
             gl.glPopMatrix();
             gl.glEnable(GL_TEXTURE_GEN_S);
             gl.glEnable(GL_TEXTURE_GEN_T);
         }},
        {"sphere map",
         [](const GlApi& gl) {
             // Sphere mapping is driven by the normals, which is why the fan gives each vertex a
             // tilted normal.
             gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
             gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
             gl.glEnable(GL_TEXTURE_GEN_S);
             gl.glEnable(GL_TEXTURE_GEN_T);
         }},
    };
    for (const Case& c : cases) {
        const Bytes data = pattern(8, 8, 3);
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                plain_view(gl);
                gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                // A single level, which is why the minifying filter is set to GL_LINEAR: the
                // default mipmapping filter would leave it incomplete.
                gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, data.data());
                gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                gl.glEnable(GL_TEXTURE_2D);
                // Runs after the texture is bound and enabled, and its matrix or generation state
                // stays in effect for the fan drawn next.
                c.setup(gl);
                gl.glBegin(GL_TRIANGLE_FAN);
                gl.glNormal3f(0, 0, 1);
                gl.glTexCoord2f(0.5f, 0.5f);
                gl.glVertex2f(0, 0);
                // Nine rim vertices, i = 0 to 8, with the last at 8 steps so the fan closes on
                // itself.
                for (int i = 0; i <= 8; ++i) {
                    const float a = static_cast<float>(i) * 0.785398f;
                    // Normals lean outward with the angle, giving the sphere map varied input;
                    // with other setups they have no effect.
                    gl.glNormal3f(0.6f * std::cos(a), 0.6f * std::sin(a), 0.8f);
                    // Texture co-ordinates centred at 0.5 and reaching past 0..1, used unless
                    // generation or the texture matrix replaces them.
                    gl.glTexCoord2f(0.5f + std::cos(a), 0.5f + std::sin(a));
                    gl.glVertex2f(0.9f * std::cos(a), 0.9f * std::sin(a));
                }
                gl.glEnd();
            },
            d, 48, 48));
        EXPECT_TRUE(pictures_alike(d)) << c.name;
    }
}

TEST(Glu, MipmapsOfPowerOfTwoImagesAreTheDesktopGlusTexelForTexel) {
    for (const auto& size : {std::pair{8, 8}, std::pair{16, 4}, std::pair{1, 8}, std::pair{32, 32}}) {
        const int w = size.first, h = size.second;
        // The legacy component counts 3, 4 and 1 as internal formats.
        for (GLint internal : {3, 4, 1}) {
            const Bytes data = pattern(w, h, 4);
            std::vector<Bytes> levels[2];
            int side = 0;
            Drawn d;
            ASSERT_TRUE(draw_on_both(
                [&](const GlApi& gl) {
                    // gluBuild2DMipmaps returns 0 on success; this check runs inside the lambda,
                    // once per side.
                    EXPECT_EQ(gl.gluBuild2DMipmaps(GL_TEXTURE_2D, internal, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.data()), 0);
                    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
                    // Walks levels until one reports width 0, meaning it was never defined, so
                    // each side's level count is part of the comparison.
                    for (GLint level = 0;; ++level) {
                        GLint lw = 0;
                        gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &lw);
                        if (lw == 0) break;
                        // Sized for level 0 and reused for smaller levels, so the tail past a
                        // smaller level's texels stays 0 on both sides and compares equal.
                        Bytes texels(static_cast<std::size_t>(w * h * 4), 0);
                        gl.glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
                        levels[side].push_back(texels);
                    }
                    ++side;
                },
                d));
            EXPECT_EQ(levels[1], levels[0]) << w << "x" << h << ", internal format " << internal;
        }
    }
}

// Other sizes are scaled to the nearest powers of two first; the levels
// have the desktop GLU's sizes, and a uniform image stays uniform.
TEST(Glu, MipmapsOfOtherSizesAreScaledToPowersOfTwo) {
    for (int size : {3, 5, 6, 7, 11, 12, 23, 24, 100}) {
        // A uniform image, size by 3 texels of RGBA, every byte 0x5A, so any scaling must still
        // give 0x5A everywhere.
        const Bytes uniform(static_cast<std::size_t>(size * 3 * 4), 0x5A);
        GLint widths[2] = {0, 0}, heights[2] = {0, 0};
        Bytes top[2];
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 4, size, 3, GL_RGBA, GL_UNSIGNED_BYTE, uniform.data());
                gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &widths[side]);
                gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &heights[side]);
                // The buffer takes its size from the size each side reports, so sides that scale
                // to different sizes fail on the width or height checks rather than overrunning.
                top[side].assign(static_cast<std::size_t>(widths[side] * heights[side] * 4), 0);
                gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, top[side].data());
                ++side;
            },
            d));
        EXPECT_EQ(widths[1], widths[0]) << size;
        EXPECT_EQ(heights[1], heights[0]) << size;
        EXPECT_EQ(top[1], top[0]) << size;
    }
}

// gluScaleImage: by whole factors down, a box filter that both GLUs agree on
// exactly; other sizes within a few levels of the desktop GLU's.
TEST(Glu, ScaleImage) {
    struct Case {
        int w_in, h_in, w_out, h_out;
        int tolerance;
    } cases[] = {{8, 8, 4, 4, 0}, {8, 4, 2, 1, 0}, {6, 6, 3, 3, 0}, {5, 5, 3, 2, 40}, {4, 4, 7, 5, 60}};
    for (const Case& c : cases) {
        const Bytes in = pattern(c.w_in, c.h_in, 3);
        Bytes out[2];
        // Starts at -1 so a side whose call never stored a result fails the checks against 0.
        GLint result[2] = {-1, -1};
        int side = 0;
        Drawn d;
        ASSERT_TRUE(draw_on_both(
            [&](const GlApi& gl) {
                gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
                // Tightly packed RGB output, matching the pack alignment of 1 set above.
                out[side].assign(static_cast<std::size_t>(c.w_out * c.h_out * 3), 0);
                result[side] = gl.gluScaleImage(GL_RGB, c.w_in, c.h_in, GL_UNSIGNED_BYTE, in.data(), c.w_out, c.h_out,
                                                GL_UNSIGNED_BYTE, out[side].data());
                ++side;
            },
            d));
        EXPECT_EQ(result[0], 0);
        EXPECT_EQ(result[1], 0);
        int largest = 0;
        // The largest per-byte difference over the whole output; both sides filled the same number
        // of bytes.
        for (std::size_t i = 0; i < out[0].size(); ++i) largest = std::max(largest, std::abs(out[0][i] - out[1][i]));
        EXPECT_LE(largest, c.tolerance) << c.w_in << "x" << c.h_in << " to " << c.w_out << "x" << c.h_out;
    }
}

TEST(Glu, BadArgumentsGiveGlusErrorCodes) {
    const Bytes data(64, 1);
    // Zeroed, so a call that never stored a code fails against the nonzero GLU error values.
    GLint codes[2][4] = {};
    int side = 0;
    Drawn d;
    ASSERT_TRUE(draw_on_both(
        [&](const GlApi& gl) {
            // A width of 0 is the bad argument here; 0x1234 in the next two calls serves as an
            // unknown format and then an unknown type.
            codes[side][0] = gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 4, 0, 4, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
            codes[side][1] = gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 4, 2, 2, 0x1234, GL_UNSIGNED_BYTE, data.data());
            codes[side][2] = gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 4, 2, 2, GL_RGBA, 0x1234, data.data());
            Bytes out(16);
            codes[side][3] =
                gl.gluScaleImage(GL_RGBA, -1, 2, GL_UNSIGNED_BYTE, data.data(), 2, 2, GL_UNSIGNED_BYTE, out.data());
            ++side;
        },
        d));
    const GLint expected[4] = {GLU_INVALID_VALUE, GLU_INVALID_ENUM, GLU_INVALID_ENUM, GLU_INVALID_VALUE};
    for (int k = 0; k < 4; ++k) {
        // Each call's code is checked on each side separately, not only against the other side, so
        // sides that are wrong in the same way still fail.
        EXPECT_EQ(codes[0][k], expected[k]) << "desktop, call " << k;
        EXPECT_EQ(codes[1][k], expected[k]) << "layer, call " << k;
    }
}

}  // namespace
}  // namespace orvex_test
