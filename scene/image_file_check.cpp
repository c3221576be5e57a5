/*
 * Checks whether each image file could be loaded, and if not, why, by reading its headers the way
 * the BMP and TGA loaders do. `open` does the shared work: it rejects directories and non-regular
 * files, opens the file, records its size and reads its first bytes into a caller's buffer.
 * `bmp_file_problem` and `tga_file_problem` then test those bytes in a fixed order and return the
 * first reason they find. For run-length TGA data, `run_length_problem` keeps reading from where
 * `open` left the file, at byte 18. An empty string means the file passed every check.
 */
#include "scene/image_file_check.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/little_endian.h"

namespace grass {

namespace {

using orvex_platform::read_le16;
using orvex_platform::read_le32;
using orvex_platform::read_le32_signed;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A file opened for reading, its size and its first bytes; or why it
// cannot be read.
struct Opened {
    // Stays null whenever `problem` is set, so callers test `file` alone to tell success from
    // failure.
    File file{nullptr, &std::fclose};
    // Stays 0 when the size cannot be read, so the later size checks treat the file as empty.
    std::uint64_t size = 0;
    // Can be less than the count asked for on a short file, so callers check it before they read
    // any header field.
    std::size_t got = 0;  // how many of the first bytes asked for arrived
    std::string problem;
};

// Fills `head` with up to `count` bytes and leaves the file positioned just after them, which
// `run_length_problem` relies on.
Opened open(const std::filesystem::path& path, std::uint8_t* head, std::size_t count) {
    Opened o;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        o.problem = "it is a directory";
        return o;
    }
    // If `status` failed, this test is skipped and `fopen` reports the reason instead.
    // `is_directory` on a failed status is false, so the check above does not need the same guard.
    if (!error && !std::filesystem::is_regular_file(status)) {
        o.problem = "it is not a regular file";
        return o;
    }
    // Cleared so that a stale errno from an earlier call is not reported as the reason `fopen`
    // failed.
    errno = 0;
    o.file.reset(std::fopen(path.string().c_str(), "rb"));
    if (!o.file) {
        o.problem = std::string("it cannot be opened: ") + (errno ? std::strerror(errno) : "unknown error");
        return o;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    o.size = error ? 0 : static_cast<std::uint64_t>(size);
    o.got = std::fread(head, 1, count, o.file.get());
    return o;
}

std::string number(std::uint64_t v) { return std::to_string(v); }

std::string depth_problem(unsigned depth) {
    return "a depth of " + number(depth) + " bits per pixel (the loader takes 24 and 32)";
}

// ---- BMP ------------------------------------------------------------------

// The loader uploads a bitmap of 24 or 32 bits whose headers the probe
// reads (GETBMPDEPTH) and that the platform loads as a DIB section of the
// same depth (LoadImageA): the conditions below are the decoder's for those
// depths.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 28;           // the decoder's cap
constexpr std::uint64_t kMaxFileBytes = kMaxPixelBytes + (std::uint64_t{1} << 16);  // LoadImageA reads no more
// These are the BMP compression codes: 0 for plain RGB and 3 for BITFIELDS.
constexpr std::uint32_t kRgb = 0, kBitfields = 3;

const char* compression_name(std::uint32_t c) {
    switch (c) {
        case 1: return "RLE8";
        case 2: return "RLE4";
        case 3: return "BITFIELDS";
        case 4: return "JPEG";
        case 5: return "PNG";
        default: return "unknown";
    }
}

// These are the BMP info-header sizes that carry the 32-bit width and height at bytes 18 and 22. A
// 12-byte core header is rejected before this check.
bool known_info_header(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

std::string bmp_file_problem(const std::filesystem::path& file) {
    std::uint8_t h[66] = {};
    const Opened o = open(file, h, sizeof h);
    if (!o.file) return o.problem;
    // The checks run in a fixed order: signature, then the 54 bytes of the file header (14) plus a
    // 40-byte info header. The first failing check gives the reason.
    if (o.got < 2 || h[0] != 'B' || h[1] != 'M') return "not a BMP file (it does not begin with \"BM\")";
    if (o.got < 54) return "truncated: it ends inside its headers (" + number(o.got) + " of 54 bytes)";
    const std::uint32_t header_size = read_le32(h + 14);
    // This is tested before the depth at byte 28 is read, so a core-header file gets this reason
    // rather than a depth one.
    if (header_size == 12) return "an old BMP core header, which the loader does not take";
    const unsigned depth = read_le16(h + 28);
    if (depth != 24 && depth != 32) return depth_problem(depth);
    if (!known_info_header(header_size))
        return "a BMP header of " + number(header_size) + " bytes, which is none known";
    const std::int32_t width = read_le32_signed(h + 18), height = read_le32_signed(h + 22);
    const unsigned planes = read_le16(h + 26);
    if (planes != 1) return number(planes) + " planes (a BMP file has 1)";
    if (width <= 0 || height == 0)
        return "a width of " + std::to_string(width) + " and a height of " + std::to_string(height) + " pixels";
    const std::uint32_t compression = read_le32(h + 30);
    if (compression != kRgb && !(compression == kBitfields && depth == 32))
        return "compression " + number(compression) + " (" + compression_name(compression) + ") at " + number(depth) +
               " bits per pixel, which the loader does not take";
    if (o.size > kMaxFileBytes) return "too large: " + number(o.size) + " bytes";
    // With BITFIELDS the colour masks follow a 40-byte header.
    std::uint64_t headers_end = 14 + std::uint64_t{header_size};
    // Larger headers hold the masks inside themselves, so only a 40-byte header needs the extra 12
    // bytes (three 4-byte masks).
    if (compression == kBitfields && header_size == 40) {
        if (o.size < headers_end + 12) return "truncated: it ends inside its colour masks";
        headers_end += 12;
    }
    const std::uint32_t offset = read_le32(h + 10);
    // An offset of 0 is taken to mean the pixels start right after the headers and any masks.
    const std::uint64_t pixels = offset == 0 ? headers_end : offset;
    if (pixels < 14 + std::uint64_t{header_size})
        return "its pixels would start at byte " + number(pixels) + ", inside its headers";
    // A negative height marks a top-down bitmap. The value is negated in 64 bits, so a height of
    // INT32_MIN gives 2147483648 rows instead of overflowing.
    const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
    // Each row is padded to a multiple of 4 bytes. For example, width 3 at 24 bits gives (72 + 31)
    // / 32 * 4 = 12 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    // Comparing `rows` with the cap divided by `stride` keeps `stride * rows` within the cap, so
    // the product below cannot overflow.
    if (stride > kMaxPixelBytes || rows > kMaxPixelBytes / stride)
        return "too large: " + std::to_string(width) + " by " + number(rows) + " pixels";
    // The `pixels > size` test comes first so that `size - pixels` cannot wrap around.
    if (pixels > o.size || o.size - pixels < stride * rows)
        return "truncated: its pixels need " + number(stride * rows) + " bytes from byte " + number(pixels) +
               ", and the file has " + number(o.size) + " bytes";
    return {};
}

namespace {

// ---- TGA ------------------------------------------------------------------

// The reader takes uncompressed (2) and run-length (10) true-colour files
// without an image ID, colour map or origin, of 24 or 32 bits.
constexpr std::uint64_t kMaxImageBytes = (std::uint64_t{1} << 31) - 1;

// Walks the run-length packets from byte 18 (where `f` stands) as the
// reader does; empty when they make exactly `count` pixels.
std::string run_length_problem(std::FILE* f, std::uint64_t size, std::uint64_t count, unsigned bpp) {
    // `pos` counts the bytes consumed, starting after the 18-byte header. It bounds each read by
    // the file size before `fread` is called.
    const std::string truncated = "truncated: its run-length data ends after ";
    std::uint64_t pos = 18, done = 0;
    std::uint8_t skipped[129 * 4];
    while (done < count) {
        const int head = std::fgetc(f);
        if (head == EOF) return truncated + number(done) + " of " + number(count) + " pixels";
        ++pos;
        // The low 7 bits give 1 to 128 pixels. For example, a head of 0x83 is a run of 4 pixels
        // with one stored pixel.
        const std::uint64_t n = static_cast<std::uint64_t>(head & 0x7F) + 1;
        // A run stores one pixel; a raw packet its pixels, read up to the
        // first one past the image.
        const std::uint64_t stored = head >= 0x80 ? 1 : (n <= count - done ? n : count - done + 1);
        // If the remaining image needs 2 pixels and a raw packet holds 5, `stored` is 3 and the
        // read asks for 9 bytes at 24 bits.
        const std::size_t bytes = static_cast<std::size_t>(stored * bpp);
        if (size - pos < bytes || std::fread(skipped, 1, bytes, f) != bytes)
            return truncated + number(done) + " of " + number(count) + " pixels";
        // This comes after the read, so a file that ends inside an oversized packet is reported as
        // truncated rather than as overrunning.
        if (n > count - done) return "its run-length data goes past the image's " + number(count) + " pixels";
        pos += bytes;
        done += n;
    }
    return {};
}

}  // namespace

std::string tga_file_problem(const std::filesystem::path& file) {
    std::uint8_t h[18] = {};
    const Opened o = open(file, h, sizeof h);
    if (!o.file) return o.problem;
    // The first 12 bytes hold the type and every field that must be zero, so they are checked
    // before the image description.
    if (o.got < 12) return "truncated: it ends inside its 12-byte header (" + number(o.got) + " bytes)";
    const unsigned type = h[2];
    if (type != 2 && type != 10)
        return "image type " + number(type) +
               " (the loader takes true-colour images, uncompressed or run-length: types 2 and 10)";
    // Bytes 0 and 1 give the ID length and colour-map type, 3 to 7 the colour-map spec, and 8 to
    // 11 the origin. All must be zero; only the type byte at 2 may differ.
    for (int i = 0; i < 12; ++i)
        if (i != 2 && h[i] != 0) return "an image ID, a colour map or an origin, which the loader does not take";
    if (o.got < 18) return "truncated: it ends inside its image description (" + number(o.got) + " of 18 bytes)";
    // The descriptor byte at 17 is not examined.
    const unsigned width = read_le16(h + 12), height = read_le16(h + 14), depth = h[16];
    if (width == 0 || height == 0)
        return "a width of " + number(width) + " and a height of " + number(height) + " pixels";
    if (depth != 24 && depth != 32) return depth_problem(depth);
    // A width and height of at most 65535 each, times 4 bytes, fits in 64 bits, so `bytes` cannot
    // overflow before the cap is tested.
    const std::uint64_t count = std::uint64_t{width} * height, bytes = count * (depth / 8);
    if (bytes > kMaxImageBytes) return "too large: " + number(width) + " by " + number(height) + " pixels";
    // `open` read exactly 18 bytes here, so the file already stands at the first packet.
    if (type == 10) return run_length_problem(o.file.get(), o.size, count, depth / 8);
    if (o.size - 18 < bytes)
        return "truncated: its pixels need " + number(bytes) + " bytes after its header, and the file has " +
               number(o.size - 18);
    return {};
}

}  // namespace grass
