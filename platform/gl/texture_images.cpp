// Texture images: glTexImage2D and glTexSubImage2D unpack the program's
// pixels into the level's texels, in its base format; glGetTexImage packs
// them again. The pixel-store settings.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"
#include "platform/gl/pixel_transfer.h"
#include "platform/gl/texture_images.h"

namespace orvex_gl {

namespace {

// Pairs a value accepted as glTexImage2D's internal format with the base format its texels are
// kept in.
struct InternalFormat {
    GLint name;
    BaseFormat base;
};

// OpenGL 1.1's internal formats: the component counts 1 to 4 and the
// symbolic names. Every one keeps 8 bits a component.
constexpr InternalFormat kInternalFormats[] = {
    {1, BaseFormat::luminance},
    {2, BaseFormat::luminance_alpha},
    {3, BaseFormat::rgb},
    {4, BaseFormat::rgba},
    {GL_ALPHA, BaseFormat::alpha},
    {GL_ALPHA4, BaseFormat::alpha},
    {GL_ALPHA8, BaseFormat::alpha},
    {GL_ALPHA12, BaseFormat::alpha},
    {GL_ALPHA16, BaseFormat::alpha},
    {GL_LUMINANCE, BaseFormat::luminance},
    {GL_LUMINANCE4, BaseFormat::luminance},
    {GL_LUMINANCE8, BaseFormat::luminance},
    {GL_LUMINANCE12, BaseFormat::luminance},
    {GL_LUMINANCE16, BaseFormat::luminance},
    {GL_LUMINANCE_ALPHA, BaseFormat::luminance_alpha},
    {GL_LUMINANCE4_ALPHA4, BaseFormat::luminance_alpha},
    {GL_LUMINANCE6_ALPHA2, BaseFormat::luminance_alpha},
    {GL_LUMINANCE8_ALPHA8, BaseFormat::luminance_alpha},
    {GL_LUMINANCE12_ALPHA4, BaseFormat::luminance_alpha},
    {GL_LUMINANCE12_ALPHA12, BaseFormat::luminance_alpha},
    {GL_LUMINANCE16_ALPHA16, BaseFormat::luminance_alpha},
    {GL_INTENSITY, BaseFormat::intensity},
    {GL_INTENSITY4, BaseFormat::intensity},
    {GL_INTENSITY8, BaseFormat::intensity},
    {GL_INTENSITY12, BaseFormat::intensity},
    {GL_INTENSITY16, BaseFormat::intensity},
    {GL_RGB, BaseFormat::rgb},
    {GL_R3_G3_B2, BaseFormat::rgb},
    {GL_RGB4, BaseFormat::rgb},
    {GL_RGB5, BaseFormat::rgb},
    {GL_RGB8, BaseFormat::rgb},
    {GL_RGB10, BaseFormat::rgb},
    {GL_RGB12, BaseFormat::rgb},
    {GL_RGB16, BaseFormat::rgb},
    {GL_RGBA, BaseFormat::rgba},
    {GL_RGBA2, BaseFormat::rgba},
    {GL_RGBA4, BaseFormat::rgba},
    {GL_RGB5_A1, BaseFormat::rgba},
    {GL_RGBA8, BaseFormat::rgba},
    {GL_RGB10_A2, BaseFormat::rgba},
    {GL_RGBA12, BaseFormat::rgba},
    {GL_RGBA16, BaseFormat::rgba},
};

// Searches the table in order. An unknown value gives nullopt, which glTexImage2D reports as
// GL_INVALID_VALUE.
std::optional<BaseFormat> base_of(GLint internal_format) {
    for (const InternalFormat& f : kInternalFormats)
        if (f.name == internal_format) return f.base;
    return std::nullopt;
}

// An 8-bit RGBA pixel's components that the base format keeps.
void keep(const std::uint8_t* rgba, BaseFormat base, std::uint8_t* texel) {
    // Writes 1 byte for alpha, luminance and intensity, 2 for luminance-alpha, 3 for RGB and 4 for
    // RGBA. These counts must agree with texel_size for each base format, or the callers' offsets
    // drift.
    switch (base) {
        case BaseFormat::alpha: texel[0] = rgba[3]; break;
        case BaseFormat::luminance:
        case BaseFormat::intensity: texel[0] = rgba[0]; break;
        case BaseFormat::luminance_alpha: texel[0] = rgba[0], texel[1] = rgba[3]; break;
        case BaseFormat::rgb: std::memcpy(texel, rgba, 3); break;
        default: std::memcpy(texel, rgba, 4); break;
    }
}

// A texel as 8-bit RGBA, as a texture query sees it (and the desktop
// library gives it): luminance and intensity in red, green and blue 0, a
// missing alpha 255, intensity's alpha included.
void expand(const std::uint8_t* texel, BaseFormat base, std::uint8_t* rgba) {
    // Starts from black with alpha 255, then overwrites whatever the format stores.
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = 255;
    switch (base) {
        case BaseFormat::alpha: rgba[3] = texel[0]; break;
        case BaseFormat::luminance:
        case BaseFormat::intensity: rgba[0] = texel[0]; break;
        case BaseFormat::luminance_alpha: rgba[0] = texel[0], rgba[3] = texel[1]; break;
        case BaseFormat::rgb: std::memcpy(rgba, texel, 3); break;
        default: std::memcpy(rgba, texel, 4); break;
    }
}

// Counts the sizes from the maximum down to 1: a maximum of 1024 gives 11 sizes, so the highest
// level is 10, further capped by kMaxTextureLevels.
int max_level(const Context& c) {
    int levels = 0;
    for (GLint size = c.limits.max_texture_size; size > 0; size >>= 1) ++levels;
    return std::min(levels, kMaxTextureLevels) - 1;
}

// Reads a rectangle of the program's pixels into texels of the base format,
// rows bottom first; the pixels are read only where the layout says.
void unpack_texels(const void* pixels, GLenum format, GLenum type, const PixelLayout& layout, const PixelStore& store,
                   GLsizei width, GLsizei height, BaseFormat base, std::vector<std::uint8_t>& texels) {
    const std::size_t n = static_cast<std::size_t>(texel_size(base));
    // The texels are zero-filled first, so a null pixels pointer defines a level whose every texel
    // is 0.
    texels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * n, 0);
    if (!pixels) return;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (GLsizei y = 0; y < height; ++y) {
        // unpack_row converts source row y, under the layout's skips and stride, into width 8-bit
        // RGBA pixels, and keep then narrows each one.
        unpack_row(pixels, format, type, layout, store.swap_bytes, width, y, row.data());
        for (GLsizei x = 0; x < width; ++x)
            keep(&row[4 * static_cast<std::size_t>(x)], base,
                 &texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * n]);
    }
}

