/*
 * Converts pixel rectangles between the layout the pixel-store settings describe and rows of 8-bit
 * RGBA. pixel_layout must run first: it checks format and type and turns row length, alignment and
 * skips into a stride, a start offset and a byte count. unpack_row and pack_row take that layout
 * and walk one row. They send each component through read_component or write_component, which
 * apply the optional byte swap and map every component type to or from 8 bits. channels_of decides
 * where each stored component sits in RGBA.
 */
#include "platform/gl/pixel_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/gl/context.h"

namespace orvex_gl {

namespace {

// A result of 0 marks a format that is not transferred as colour; pixel_layout turns a 0 from here
// or from size_of into GL_INVALID_ENUM.
int components_of(GLenum format) {
    switch (format) {
        case GL_RED:
        case GL_GREEN:
        case GL_BLUE:
        case GL_ALPHA:
        case GL_LUMINANCE: return 1;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB:
        case GL_BGR_EXT: return 3;
        case GL_RGBA:
        case GL_BGRA_EXT: return 4;
        default: return 0;
    }
}

int size_of(GLenum type) {
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE: return 1;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT: return 2;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT: return 4;
        default: return 0;
    }
}

// Where each component of the format goes in RGBA (0 red ... 3 alpha), in
// the order memory holds them; 4 for luminance.
void channels_of(GLenum format, int out[4]) {
    // Only the first components_of(format) entries are written; both callers preset all four to 0
    // and read only that many.
    switch (format) {
        case GL_RED: out[0] = 0; break;
        case GL_GREEN: out[0] = 1; break;
        case GL_BLUE: out[0] = 2; break;
        case GL_ALPHA: out[0] = 3; break;
        case GL_LUMINANCE: out[0] = 4; break;
        case GL_LUMINANCE_ALPHA: out[0] = 4, out[1] = 3; break;
        case GL_RGB: out[0] = 0, out[1] = 1, out[2] = 2; break;
        case GL_BGR_EXT: out[0] = 2, out[1] = 1, out[2] = 0; break;
        case GL_RGBA: out[0] = 0, out[1] = 1, out[2] = 2, out[3] = 3; break;
        case GL_BGRA_EXT: out[0] = 2, out[1] = 1, out[2] = 0, out[3] = 3; break;
        default: break;
    }
}

// Clamps to [0, 1] and rounds to the nearest of 256 steps: 0.5 becomes 127.5, which lround takes
// to 128.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Copies size bytes, reversed when swap is set; the values are otherwise read and written in the
// machine's own byte order through memcpy.
void swap_copy(const std::uint8_t* from, std::uint8_t* to, int size, bool swap) {
    for (int i = 0; i < size; ++i) to[i] = from[swap ? size - 1 - i : i];
}

// One component read as a value in [0, 1] (signed types as OpenGL 1.1
// maps them, then clamped) and stored in 8 bits.
std::uint8_t read_component(const std::uint8_t* p, GLenum type, bool swap) {
    std::uint8_t b[4];
    switch (type) {
        case GL_UNSIGNED_BYTE: return p[0];
        // Example: -128 gives -255/255 = -1, clamped to 0; 127 gives 1, stored as 255; 0 gives
        // 1/255, stored as 1.
        case GL_BYTE: return to_byte((2.0 * static_cast<std::int8_t>(p[0]) + 1.0) / 255.0);
        case GL_UNSIGNED_SHORT: {
            swap_copy(p, b, 2, swap);
            std::uint16_t v;
            std::memcpy(&v, b, 2);
            return to_byte(v / 65535.0);
        }
        case GL_SHORT: {
            swap_copy(p, b, 2, swap);
            std::int16_t v;
            std::memcpy(&v, b, 2);
            return to_byte((2.0 * v + 1.0) / 65535.0);
        }
        case GL_UNSIGNED_INT: {
            swap_copy(p, b, 4, swap);
            std::uint32_t v;
            std::memcpy(&v, b, 4);
            return to_byte(v / 4294967295.0);
        }
        case GL_INT: {
            swap_copy(p, b, 4, swap);
            std::int32_t v;
            std::memcpy(&v, b, 4);
            return to_byte((2.0 * v + 1.0) / 4294967295.0);
        }
        default: {  // GL_FLOAT
            swap_copy(p, b, 4, swap);
            float v;
            std::memcpy(&v, b, 4);
            // NaN would pass through std::clamp unchanged, so it becomes 0 before to_byte.
            return std::isnan(v) ? 0 : to_byte(v);
        }
    }
}

void write_component(std::uint8_t value, GLenum type, bool swap, std::uint8_t* p) {
    std::uint8_t b[4];
    const double f = value / 255.0;
    switch (type) {
        case GL_UNSIGNED_BYTE: p[0] = value; return;
        // The read mapping inverted: 255 gives (255 - 1) / 2 = 127, and 0 gives -0.5, which lround
        // takes to -1, read back as 0.
        case GL_BYTE: p[0] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround((f * 255.0 - 1.0) / 2.0))); return;
        case GL_UNSIGNED_SHORT: {
            // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535; 0x01010101
            // below does the same for four bytes.
            const auto v = static_cast<std::uint16_t>(value * 257);
            std::memcpy(b, &v, 2);
            swap_copy(b, p, 2, swap);
            return;
        }
        case GL_SHORT: {
            const auto v = static_cast<std::int16_t>(std::lround((f * 65535.0 - 1.0) / 2.0));
            std::memcpy(b, &v, 2);
            swap_copy(b, p, 2, swap);
            return;
        }
        case GL_UNSIGNED_INT: {
            const auto v = static_cast<std::uint32_t>(value) * 0x01010101u;
            std::memcpy(b, &v, 4);
            swap_copy(b, p, 4, swap);
            return;
        }
        case GL_INT: {
            // For 255 this is (4294967295 - 1) / 2 = 2147483647, the largest int32; llround keeps
            // the intermediate in 64 bits.
            const auto v = static_cast<std::int32_t>(std::llround((f * 4294967295.0 - 1.0) / 2.0));
            std::memcpy(b, &v, 4);
            swap_copy(b, p, 4, swap);
            return;
        }
        default: {  // GL_FLOAT
            const auto v = static_cast<float>(f);
            std::memcpy(b, &v, 4);
            swap_copy(b, p, 4, swap);
            return;
        }
    }
}

}  // namespace

