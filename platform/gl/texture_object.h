// Texture objects: their images as the program gave them, their parameters,
// and the ES 2 texture that draws them.
#pragma once

#include <GL/gl.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/gl/matrix.h"

namespace orvex_gl {

// Levels 0 to 14: a 16384 by 16384 image and its mipmaps.
constexpr int kMaxTextureLevels = 15;

// The base internal formats of OpenGL 1.1, which say which components a
// texture keeps.
enum class BaseFormat : std::uint8_t { alpha, luminance, luminance_alpha, intensity, rgb, rgba };

// Bytes a texel of the base format takes in a level's texels.
int texel_size(BaseFormat base);
// Whether the texture environment sees a colour, and an alpha, from it.
bool has_color(BaseFormat base);
bool has_alpha(BaseFormat base);

// How a texture is drawn: not at all (disabled, or incomplete as OpenGL
// 1.1 defines it), by ES 2's own sampling, or padded: its level 0 inside a
// ring of one texel holding what lies beyond each edge (the opposite edge for
// GL_REPEAT, the border colour for GL_CLAMP, the edge for
// GL_CLAMP_TO_EDGE), sampled with wrapped co-ordinates. Padding draws what ES
// 2 cannot sample as OpenGL 1.1 does: GL_CLAMP with linear filtering, which
// blends with the border colour, and, where ES 2 repeats only sizes that are
// powers of two, other sizes that repeat. A padded texture is not mipmapped:
// it samples level 0 with the minifying filter's nearest or linear part.
enum class Sampling : std::uint8_t { none, native, padded };

struct TextureLevel {
    GLsizei width = 0;
    GLsizei height = 0;
    GLint internal_format = 1;  // as the program gave it
    BaseFormat base = BaseFormat::luminance;
    // Rows bottom first, tightly packed, texel_size(base) bytes a texel.
    std::vector<std::uint8_t> texels;
    bool defined() const { return width > 0 && height > 0; }
};

struct TextureObject {
    GLenum target = 0;  // 0 until first bound
    std::array<TextureLevel, kMaxTextureLevels> levels;
    GLenum min_filter = GL_NEAREST_MIPMAP_LINEAR;
    GLenum mag_filter = GL_LINEAR;
    GLenum wrap_s = GL_REPEAT;
    GLenum wrap_t = GL_REPEAT;
    Vec4 border_color{0, 0, 0, 0};
    float priority = 1;

    // The ES 2 texture and what it holds.
    GLuint es2_name = 0;
    std::bitset<kMaxTextureLevels> es2_stale_levels;  // levels to send again
    bool es2_stale_parameters = true;
    Sampling es2_sampling{};  // how the ES 2 texture was last filled
};

bool is_mipmap_filter(GLenum filter);

// The number of mipmap levels a complete texture uses (1 without a mipmap
// filter), or 0 when it is incomplete.
int complete_levels(const TextureObject& t);

// How a complete texture is sampled on an ES 2 implementation with or
// without sizes other than powers of two for every wrap and filter.
Sampling sampling_of(const TextureObject& t, bool any_size_samples);

}  // namespace orvex_gl
