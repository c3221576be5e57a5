// DIB sections: bitmaps whose pixels the program reads and writes directly.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/core/gdi32/memory_dc.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/little_endian.h"
#include "platform/platform_control.h"

namespace orvex_platform {

}  // namespace orvex_platform

using namespace orvex_platform;

// Validates the header, builds a zero-filled Bitmap and registers it as a GDI object; on success
// *bits gets the start of its pixel bytes.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) {
    ORVEX_API(dc, info, usage, bits, section, offset);
    // Cleared first so that every failure leaves it null.
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    if (failure_injected(Failure::create_dib_section)) return failed(ERROR_NOT_ENOUGH_MEMORY, HBITMAP{});
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The 40-byte header and its longer successors; file mappings are not offered.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 124 || section) return nullptr;
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
    // The most negative height is refused because its negation does not fit a LONG.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1 || !is_dib_depth(h.biBitCount))
        return nullptr;
    const bool bitfields = h.biCompression == BI_BITFIELDS;
    // Only BI_RGB, or BI_BITFIELDS at 16 or 32 bits, is accepted.
    if (h.biCompression != BI_RGB && !(bitfields && (h.biBitCount == 16 || h.biBitCount == 32))) return nullptr;

    const std::uint64_t width = static_cast<std::uint64_t>(h.biWidth);
    const std::uint64_t height = static_cast<std::uint64_t>(h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight)
                                                                           : h.biHeight);
    const std::uint64_t stride = dib_stride(width, h.biBitCount);  // no overflow: width < 2^31, depth <= 32
    // Both factors are bounded (stride by the cap, height below 2^31), so the product cannot
    // overflow 64 bits.
    if (stride > max_dib_bytes || stride * height > max_dib_bytes) return nullptr;

    auto b = std::make_unique<Bitmap>();
    b->width = h.biWidth;
    b->height = static_cast<LONG>(height);
    b->bits_per_pixel = h.biBitCount;
    b->stride = static_cast<LONG>(stride);
    b->top_down = h.biHeight < 0;
    b->compression = bitfields ? BI_BITFIELDS : BI_RGB;
    const auto* after_header = reinterpret_cast<const unsigned char*>(info) + h.biSize;
    if (bitfields) {
        // With the 40-byte header the three masks follow it; the longer
        // headers hold them at the same place, inside the header.
        const auto* m = reinterpret_cast<const unsigned char*>(info) + sizeof(BITMAPINFOHEADER);
        for (int i = 0; i < 3; ++i) b->masks[i] = read_le32(m + 4 * i);
        // All-zero masks are refused.
        if (b->masks[0] == 0 && b->masks[1] == 0 && b->masks[2] == 0) return nullptr;
    }
    if (h.biBitCount <= 8) {
        const DWORD full = DWORD{1} << h.biBitCount;
        // Zero or too many entries means the full table, as in the BMP decoder.
        const DWORD n = (h.biClrUsed == 0 || h.biClrUsed > full) ? full : h.biClrUsed;
        b->colors.resize(n);
        // DIB_RGB_COLORS copies n RGBQUADs straight after the header and clears their reserved
        // bytes.
        if (usage == DIB_RGB_COLORS) {
            std::memcpy(b->colors.data(), after_header, n * sizeof(RGBQUAD));
            for (RGBQUAD& c : b->colors) c.rgbReserved = 0;
        } else {
            // Indices into the palette selected into the context.
            DeviceContext* d = find_dc(dc);
            if (!d) return nullptr;
            const Palette* pal = selected_palette(*d);
            for (DWORD i = 0; i < n; ++i) {
                const WORD index = read_le16(after_header + 2 * i);
                PALETTEENTRY e = (pal && index < pal->entries.size()) ? pal->entries[index] : PALETTEENTRY{};
                b->colors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
            }
        }
    }
    b->bits.assign(static_cast<std::size_t>(stride * height), 0);
    // Taken before the move; moving the unique_ptr does not move the Bitmap, so the pointer still
    // addresses its bytes.
    BYTE* pixels = b->bits.data();
    HBITMAP handle = static_cast<HBITMAP>(add_gdi_object(std::move(b)));
    // *bits is set only when registration produced a handle.
    if (bits && handle) *bits = pixels;
    return handle;
}

// Copies entries of the colour table of the bitmap selected into a memory context, from start on,
// clamped to the table's end, and returns how many it copied; stock bitmaps, depths above 8 and a
// start past the table give 0.
UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    ORVEX_API(dc, start, count, colors);
    DeviceContext* d = find_dc(dc);
    if (!d || !d->memory || !colors) return 0;
    const Bitmap* b = find_gdi<Bitmap>(d->bitmap, GdiKind::bitmap);
    if (!b || b->stock || b->bits_per_pixel > 8) return 0;
    if (start >= b->colors.size()) return 0;
    const std::size_t n = std::min<std::size_t>(count, b->colors.size() - start);
    std::memcpy(colors, b->colors.data() + start, n * sizeof(RGBQUAD));
    return static_cast<UINT>(n);
}
