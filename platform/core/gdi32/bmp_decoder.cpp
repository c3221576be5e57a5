/*
 * Decodes a BMP file held in a byte buffer into a DibImage. decode_bmp checks the signature,
 * header size, dimensions and depth/compression pair. It then finds the colour masks, colour table
 * and pixel offset, and checks each against the buffer size before reading it. It checks the pixel
 * memory against the cap, allocates a zero-filled bottom-up image, and either copies uncompressed
 * rows or hands run-length data to decode_rle. bmp_result_name turns each result into its
 * enumerator's name for messages and logs.
 */
#include "platform/core/gdi32/bmp_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace orvex_platform {

namespace {

using namespace dib_layout;

// Compression codes of BMP files that embed a JPEG or PNG stream; such files are refused as
// unsupported.
constexpr DWORD bi_jpeg = 4, bi_png = 5;

// BITMAPINFOHEADER, BITMAPV2INFOHEADER, BITMAPV3INFOHEADER, BITMAPV4HEADER, BITMAPV5HEADER.
bool known_info_header(std::uint32_t size) {
    // info_header_size is 40, so the sizes accepted here are 40, 52, 56, 108 and 124; the 12-byte
    // core header is tested separately by the caller.
    return size == info_header_size || size == 52 || size == 56 || size == 108 || size == 124;
}

// Core headers have no compression field, so only their depth is checked. For info headers each
// compression allows one set of depths, and any other compression code fails.
bool valid_pair(WORD bpp, DWORD compression, bool core) {
    if (core) return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24;
    switch (compression) {
        case BI_RGB: return is_dib_depth(bpp);
        case BI_RLE8: return bpp == 8;
        case BI_RLE4: return bpp == 4;
        case BI_BITFIELDS: return bpp == 16 || bpp == 32;
        default: return false;
    }
}

// Run-length decoding into a zero-filled bottom-up image. The stream ends at
// its end-of-bitmap mark, at the end of the data between two packets, or when
// a delta moves past the last row; runs and literal groups that pass the end
// of a row are clipped there, as GDI does. A packet whose bytes are missing is
// an error.
BmpResult decode_rle(const std::uint8_t* p, std::size_t n, bool four_bit, DibImage& img) {
    // Held as 64-bit signed values so that x + count and the comparisons with width and height
    // cannot wrap.
    const std::int64_t width = img.width, height = img.height;
    std::int64_t x = 0, y = 0;
    std::size_t i = 0;
    // Writes one colour index, dropping pixels beyond the row or below the last row. At 4 bits an
    // even column fills the high nibble and an odd one the low nibble, keeping the other; column 3
    // lands in the low nibble of byte 1.
    auto put = [&](std::int64_t px, unsigned index) {
        if (px < 0 || px >= width || y >= height) return;
        BYTE* row = img.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.stride);
        if (!four_bit) {
            row[px] = static_cast<BYTE>(index);
        } else {
            BYTE& b = row[px / 2];
            b = (px % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | ((index & 0x0F) << 4))
                              : static_cast<BYTE>((b & 0xF0) | (index & 0x0F));
        }
    };
    // Ends when the data runs out or every row has been filled.
    while (i < n && y < height) {
        // Each packet is two bytes, so a lone trailing byte is an error.
        if (n - i < 2) return BmpResult::bad_rle;
        unsigned count = p[i], value = p[i + 1];
        i += 2;
        // An encoded run of count pixels. At 4 bits the two nibbles of value alternate: count 5
        // with value 0x12 writes indices 1, 2, 1, 2, 1.
        if (count > 0) {
            for (unsigned k = 0; k < count && x + k < width; ++k) {
                put(x + k, four_bit ? ((k % 2 == 0) ? (value >> 4) : (value & 0x0F)) : value);
            }
            // x moves by the whole count even when the run was clipped, so later pixels of this
            // row fall outside and are dropped until an end of line.
            x += count;
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return BmpResult::ok;
            // A delta moves right and down by two unsigned bytes; a y past the last row stops the
            // loop at its next test.
            case 2:  // delta
                if (n - i < 2) return BmpResult::bad_rle;
                x += p[i];
                y += p[i + 1];
                i += 2;
                break;
            default: {  // a literal group of `value` pixels, padded to a whole 16-bit word
                // Pixel bytes of the group: 5 pixels at 4 bits need 3 bytes, padded to 4; 3 pixels
                // at 8 bits need 3, padded to 4.
                std::size_t bytes = four_bit ? (value + 1) / 2 : value;
                std::size_t padded = bytes + (bytes % 2);
                // Only the unpadded bytes must be present; padding missing at the very end is
                // tolerated by the skip below.
                if (n - i < bytes) return BmpResult::bad_rle;
                for (unsigned k = 0; k < value && x + k < width; ++k) {
                    unsigned index = four_bit ? ((k % 2 == 0) ? (p[i + k / 2] >> 4) : (p[i + k / 2] & 0x0F)) : p[i + k];
                    put(x + k, index);
                }
                x += value;
                // Skips the group and its padding without moving past the data's end.
                i += std::min(padded, n - i);
                break;
            }
        }
    }
    // Running out of data or rows without an end-of-bitmap mark still counts as success.
    return BmpResult::ok;
}

}  // namespace

