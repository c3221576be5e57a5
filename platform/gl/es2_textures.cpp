// Texture objects as ES 2 textures: each level in the ES 2 format of its base
// format, sent when drawing first needs it after a change.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/textures.h"

namespace orvex_gl {

namespace {

// ES 2 keeps intensity as luminance and alpha both equal to it; the others
// as themselves.
GLenum es2_format(BaseFormat base) {
    // Intensity shares GL_LUMINANCE_ALPHA with luminance_alpha, and every base not named here ends
    // up as GL_RGBA.
    switch (base) {
        case BaseFormat::alpha: return GL_ALPHA;
        case BaseFormat::luminance: return GL_LUMINANCE;
        case BaseFormat::luminance_alpha:
        case BaseFormat::intensity: return GL_LUMINANCE_ALPHA;
        case BaseFormat::rgb: return GL_RGB;
        default: return GL_RGBA;
    }
}
// An intensity texel is one byte in the level but two once widened to luminance and alpha, so a
// padded intensity image needs two bytes per texel.
int es2_texel_size(BaseFormat base) { return base == BaseFormat::intensity ? 2 : texel_size(base); }

// One texel of the level in the ES 2 format.
void es2_texel(const TextureLevel& l, std::size_t index, std::uint8_t* out) {
    // Intensity levels hold one byte per texel, so index is also the byte offset, and that byte
    // fills both output channels.
    if (l.base == BaseFormat::intensity) {
        out[0] = out[1] = l.texels[index];
        return;
    }
    const int n = texel_size(l.base);
    // Other bases are copied as they are, starting at byte index * n; for example, texel 5 of a
    // level whose texel_size is 3 starts at byte 15.
    std::memcpy(out, &l.texels[index * static_cast<std::size_t>(n)], static_cast<std::size_t>(n));
}

void send_level(const TextureLevel& l, int level) {
    const GLenum format = es2_format(l.base);
    // The stored bytes already have the layout of the ES 2 format, so they upload without a copy.
    if (l.base != BaseFormat::intensity) {
        es2.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), l.width, l.height, 0, format,
                       GL_UNSIGNED_BYTE, l.texels.data());
        return;
    }
    // Intensity is widened into a temporary buffer, one byte into two; for example, {10, 200}
    // becomes {10, 10, 200, 200}.
    std::vector<std::uint8_t> texels(l.texels.size() * 2);
    for (std::size_t i = 0; i < l.texels.size(); ++i) texels[2 * i] = texels[2 * i + 1] = l.texels[i];
    es2.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), l.width, l.height, 0, format, GL_UNSIGNED_BYTE,
                   texels.data());
}

// Level 0 inside a ring of one texel: beyond an edge that repeats lies the
// opposite edge, beyond one clamped to the border the border colour, beyond
// one clamped to the edge the edge itself.
void send_padded(const TextureObject& t) {
    // Only level 0 is used, and it is uploaded two texels wider and taller; for example, a 4x4
    // level becomes 6x6.
    const TextureLevel& l = t.levels[0];
    const int n = es2_texel_size(l.base);
    const GLsizei w = l.width + 2, h = l.height + 2;
    std::uint8_t border[4];
    const Vec4& b = t.border_color;
    // Clamps to [0, 1], scales and rounds half up; for example, 0.5 gives 127.5 + 0.5, which is
    // 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    switch (l.base) {
        // The border bytes come from the colour channels the base format keeps: alpha from b[3],
        // luminance and intensity from red.
        case BaseFormat::alpha: border[0] = byte(b[3]); break;
        case BaseFormat::luminance: border[0] = byte(b[0]); break;
        case BaseFormat::luminance_alpha: border[0] = byte(b[0]), border[1] = byte(b[3]); break;
        case BaseFormat::intensity: border[0] = border[1] = byte(b[0]); break;
        default: border[0] = byte(b[0]), border[1] = byte(b[1]), border[2] = byte(b[2]), border[3] = byte(b[3]); break;
    }
    // Where a ring position's value comes from along one axis: a texel, or -1 for the border.
    auto source = [](int p, int size, GLenum wrap) {
        // p runs from -1 to size. With size 4, p = -1 gives 3 under GL_REPEAT, -1 (border) under
        // GL_CLAMP and 0 under any other mode; p = 4 gives 0, -1 and 3 respectively.
        if (p >= 0 && p < size) return p;
        if (wrap == GL_REPEAT) return p < 0 ? size - 1 : 0;
        if (wrap == GL_CLAMP) return -1;
        return p < 0 ? 0 : size - 1;
    };
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(n));
    for (GLsizei y = 0; y < h; ++y) {
        const int sy = source(y - 1, l.height, t.wrap_t);
        for (GLsizei x = 0; x < w; ++x) {
            const int sx = source(x - 1, l.width, t.wrap_s);
            std::uint8_t* out = &texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(n)];
            // A corner takes the border if either of its axes does.
            if (sx < 0 || sy < 0) {
                std::memcpy(out, border, static_cast<std::size_t>(n));
            } else {
                es2_texel(l, static_cast<std::size_t>(sy) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(sx), out);
            }
        }
    }
    const GLenum format = es2_format(l.base);
    // The padded image replaces level 0 at its larger size.
    es2.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, texels.data());
}

