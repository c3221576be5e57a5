// Pixel rectangles in program memory, as the pixel-store settings lay them
// out: reading them into 8-bit RGBA and writing 8-bit RGBA into them, in
// every colour format and component type OpenGL 1.1 transfers.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

namespace orvex_gl {

struct PixelStore;

struct PixelLayout {
    int components = 0;            // per pixel
    int component_size = 0;        // bytes per component
    std::size_t row_stride = 0;    // bytes from a row to the next
    std::size_t first = 0;         // bytes before the first pixel used
    std::size_t bytes = 0;         // bytes from the start to the end of the last pixel used
};

// The layout of a width by height rectangle; GL_INVALID_ENUM for a format or
// type that OpenGL 1.1 does not transfer as colour, GL_INVALID_VALUE for
// sizes whose bytes do not fit in memory's range.
GLenum pixel_layout(GLenum format, GLenum type, GLsizei width, GLsizei height, const PixelStore& store,
                    PixelLayout& layout);

// Row `y` of a rectangle as 8-bit RGBA: missing colour components 0, a
// missing alpha 255, luminance into red, green and blue.
void unpack_row(const void* data, GLenum format, GLenum type, const PixelLayout& layout, bool swap_bytes,
                GLsizei width, GLsizei y, std::uint8_t* rgba);

// Writes 8-bit RGBA as row `y` of a rectangle. Luminance is red + green +
// blue, clamped, unless `luminance_is_red` (a texture's own luminance).
void pack_row(const std::uint8_t* rgba, GLenum format, GLenum type, const PixelLayout& layout, bool swap_bytes,
              GLsizei width, GLsizei y, bool luminance_is_red, void* data);

}  // namespace orvex_gl
