// GLU's image scaling and mipmap building. Images are taken in as 8-bit RGBA
// under the unpack settings in force; gluScaleImage writes its result under
// the pack settings. Shrinking averages the source area each new pixel
// covers (a box filter); enlarging interpolates linearly between the
// nearest source pixels. gluBuild2DMipmaps scales the image to powers of two
// first, as GLU does (to the nearest, 1.5 times a power rounding up), then
// halves it level by level, each texel the mean of the two or four it
// covers.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"
#include "platform/gl/pixel_transfer.h"

namespace orvex_gl {

namespace {

struct Image {
    GLsizei width = 0;
    GLsizei height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first
};

// The source pixels each new pixel along one axis takes, with their weights.
struct Tap {
    GLsizei index;
    double weight;
};

std::vector<std::vector<Tap>> taps(GLsizei in, GLsizei out) {
    std::vector<std::vector<Tap>> all(static_cast<std::size_t>(out));
    const double scale = static_cast<double>(in) / out;
    for (GLsizei i = 0; i < out; ++i) {
        auto& t = all[static_cast<std::size_t>(i)];
        if (out <= in) {
            const double low = i * scale, high = (i + 1) * scale;
            for (auto k = static_cast<GLsizei>(low); k < in && k < high; ++k) {
                const double overlap = std::min<double>(k + 1, high) - std::max<double>(k, low);
                if (overlap > 0) t.push_back({k, overlap / scale});
            }
        } else {
            const double p = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(in - 1));
            const auto k = static_cast<GLsizei>(p);
            const double f = p - k;
            t.push_back({k, 1.0 - f});
            if (f > 0 && k + 1 < in) t.push_back({k + 1, f});
        }
    }
    return all;
}

Image scale(const Image& in, GLsizei width, GLsizei height) {
    Image out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    const auto xs = taps(in.width, width), ys = taps(in.height, height);
    for (GLsizei y = 0; y < height; ++y)
        for (GLsizei x = 0; x < width; ++x)
            for (int k = 0; k < 4; ++k) {
                double sum = 0;
                for (const Tap& ty : ys[static_cast<std::size_t>(y)])
                    for (const Tap& tx : xs[static_cast<std::size_t>(x)])
                        sum += ty.weight * tx.weight *
                               in.rgba[(static_cast<std::size_t>(ty.index) * static_cast<std::size_t>(in.width) +
                                        static_cast<std::size_t>(tx.index)) * 4 + static_cast<std::size_t>(k)];
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
            }
    return out;
}

// The next mipmap level: each texel the mean of the four (or, along a side
// of 1, the two) it covers; four round to nearest, two round down.
Image halve(const Image& in) {
    Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    auto at = [&in](GLsizei x, GLsizei y, int k) {
        return static_cast<unsigned>(
            in.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(in.width) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(k)]);
    };
    for (GLsizei y = 0; y < out.height; ++y)
        for (GLsizei x = 0; x < out.width; ++x)
            for (int k = 0; k < 4; ++k) {
                unsigned v;
                if (in.width > 1 && in.height > 1) {
                    v = (at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) +
                         at(2 * x + 1, 2 * y + 1, k) + 2) / 4;
                } else if (in.width > 1) {
                    v = (at(2 * x, y, k) + at(2 * x + 1, y, k)) / 2;
                } else {
                    v = (at(x, 2 * y, k) + at(x, 2 * y + 1, k)) / 2;
                }
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
            }
    return out;
}

// Reads the program's image under the unpack settings; a GLU error code.
GLint read_image(const Context& c, GLenum format, GLsizei width, GLsizei height, GLenum type, const void* data,
                 Image& image) {
    PixelLayout layout;
    if (pixel_layout(format, type, width, height, c.unpack, layout) != GL_NO_ERROR) return GLU_INVALID_ENUM;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (GLsizei y = 0; y < height; ++y)
        unpack_row(data, format, type, layout, c.unpack.swap_bytes, width, y,
                   &image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4]);
    return 0;
}

// The power of two GLU scales a size to.
GLsizei power_of_two_near(GLsizei v) {
    std::int64_t p = 1;
    while (p * 2 <= v) p *= 2;
    return static_cast<GLsizei>(2 * static_cast<std::int64_t>(v) >= 3 * p ? 2 * p : p);
}

bool known_format(GLenum format, GLenum type) {
    PixelLayout layout;
    const PixelStore tight;
    return pixel_layout(format, type, 1, 1, tight, layout) == GL_NO_ERROR;
}

// Uploads an 8-bit RGBA image as a level, through glTexImage2D with tight
// rows, the program's unpack settings kept.
void upload(Context& c, GLint level, GLint internal_format, const Image& image) {
    const PixelStore saved = c.unpack;
    c.unpack = PixelStore{};
    c.unpack.alignment = 1;
    glTexImage2D(GL_TEXTURE_2D, level, internal_format, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    c.unpack = saved;
}

}  // namespace

GLint gluScaleImage(GLenum format, GLsizei w_in, GLsizei h_in, GLenum type_in, const void* data_in, GLsizei w_out,
                    GLsizei h_out, GLenum type_out, GLvoid* data_out) {
    Context* c = immediate_context();
    if (!c) return GLU_INVALID_OPERATION;
    if (w_in < 0 || h_in < 0 || w_out < 0 || h_out < 0) return GLU_INVALID_VALUE;
    if (!known_format(format, type_in) || !known_format(format, type_out)) return GLU_INVALID_ENUM;
    if (w_in == 0 || h_in == 0 || w_out == 0 || h_out == 0) return 0;
    if (!data_in || !data_out) return GLU_INVALID_VALUE;
    PixelLayout out_layout;
    if (pixel_layout(format, type_out, w_out, h_out, c->pack, out_layout) != GL_NO_ERROR) return GLU_INVALID_VALUE;
    try {
        Image in;
        if (const GLint e = read_image(*c, format, w_in, h_in, type_in, data_in, in)) return e;
        const Image out = scale(in, w_out, h_out);
        for (GLsizei y = 0; y < h_out; ++y)
            pack_row(&out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_out) * 4], format, type_out,
                     out_layout, c->pack.swap_bytes, w_out, y, true, data_out);
    } catch (const std::bad_alloc&) {
        return GLU_OUT_OF_MEMORY;
    }
    return 0;
}

GLint gluBuild2DMipmaps(GLenum target, GLint internal_format, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data) {
    Context* c = immediate_context();
    if (!c) return GLU_INVALID_OPERATION;
    if (width < 1 || height < 1) return GLU_INVALID_VALUE;
    if (target != GL_TEXTURE_2D || !known_format(format, type)) return GLU_INVALID_ENUM;
    if (!data) return GLU_INVALID_VALUE;
    try {
        Image image;
        if (const GLint e = read_image(*c, format, width, height, type, data, image)) return e;
        GLsizei w = power_of_two_near(width), h = power_of_two_near(height);
        while (w > c->limits.max_texture_size || h > c->limits.max_texture_size) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        if (w != width || h != height) image = scale(image, w, h);
        for (GLint level = 0;; ++level) {
            upload(*c, level, internal_format, image);
            if (image.width == 1 && image.height == 1) break;
            image = halve(image);
        }
    } catch (const std::bad_alloc&) {
        return GLU_OUT_OF_MEMORY;
    }
    return 0;
}

}  // namespace orvex_gl