const char* bmp_result_name(BmpResult result) {
    switch (result) {
        case BmpResult::ok: return "ok";
        case BmpResult::not_a_bitmap: return "not_a_bitmap";
        case BmpResult::truncated: return "truncated";
        case BmpResult::bad_header: return "bad_header";
        case BmpResult::unsupported: return "unsupported";
        case BmpResult::too_large: return "too_large";
        case BmpResult::bad_rle: return "bad_rle";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

BmpResult decode_bmp(const std::uint8_t* data, std::size_t size, DibImage& out, std::size_t max_bytes) {
    // Reset first so that every early return leaves out empty.
    out = DibImage{};
    // Fewer than 2 bytes is truncated; two bytes other than "BM" is not_a_bitmap.
    if (size < 2 || data[0] != 'B' || data[1] != 'M') return size < 2 ? BmpResult::truncated : BmpResult::not_a_bitmap;
    // The file header plus the 4-byte size field that starts every header must be present before
    // the header size is read.
    if (size < file_header_size + header_size_field) return BmpResult::truncated;
    const std::uint32_t off_bits = read_le32(data + file_offset_bits);
    const std::uint32_t header_size = read_le32(data + file_header_size);
    const bool core = header_size == core_header_size;
    if (!core && !known_info_header(header_size)) return BmpResult::bad_header;
    // Cannot wrap: size is at least 18 here. The whole declared header must fit in the file.
    if (size - file_header_size < header_size) return BmpResult::truncated;
    const std::uint8_t* h = data + file_header_size;

    std::int64_t width, height;
    WORD planes, bpp;
    DWORD compression = BI_RGB, colors_used = 0;
    if (core) {
        // Core dimensions are unsigned 16-bit values, so a core image is never top-down.
        width = read_le16(h + core_width);
        height = read_le16(h + core_height);
        planes = read_le16(h + core_planes);
        bpp = read_le16(h + core_bit_count);
    } else {
        // Info dimensions are signed; a negative height marks a top-down image.
        width = read_le32_signed(h + info_width);
        height = read_le32_signed(h + info_height);
        planes = read_le16(h + info_planes);
        bpp = read_le16(h + info_bit_count);
        compression = read_le32(h + info_compression);
        colors_used = read_le32(h + info_colors_used);
    }
    if (planes != 1 || width <= 0 || height == 0) return BmpResult::bad_header;
    if (compression == bi_jpeg || compression == bi_png || !valid_pair(bpp, compression, core)) {
        return BmpResult::unsupported;
    }
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    const bool top_down = height < 0;
    if (top_down && rle) return BmpResult::bad_header;  // run-length images are always bottom-up
    // Row count as a positive number; the 64-bit type keeps the negation of the most negative
    // 32-bit height in range.
    const std::int64_t rows = top_down ? -height : height;

    // Colour masks: inside headers of 52 bytes and more, else right after the header.
    std::size_t table_start = file_header_size + header_size;
    DWORD masks[3]{};
    if (compression == BI_BITFIELDS) {
        const std::uint8_t* m = h + info_masks;
        // With a 40-byte header the masks follow it and the colour table moves past them. Headers
        // of 52 bytes or more hold them at offset 40, within the bytes already checked.
        if (header_size == info_header_size) {
            if (size - table_start < 3 * mask_size) return BmpResult::truncated;
            m = data + table_start;
            table_start += 3 * mask_size;
        }
        for (std::size_t i = 0; i < 3; ++i) masks[i] = read_le32(m + i * mask_size);
    }

    // Colour table: biClrUsed entries (at most 2^bpp), or 2^bpp when it is 0.
    std::size_t entries = 0;
    const std::size_t entry_size = core ? rgb_triple_size : rgb_quad_size;
    if (bpp <= 8) {
        std::size_t full = std::size_t{1} << bpp;
        // Zero or too many entries means the full table: 4 bits with 20 used gives 16. Depths
        // above 8 have no table, so table_end is table_start.
        entries = (colors_used == 0 || colors_used > full) ? full : colors_used;
        // Compares by division so a huge entry count cannot overflow the product.
        if ((size - table_start) / entry_size < entries) return BmpResult::truncated;
    }
    const std::size_t table_end = table_start + entries * entry_size;
    // The pixels start at bfOffBits; a zero offset means right after the table.
    std::size_t pixels = off_bits == 0 ? table_end : off_bits;
    // A pixel offset inside the headers is refused.
    if (pixels < file_header_size + header_size) return BmpResult::bad_header;
    if (pixels > size) return BmpResult::truncated;

    // Size of the pixel memory, checked against the cap before anything is allocated.
    const std::uint64_t stride = dib_stride(static_cast<std::uint64_t>(width), bpp);
    // Tests rows against max_bytes / stride so that stride * rows is never formed unless it fits
    // the cap.
    if (stride > max_bytes || static_cast<std::uint64_t>(rows) > max_bytes / stride) return BmpResult::too_large;
    const std::size_t total = static_cast<std::size_t>(stride * static_cast<std::uint64_t>(rows));
    // Uncompressed files must hold every row; run-length data is checked packet by packet instead.
    if (!rle && size - pixels < total) return BmpResult::truncated;

    DibImage img;
    img.width = static_cast<LONG>(width);
    img.height = static_cast<LONG>(rows);
    img.bits_per_pixel = bpp;
    img.stride = static_cast<LONG>(stride);
    // Run-length images come out uncompressed.
    img.compression = compression == BI_BITFIELDS ? BI_BITFIELDS : BI_RGB;
    std::memcpy(img.masks, masks, sizeof masks);
    img.colors.resize(entries);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::uint8_t* c = data + table_start + k * entry_size;
        // Both entry sizes start with blue, green, red, matching RGBQUAD's field order; the
        // reserved byte is set to 0.
        img.colors[k] = RGBQUAD{c[0], c[1], c[2], 0};
    }
    // Zero-filled, so pixels a run-length stream skips keep colour index 0.
    img.bits.assign(total, 0);

    if (rle) {
        std::size_t available = size - pixels;
        const DWORD size_image = read_le32(h + info_size_image);
        // A non-zero biSizeImage smaller than the remaining bytes limits the run-length data. The
        // field is read only here, where the header is at least 40 bytes.
        if (size_image != 0 && size_image < available) available = size_image;
        BmpResult r = decode_rle(data + pixels, available, compression == BI_RLE4, img);
        if (r != BmpResult::ok) return r;
    } else {
        for (std::int64_t r = 0; r < rows; ++r) {
            // The image is stored bottom-up, so with 3 rows output row 0 (bottom) comes from the
            // file's last row (2) of a top-down file; top_down stays false.
            std::int64_t src_row = top_down ? rows - 1 - r : r;
            std::memcpy(img.bits.data() + static_cast<std::size_t>(r) * stride,
                        data + pixels + static_cast<std::size_t>(src_row) * stride, stride);
        }
    }
    // out is filled only on success.
    out = std::move(img);
    return BmpResult::ok;
}

}  // namespace orvex_platform
