#include "platform/gl/texture_object.h"

#include <algorithm>

namespace orvex_gl {

namespace {
bool power_of_two(GLsizei v) { return v > 0 && (v & (v - 1)) == 0; }
bool clamps_with_border(GLenum wrap) { return wrap == GL_CLAMP; }
bool filters_linearly(GLenum filter) {
    return filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_LINEAR;
}
}  // namespace

int texel_size(BaseFormat base) {
    switch (base) {
        case BaseFormat::luminance_alpha: return 2;
        case BaseFormat::rgb: return 3;
        case BaseFormat::rgba: return 4;
        default: return 1;
    }
}

bool has_color(BaseFormat base) { return base != BaseFormat::alpha; }
bool has_alpha(BaseFormat base) {
    return base == BaseFormat::alpha || base == BaseFormat::luminance_alpha || base == BaseFormat::intensity ||
           base == BaseFormat::rgba;
}

bool is_mipmap_filter(GLenum filter) {
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

int complete_levels(const TextureObject& t) {
    const TextureLevel& base = t.levels[0];
    if (!base.defined()) return 0;
    if (!is_mipmap_filter(t.min_filter)) return 1;
    // Each level half the one before (rounded down, at least 1) down to 1 by
    // 1, all of one internal format.
    GLsizei w = base.width, h = base.height;
    int count = 1;
    while (w > 1 || h > 1) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        if (count >= kMaxTextureLevels) return 0;
        const TextureLevel& l = t.levels[static_cast<std::size_t>(count)];
        if (l.width != w || l.height != h || l.internal_format != base.internal_format) return 0;
        ++count;
    }
    return count;
}

Sampling sampling_of(const TextureObject& t, bool any_size_samples) {
    const int levels = complete_levels(t);
    if (levels == 0) return Sampling::none;
    const TextureLevel& base = t.levels[0];
    const bool mipmapped = is_mipmap_filter(t.min_filter);
    const bool linear = filters_linearly(t.min_filter) || filters_linearly(t.mag_filter);
    const bool sized = power_of_two(base.width) && power_of_two(base.height);
    const bool clamped_edges = t.wrap_s != GL_REPEAT && t.wrap_t != GL_REPEAT;
    // ES 2 itself samples other sizes only clamped to the edge and without mipmaps.
    if (!sized && !any_size_samples && (mipmapped || !clamped_edges)) return Sampling::padded;
    // GL_CLAMP blends with the border colour at the edges; with mipmaps the
    // edge is clamped instead.
    if (!mipmapped && linear && (clamps_with_border(t.wrap_s) || clamps_with_border(t.wrap_t))) return Sampling::padded;
    return Sampling::native;
}

}  // namespace orvex_gl