// The blob a list keeps for an image: its figures, then its texels.
struct ImageHeader {
    // The header is copied byte for byte into and out of the blob, so the struct must stay
    // trivially copyable.
    GLint level, internal_format, x, y, width, height;
    std::uint8_t base;
};

std::vector<std::uint8_t> image_blob(const ImageHeader& h, const std::vector<std::uint8_t>& texels) {
    std::vector<std::uint8_t> blob(sizeof h + texels.size());
    std::memcpy(blob.data(), &h, sizeof h);
    // A zero-sized image leaves the blob as the header alone.
    if (!texels.empty()) std::memcpy(blob.data() + sizeof h, texels.data(), texels.size());
    return blob;
}

void level_changed(Context& c, TextureObject& t, GLint level) {
    // Fragment uniforms are marked changed only while 2D texturing is on. The stale bit marks this
    // level's ES 2 copy as out of date whether texturing is on or not.
    if (c.is_on(Capability::texture_2d)) uniforms_changed(c, UniformGroup::fragment);
    t.es2_stale_levels.set(static_cast<std::size_t>(level));
}

void define_level(Context& c, GLint level, GLint internal_format, BaseFormat base, GLsizei width, GLsizei height,
                  std::vector<std::uint8_t>&& texels) {
    // The level is replaced whole, and its old texels give way to the moved vector. level must
    // already be within range.
    TextureObject& t = c.bound_texture();
    level_changed(c, t, level);
    TextureLevel& l = t.levels[static_cast<std::size_t>(level)];
    l.width = width;
    l.height = height;
    l.internal_format = internal_format;
    l.base = base;
    l.texels = std::move(texels);
}