GLenum pixel_layout(GLenum format, GLenum type, GLsizei width, GLsizei height, const PixelStore& store,
                    PixelLayout& layout) {
    const int n = components_of(format), s = size_of(type);
    if (n == 0 || s == 0) return GL_INVALID_ENUM;
    if (width < 0 || height < 0) return GL_INVALID_VALUE;
    // OpenGL 1.1's unpacking: a row holds `row_length` pixels (or the
    // width), padded to a multiple of the alignment.
    const std::uint64_t row_pixels = store.row_length > 0 ? static_cast<std::uint64_t>(store.row_length)
                                                          : static_cast<std::uint64_t>(width);
    const std::uint64_t a = static_cast<std::uint64_t>(store.alignment);
    const std::uint64_t row_bytes = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(s) * row_pixels;
    // A component size at least the alignment leaves rows unpadded. Example: RGB bytes, width 5,
    // alignment 4: 15 bytes pad to a stride of 16.
    const std::uint64_t stride = static_cast<std::uint64_t>(s) >= a ? row_bytes : (row_bytes + a - 1) / a * a;
    // With skip_pixels 2 and skip_rows 1 in that example, first = 2 * 3 + 1 * 16 = 22; a height of
    // 3 then gives bytes = 22 + 2 * 16 + 5 * 3 = 69.
    const std::uint64_t first = static_cast<std::uint64_t>(store.skip_pixels) * static_cast<std::uint64_t>(n * s) +
                                static_cast<std::uint64_t>(store.skip_rows) * stride;
    std::uint64_t bytes = first;
    // An empty rectangle touches no pixel, so bytes is only the skipped prefix.
    if (width > 0 && height > 0)
        bytes += static_cast<std::uint64_t>(height - 1) * stride +
                 static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(n * s);
    // Every figure is below 2^62 here (each factor below 2^31): only the
    // address range can be exceeded.
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) return GL_INVALID_VALUE;
    layout.components = n;
    layout.component_size = s;
    layout.row_stride = static_cast<std::size_t>(stride);
    layout.first = static_cast<std::size_t>(first);
    layout.bytes = static_cast<std::size_t>(bytes);
    return GL_NO_ERROR;
}

void unpack_row(const void* data, GLenum format, GLenum type, const PixelLayout& layout, bool swap_bytes,
                GLsizei width, GLsizei y, std::uint8_t* rgba) {
    int channels[4] = {0, 0, 0, 0};
    channels_of(format, channels);
    // layout must come from pixel_layout for the same format and type, since its components and
    // offsets locate each pixel, and data must span at least layout.bytes.
    const auto* row = static_cast<const std::uint8_t*>(data) + layout.first + layout.row_stride * static_cast<std::size_t>(y);
    const std::size_t pixel = static_cast<std::size_t>(layout.components * layout.component_size);
    for (GLsizei x = 0; x < width; ++x) {
        const std::uint8_t* p = row + pixel * static_cast<std::size_t>(x);
        std::uint8_t* out = rgba + 4 * static_cast<std::size_t>(x);
        // Defaults are written before the loop, so GL_GREEN alone leaves red and blue 0 and alpha
        // 255.
        out[0] = out[1] = out[2] = 0;
        out[3] = 255;
        for (int k = 0; k < layout.components; ++k) {
            const std::uint8_t v = read_component(p + k * layout.component_size, type, swap_bytes);
            // Luminance (channel 4) fills red, green and blue; for GL_LUMINANCE_ALPHA the alpha at
            // k = 1 then goes to out[3].
            if (channels[k] == 4) {
                out[0] = out[1] = out[2] = v;
            } else {
                out[channels[k]] = v;
            }
        }
    }
}

void pack_row(const std::uint8_t* rgba, GLenum format, GLenum type, const PixelLayout& layout, bool swap_bytes,
              GLsizei width, GLsizei y, bool luminance_is_red, void* data) {
    int channels[4] = {0, 0, 0, 0};
    channels_of(format, channels);
    auto* row = static_cast<std::uint8_t*>(data) + layout.first + layout.row_stride * static_cast<std::size_t>(y);
    const std::size_t pixel = static_cast<std::size_t>(layout.components * layout.component_size);
    for (GLsizei x = 0; x < width; ++x) {
        std::uint8_t* p = row + pixel * static_cast<std::size_t>(x);
        const std::uint8_t* in = rgba + 4 * static_cast<std::size_t>(x);
        for (int k = 0; k < layout.components; ++k) {
            std::uint8_t v;
            if (channels[k] == 4) {
                // Example: RGB (100, 100, 100) packs as luminance 255, since 300 is clamped, or as
                // 100 when luminance_is_red.
                v = luminance_is_red ? in[0] : static_cast<std::uint8_t>(std::min(255, in[0] + in[1] + in[2]));
            } else {
                v = in[channels[k]];
            }
            // Only each pixel's component bytes are written, so the padding between rows stays as
            // it was.
            write_component(v, type, swap_bytes, p + k * layout.component_size);
        }
    }
}

}  // namespace orvex_gl
