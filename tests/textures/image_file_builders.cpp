/*
 * Builds BMP and TGA files in memory byte by byte, and gives each test a temporary directory to
 * write them into. make_bmp copies every header field, mask, colour-table entry and pixel byte
 * from a BmpLayout without checking any of them, so tests can build damaged files on purpose.
 * make_truecolor_bmp and make_tga hand the header work to the image-writer tools. ScratchDir names
 * a directory under the system temp path after the process id and a counter, creates it on
 * construction, and removes it with its contents on destruction. write and read_file move whole
 * files between disk and Bytes.
 */
#include "tests/textures/image_file_builders.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/image_writers/bmp_writer.h"
#include "tools/image_writers/tga_writer.h"

namespace orvex_test {

Bytes make_bmp(const BmpLayout& s) {
    // A header size of 12 selects the core header, which has 16-bit width and height, no
    // compression fields, and three-byte colour-table entries.
    const bool core = s.header_size == 12;
    Bytes info;
    if (core) {
        append_le32(info, 12);
        append_le16(info, static_cast<unsigned>(s.width));
        append_le16(info, static_cast<unsigned>(s.height));
        append_le16(info, s.planes);
        append_le16(info, s.bpp);
    } else {
        append_le32(info, s.header_size);
        append_le32(info, static_cast<std::uint32_t>(s.width));
        append_le32(info, static_cast<std::uint32_t>(s.height));
        append_le16(info, s.planes);
        append_le16(info, s.bpp);
        append_le32(info, s.compression);
        append_le32(info, s.size_image);
        // These are the horizontal and vertical resolution fields, in pixels per metre.
        append_le32(info, 2835);
        append_le32(info, 2835);
        append_le32(info, s.colors_used);
        append_le32(info, 0);
        // Masks inside the larger headers; the rest of those headers is zero.
        if (s.header_size > 40) {
            // Headers larger than 40 bytes hold the three masks at offset 40. Masks that are not
            // given are written as zero.
            for (std::size_t k = 0; k < 3; ++k) append_le32(info, k < s.masks.size() ? s.masks[k] : 0);
        }
        // This pads the header with zeros up to header_size. For example, a 64-byte header gets 40
        // field bytes, 12 mask bytes and 12 zeros. A size under 40 that is not 12 cuts the fields
        // short instead.
        info.resize(s.header_size, 0);
    }
    Bytes after_header;
    // With a 40-byte header, every given mask goes between the header and the colour table, not
    // just three.
    if (!core && s.header_size == 40) {
        for (std::uint32_t m : s.masks) append_le32(after_header, m);
    }
    // Colour-table entries are written as blue, green, red. A zero fourth byte follows unless the
    // header is a core header.
    for (std::uint32_t c : s.palette) {
        after_header.push_back(static_cast<std::uint8_t>(c));
        after_header.push_back(static_cast<std::uint8_t>(c >> 8));
        after_header.push_back(static_cast<std::uint8_t>(c >> 16));
        if (!core) after_header.push_back(0);
    }
    // The pixel offset is the 14-byte file header plus everything before the pixels. For a 24-bit
    // file with a 40-byte header and no colour table, that is 14 + 40 = 54.
    const std::size_t off = 14 + info.size() + after_header.size();
    Bytes f;
    f.push_back('B');
    f.push_back('M');
    // The size field always counts from the computed offset, even when off_bits overrides the
    // stored one.
    append_le32(f, static_cast<std::uint32_t>(off + s.pixels.size()));
    append_le16(f, 0);
    append_le16(f, 0);
    // A non-negative off_bits is stored as given, even when it points inside the headers or past
    // the end.
    append_le32(f, static_cast<std::uint32_t>(s.off_bits < 0 ? off : static_cast<std::size_t>(s.off_bits)));
    f.insert(f.end(), info.begin(), info.end());
    f.insert(f.end(), after_header.begin(), after_header.end());
    f.insert(f.end(), s.pixels.begin(), s.pixels.end());
    return f;
}

Bytes make_truecolor_bmp(int width, int height, int bpp, const std::vector<std::uint32_t>& argb) {
    orvex_image_writers::BmpPicture p;
    p.width = width;
    p.height = height;
    p.bits = bpp;
    // The lambda holds argb and width by reference, which works because bmp_bytes calls it before
    // this function returns. Pixel (x, y) is read from row y counted from the top.
    p.pixel = [&](int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; };
    return orvex_image_writers::bmp_bytes(p);
}

Bytes make_tga(std::uint8_t type, unsigned width, unsigned height, std::uint8_t bpp, const Bytes& body,
               std::uint8_t descriptor) {
    Bytes f = orvex_image_writers::tga_header(type, width, height, bpp, descriptor);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

ScratchDir::ScratchDir() {
    // The counter keeps every ScratchDir in this process distinct, and the pid keeps separate test
    // processes apart.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("orvex-textures-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // This clears a directory left under the same name by an earlier process that had the same
    // pid.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string ScratchDir::path(const std::string& name) const { return (root_ / name).string(); }

std::string ScratchDir::write(const std::string& name, const Bytes& bytes) const {
    std::string p = path(name);
    // Creating the parent lets names with subdirectories be written.
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so both a failed open and a failed write throw
    // with the path.
    if (!out) throw std::runtime_error("cannot write " + p);
    return p;
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result rather than an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orvex_test
