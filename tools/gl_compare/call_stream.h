// Streams of OpenGL 1.1 and GLU calls as bytes, and their replay through a
// function table: a program's calls recorded once and made again through
// the layer and through the desktop library, and call streams a fuzzer
// invents.
//
// A stream is a sequence of calls. A call is one byte, the function's
// number (its place in platform/gl/gl_functions.h, taken modulo their count),
// followed by its arguments in order, each as its parameter's type says:
// an integer or float parameter as its bytes, little-endian; a pointer as a
// 32-bit length, 0xFFFFFFFF for a null pointer, then, for a pointer the call
// reads, that many bytes. A stream that ends inside a call ends before it.
//
// Replaying, each pointer gets a buffer of its length, or of what the call
// may read or write there if that is more (the rest zero): what OpenGL reads
// for the call's arguments (three floats for glVertex3fv, the image of
// glTexImage2D under the pixel-store settings in force, ...). A call for
// which that exceeds the player's limit is skipped.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "tools/gl_compare/gl_api.h"

namespace orvex_gl_compare {

int function_count();
const char* function_name(int number);
// The number of a function by name; -1 for a name not in the list.
int function_number(std::string_view name);

// One argument of a call to write: a number (integer or real; converted to
// the parameter's type); the bytes a pointer reads (or, for a pointer the
// call writes, as many bytes as it may write); a null pointer; or a program's
// pointer as the call was made, of which the writer keeps what the call
// reads there (for a pointer the call writes, how much it may write).
struct StreamArg {
    enum class Kind { integer, real, bytes, null, pointer } kind = Kind::integer;
    long long i = 0;
    double d = 0;
    std::vector<std::uint8_t> bytes;
    const void* pointer = nullptr;
};

// The pixel-store settings of one direction, as extents are figured with.
struct PixelStoreState {
    GLint alignment = 4;
    GLint row_length = 0;
    GLint skip_rows = 0;
    GLint skip_pixels = 0;
};

// The pixel-store settings a stream has set so far, followed call by call
// (glPixelStorei and glPixelStoref with valid values).
struct PixelStores {
    PixelStoreState unpack, pack;
    void follow(GLenum pname, long long value);
};

class StreamWriter {
public:
    // Appends a call; false (and nothing appended) when the arguments do not
    // match the function's parameters in number and kind.
    bool call(int number, const std::vector<StreamArg>& args);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    PixelStores stores_;
};

// The bytes a pixel rectangle of the format and type spans under the
// settings; SIZE_MAX for sizes beyond memory, 0 for an unknown format or type.
std::size_t pixel_extent(GLenum format, GLenum type, GLsizei width, GLsizei height, const PixelStoreState& store);

class StreamPlayer {
public:
    explicit StreamPlayer(const GlApi& api, std::size_t max_pointer_bytes = std::size_t{16} << 20);

    // Makes the stream's calls; `after_each` runs after each call made, with
    // its function number. The number of calls made.
    std::size_t play(std::span<const std::uint8_t> stream, const std::function<void(int)>& after_each = {});

    // The pixel-store settings extents are figured with: the player follows
    // the stream's glPixelStorei and glPixelStoref calls itself; a caller that
    // knows the library's own settings may set them.
    PixelStores stores;
    // The size of a texture level, for glGetTexImage; by default asked of
    // the library through glGetTexLevelParameteriv.
    std::function<bool(GLint level, GLsizei& width, GLsizei& height)> level_size;

    std::size_t skipped() const { return skipped_; }

private:
    const GlApi& api_;
    std::size_t max_pointer_bytes_;
    std::size_t skipped_ = 0;
};

}  // namespace orvex_gl_compare
