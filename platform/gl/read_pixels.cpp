// glReadPixels: the colour buffer read from ES 2 as 8-bit RGBA, then written
// as the program asks, under the pack settings.
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/gl.h"
#include "platform/gl/pixel_transfer.h"

namespace orvex_gl {

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
    Context* c = immediate_context();
    if (!c) return;
    // Depth, stencil and colour indices cannot be read back from ES 2.
    if (format == GL_DEPTH_COMPONENT || format == GL_STENCIL_INDEX || format == GL_COLOR_INDEX)
        return c->raise(GL_INVALID_OPERATION);
    PixelLayout layout;
    if (const GLenum e = pixel_layout(format, type, width, height, c->pack, layout)) return c->raise(e);
    if (width == 0 || height == 0) return;
    if (!pixels) return c->raise(GL_INVALID_VALUE);
    flush_batch(*c);
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    if (format == GL_RGBA && type == GL_UNSIGNED_BYTE && layout.first == 0 && layout.row_stride == row_bytes) {
        es2.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    std::vector<std::uint8_t> rgba;
    try {
        rgba.resize(row_bytes * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return c->raise(GL_OUT_OF_MEMORY);
    }
    es2.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (GLsizei row = 0; row < height; ++row)
        pack_row(&rgba[row_bytes * static_cast<std::size_t>(row)], format, type, layout, c->pack.swap_bytes, width, row,
                 false, pixels);
}

}  // namespace orvex_gl