// Padded sampling sends only level 0, so mipmapped minification falls back to its plain filter;
// for example, GL_LINEAR_MIPMAP_NEAREST becomes GL_LINEAR and GL_NEAREST_MIPMAP_LINEAR becomes
// GL_NEAREST.
GLenum base_filter(GLenum filter) {
    return filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR
                                                                                                           : GL_NEAREST;
}

}  // namespace

void prepare_texture_for_drawing(Context& c, const TextureInEffect& use) {
    TextureObject& t = c.bound_texture();
    // A name of 0 is also what release_textures leaves, so a new ES 2 texture must receive every
    // level and parameter again.
    if (t.es2_name == 0) {
        es2.GenTextures(1, &t.es2_name);
        t.es2_stale_levels.set();
        t.es2_stale_parameters = true;
    }
    // c.es2_bound_texture caches the ES 2 binding and skips a repeated BindTexture;
    // release_textures resets it to 0.
    if (c.es2_bound_texture != t.es2_name) {
        es2.BindTexture(GL_TEXTURE_2D, t.es2_name);
        c.es2_bound_texture = t.es2_name;
    }
    // Padded and unpadded sampling upload differently sized images and different parameters, so a
    // switch makes everything stale.
    if (t.es2_sampling != use.sampling) {
        t.es2_sampling = use.sampling;
        t.es2_stale_levels.set();
        t.es2_stale_parameters = true;
    }
    if (use.sampling == Sampling::padded) {
        // The ring holds the wrap modes' and the border's values.
        if (t.es2_stale_levels[0] || t.es2_stale_parameters) send_padded(t);
        // Only level 0 is sent in padded mode; the other levels keep their stale bits.
        t.es2_stale_levels.reset(0);
        // Wrapping is clamped to the edge because the ring already holds the wrap modes' values.
        if (t.es2_stale_parameters) {
            es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(base_filter(t.min_filter)));
            es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(t.mag_filter));
            es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.es2_stale_parameters = false;
        }
        return;
    }
    // Only levels counted by complete_levels are sent; stale levels above that count stay marked.
    const int levels = complete_levels(t);
    for (int level = 0; level < levels; ++level) {
        if (!t.es2_stale_levels[static_cast<std::size_t>(level)]) continue;
        send_level(t.levels[static_cast<std::size_t>(level)], level);
        t.es2_stale_levels.reset(static_cast<std::size_t>(level));
    }
    if (t.es2_stale_parameters) {
        // Every wrap mode except GL_REPEAT is sent as GL_CLAMP_TO_EDGE on this path.
        auto wrap = [](GLenum w) { return static_cast<GLint>(w == GL_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE); };
        es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(t.min_filter));
        es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(t.mag_filter));
        es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(t.wrap_s));
        es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(t.wrap_t));
        t.es2_stale_parameters = false;
    }
}

void release_textures(Context& c) {
    auto release = [](TextureObject& t) {
        // Zeroing the name makes the next prepare_texture_for_drawing generate a new texture and
        // resend everything.
        if (t.es2_name) es2.DeleteTextures(1, &t.es2_name);
        t.es2_name = 0;
    };
    release(c.default_texture);
    for (auto& [name, t] : c.textures) release(*t);
    // Clears the binding cache so that the next prepare binds again.
    c.es2_bound_texture = 0;
}

}  // namespace orvex_gl