void replace_region(Context& c, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                    const std::uint8_t* texels) {
    TextureObject& t = c.bound_texture();
    TextureLevel& l = t.levels[static_cast<std::size_t>(level)];
    // Callers must already have checked that the region lies inside the level and shares its base
    // format.
    level_changed(c, t, level);
    const std::size_t n = static_cast<std::size_t>(texel_size(l.base));
    // Destination row y+row starts at texel (y + row) * level width + x, while source rows are
    // packed at width texels each. For example, x = 2, y = 1 and width 3 on an 8-wide RGB level
    // copies 9 bytes to byte offset 30 for row 0.
    for (GLsizei row = 0; row < height; ++row)
        std::memcpy(&l.texels[((static_cast<std::size_t>(y + row)) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(x)) * n],
                    texels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * n,
                    static_cast<std::size_t>(width) * n);
}

}  // namespace

void replay_image(Context& c, bool sub_image, const std::vector<std::uint8_t>& blob) {
    ImageHeader h;
    std::memcpy(&h, blob.data(), sizeof h);
    // Replaying between glBegin and glEnd raises the same error as calling the function there.
    if (c.inside_begin_end()) return c.raise(GL_INVALID_OPERATION);
    if (!sub_image) {
        // The texels follow the header in the blob. A full image was validated when it was
        // recorded, so it is defined again without further checks.
        std::vector<std::uint8_t> texels(blob.begin() + sizeof h, blob.end());
        define_level(c, h.level, h.internal_format, static_cast<BaseFormat>(h.base), h.width, h.height, std::move(texels));
        return;
    }
    // The level may have changed since the list was compiled.
    const TextureLevel& l = c.bound_texture().levels[static_cast<std::size_t>(h.level)];
    // The level must still be defined, in the same base format, and hold the whole region;
    // otherwise GL_INVALID_VALUE is raised and nothing changes.
    if (!l.defined() || static_cast<BaseFormat>(h.base) != l.base || h.x + h.width > l.width || h.y + h.height > l.height)
        return c.raise(GL_INVALID_VALUE);
    replace_region(c, h.level, h.x, h.y, h.width, h.height, blob.data() + sizeof h);
}

void glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    Context* c = current_context();
    if (!c) return;
    // While a list is compiling, being between glBegin and glEnd is not yet an error, because the
    // call is recorded. The check runs again below before the call takes effect.
    if (!compiling(*c) && c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    if (target != GL_TEXTURE_2D) return c->raise(GL_INVALID_ENUM);
    const std::optional<BaseFormat> base = base_of(internal_format);
    if (level < 0 || level > max_level(*c) || !base) return c->raise(GL_INVALID_VALUE);
    // Each level halves the allowed size. With a maximum of 1024, level 2 allows 256, or 258 with
    // a border of 1.
    const GLsizei max_size = c->limits.max_texture_size >> level;
    if (width < 0 || height < 0 || width > max_size + 2 * border || height > max_size + 2 * border ||
        (border != 0 && border != 1))
        return c->raise(GL_INVALID_VALUE);
    PixelLayout layout;
    // pixel_layout rejects bad format and type pairs and works out where each source row lies
    // under the unpack settings.
    if (const GLenum e = pixel_layout(format, type, width, height, c->unpack, layout)) return c->raise(e);
    // A border is taken off: the image inside it is kept.
    std::vector<std::uint8_t> texels;
    GLsizei inner_width = width, inner_height = height;
    try {
        std::vector<std::uint8_t> all;
        unpack_texels(pixels, format, type, layout, c->unpack, width, height, *base, all);
        if (border == 1) {
            // For example, width 6 with a border gives an inner width of 4, copied from column 1
            // of rows 1 to 4. A width under 2 gives an empty image.
            inner_width = std::max(0, width - 2);
            inner_height = std::max(0, height - 2);
            const std::size_t n = static_cast<std::size_t>(texel_size(*base));
            texels.resize(static_cast<std::size_t>(inner_width) * static_cast<std::size_t>(inner_height) * n);
            for (GLsizei y = 0; y < inner_height; ++y)
                std::memcpy(&texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(inner_width) * n],
                            &all[(static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(width) + 1) * n],
                            static_cast<std::size_t>(inner_width) * n);
        } else {
            texels = std::move(all);
        }
    } catch (const std::bad_alloc&) {
        return c->raise(GL_OUT_OF_MEMORY);
    }
    // When record_in_list returns true, the call ends there. Otherwise it also takes effect now,
    // unless it is between glBegin and glEnd.
    if (compiling(*c)) {
        const ImageHeader h{level, internal_format, 0, 0, inner_width, inner_height, static_cast<std::uint8_t>(*base)};
        if (record_in_list(*c, ListCommand{ListOp::tex_image}, image_blob(h, texels))) return;
        if (c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    }
    define_level(*c, level, internal_format, *base, inner_width, inner_height, std::move(texels));
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels) {
    Context* c = current_context();
    if (!c) return;
    if (!compiling(*c) && c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    if (target != GL_TEXTURE_2D) return c->raise(GL_INVALID_ENUM);
    if (level < 0 || level > max_level(*c)) return c->raise(GL_INVALID_VALUE);
    // level is known to be in range here, so indexing levels is within bounds.
    const TextureLevel& l = c->bound_texture().levels[static_cast<std::size_t>(level)];
    PixelLayout layout;
    if (const GLenum e = pixel_layout(format, type, width, height, c->unpack, layout)) return c->raise(e);
    // The sums are done in 64 bits so a large offset plus width cannot wrap; for example, xoffset
    // 2147483647 with width 1 is caught as exceeding the level.
    if (!l.defined() || xoffset < 0 || yoffset < 0 || static_cast<std::int64_t>(xoffset) + width > l.width ||
        static_cast<std::int64_t>(yoffset) + height > l.height)
        return c->raise(GL_INVALID_VALUE);
    // Once every check has passed, a null pointer or an empty region changes nothing and records
    // nothing.
    if (!pixels || width == 0 || height == 0) return;
    std::vector<std::uint8_t> texels;
    try {
        // Unpacking uses the level's base format, so the region copies straight into its texels.
        unpack_texels(pixels, format, type, layout, c->unpack, width, height, l.base, texels);
    } catch (const std::bad_alloc&) {
        return c->raise(GL_OUT_OF_MEMORY);
    }
    if (compiling(*c)) {
        // The header keeps the base format so that replay can check the level still matches.
        const ImageHeader h{level, l.internal_format, xoffset, yoffset, width, height, static_cast<std::uint8_t>(l.base)};
        if (record_in_list(*c, ListCommand{ListOp::tex_sub_image}, image_blob(h, texels))) return;
        if (c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    }
    replace_region(*c, level, xoffset, yoffset, width, height, texels.data());
}

void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels) {
    Context* c = immediate_context();
    if (!c) return;
    if (target != GL_TEXTURE_2D) return c->raise(GL_INVALID_ENUM);
    if (level < 0 || level > max_level(*c)) return c->raise(GL_INVALID_VALUE);
    const TextureLevel& l = c->bound_texture().levels[static_cast<std::size_t>(level)];
    PixelLayout layout;
    // The level's own size sets the layout. An undefined level writes nothing, but format and type
    // are still checked.
    if (const GLenum e = pixel_layout(format, type, l.width, l.height, c->pack, layout)) return c->raise(e);
    if (!l.defined()) return;
    if (!pixels) return c->raise(GL_INVALID_VALUE);
    const std::size_t n = static_cast<std::size_t>(texel_size(l.base));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(l.width) * 4);
    for (GLsizei y = 0; y < l.height; ++y) {
        for (GLsizei x = 0; x < l.width; ++x)
            expand(&l.texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(x)) * n], l.base,
                   &row[4 * static_cast<std::size_t>(x)]);
        // Each row is expanded to RGBA, then packed as row y of the program's buffer.
        pack_row(row.data(), format, type, layout, c->pack.swap_bytes, l.width, y, true, pixels);
    }
}

void glPixelStorei(GLenum pname, GLint param) {
    Context* c = immediate_context();
    if (!c) return;
    // Relies on the unpack names being consecutive from GL_UNPACK_SWAP_BYTES to
    // GL_UNPACK_ALIGNMENT. Every other name selects the pack settings, and unknown names then
    // reach the default case.
    const bool unpack = pname >= GL_UNPACK_SWAP_BYTES && pname <= GL_UNPACK_ALIGNMENT;
    PixelStore& s = unpack ? c->unpack : c->pack;
    switch (pname) {
        case GL_UNPACK_SWAP_BYTES:
        case GL_PACK_SWAP_BYTES: s.swap_bytes = param != 0; return;
        case GL_UNPACK_LSB_FIRST:
        case GL_PACK_LSB_FIRST: s.lsb_first = param != 0; return;
        case GL_UNPACK_ROW_LENGTH:
        case GL_PACK_ROW_LENGTH:
        case GL_UNPACK_SKIP_ROWS:
        case GL_PACK_SKIP_ROWS:
        case GL_UNPACK_SKIP_PIXELS:
        case GL_PACK_SKIP_PIXELS: {
            if (param < 0) return c->raise(GL_INVALID_VALUE);
            const bool row_length = pname == GL_UNPACK_ROW_LENGTH || pname == GL_PACK_ROW_LENGTH;
            const bool skip_rows = pname == GL_UNPACK_SKIP_ROWS || pname == GL_PACK_SKIP_ROWS;
            (row_length ? s.row_length : skip_rows ? s.skip_rows : s.skip_pixels) = param;
            return;
        }
        case GL_UNPACK_ALIGNMENT:
        case GL_PACK_ALIGNMENT:
            // Only the alignments 1, 2, 4 and 8 are accepted.
            if (param != 1 && param != 2 && param != 4 && param != 8) return c->raise(GL_INVALID_VALUE);
            s.alignment = param;
            return;
        default: c->raise(GL_INVALID_ENUM); return;
    }
}

void glPixelStoref(GLenum pname, GLfloat param) {
    // Integer settings take the nearest integer, switches any value but 0.
    const bool flag = pname == GL_UNPACK_SWAP_BYTES || pname == GL_UNPACK_LSB_FIRST || pname == GL_PACK_SWAP_BYTES ||
                      pname == GL_PACK_LSB_FIRST;
    if (flag) return glPixelStorei(pname, param != 0.0f ? 1 : 0);
    // The comparisons are negated so that NaN, which fails both, is rejected too. The bounds keep
    // lround's result within GLint.
    if (!(param > -2147483648.0f && param < 2147483648.0f)) {
        if (Context* c = immediate_context()) c->raise(GL_INVALID_VALUE);
        return;
    }
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    glPixelStorei(pname, static_cast<GLint>(std::lround(param)));
}

}  // namespace orvex_gl
