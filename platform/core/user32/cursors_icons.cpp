// System cursors and icons, and cursor or icon files.
#include "platform/core/user32/cursors_icons.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/core/gdi32/dib_image.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/handle_table.h"
#include "platform/core/support/last_error.h"
#include "platform/core/support/regular_file.h"
#include "platform/little_endian.h"

namespace orvex_platform {

namespace {
HandleTable<CursorImage>& cursors() {
    static HandleTable<CursorImage> t;
    return t;
}

HCURSOR system_object(int id, bool icon) {
    static std::map<int, HCURSOR> cursor_handles, icon_handles;
    auto& handles = icon ? icon_handles : cursor_handles;
    auto it = handles.find(id);
    if (it != handles.end()) return it->second;
    auto c = std::make_unique<CursorImage>();
    c->system = true;
    c->system_id = id;
    c->icon = icon;
    c->width = c->height = 32;
    HCURSOR h = cursors().add<HCURSOR>(HandleKind::cursor, std::move(c));
    if (!h) return failed(ERROR_NOT_ENOUGH_MEMORY, HCURSOR{});
    handles.emplace(id, h);
    return h;
}

// The system's cursors and icons, under the names programs load them by.
const LPCSTR kSystemCursors[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,   IDC_CROSS,  IDC_UPARROW,  IDC_SIZE,
                                 IDC_ICON,     IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                                 IDC_NO,       IDC_HAND,     IDC_APPSTARTING, IDC_HELP};
const LPCSTR kSystemIcons[] = {IDI_APPLICATION, IDI_HAND,    IDI_QUESTION, IDI_EXCLAMATION,
                               IDI_ASTERISK,    IDI_WINLOGO, IDI_SHIELD};

// The number of a system cursor or icon of the list, 0 for a name that is none.
template <std::size_t N>
int system_number(const LPCSTR (&list)[N], LPCSTR name) {
    for (LPCSTR known : list)
        if (name == known) return static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    return 0;
}

// A system cursor or icon by its number (0: none of the system's). Only the
// system's: the program has no resources of its own.
HCURSOR load_system_object(HINSTANCE instance, int id, bool icon) {
    if (instance) return failed(ERROR_RESOURCE_DATA_NOT_FOUND, HCURSOR{});
    if (!id) return failed(ERROR_RESOURCE_TYPE_NOT_FOUND, HCURSOR{});
    return system_object(id, icon);
}

// Where the fields of a cursor or icon file lie: ICONDIR (reserved 0, type 1
// for an icon, 2 for a cursor, count), then an entry of 16 bytes for each
// image (width and height, 0 for 256; for a cursor its hot spot; the
// image's size and where it starts in the file).
namespace icon_file {
constexpr std::size_t type = 2;
constexpr std::size_t count = 4;
constexpr std::size_t entries = 6;
constexpr std::size_t entry_size = 16;
constexpr std::size_t entry_width = 0;  // bytes
constexpr std::size_t entry_height = 1;
constexpr std::size_t entry_hotspot_x = 4;
constexpr std::size_t entry_hotspot_y = 6;
constexpr std::size_t entry_bytes = 8;
constexpr std::size_t entry_offset = 12;
constexpr unsigned icon = 1;
constexpr unsigned cursor = 2;
}  // namespace icon_file

// Decodes an image entry that holds a bitmap: BITMAPINFOHEADER, colour table,
// XOR image (1, 4, 8, 24 or 32 bits), AND mask; the height counts both.
bool decode_dib_entry(const unsigned char* p, std::size_t size, CursorImage& out) {
    using namespace dib_layout;
    if (size < info_header_size || read_le32(p) != info_header_size) return false;
    std::int32_t w = static_cast<std::int32_t>(read_le32(p + info_width));
    std::int32_t h2 = static_cast<std::int32_t>(read_le32(p + info_height));
    unsigned bpp = read_le16(p + info_bit_count);
    std::uint32_t compression = read_le32(p + info_compression);
    std::uint32_t used = read_le32(p + info_colors_used);
    if (w <= 0 || w > 256 || h2 <= 0 || h2 > 512 || (h2 % 2) != 0 || compression != BI_RGB) return false;
    // Cursor and icon images come at 1, 4, 8, 24 and 32 bits: every DIB depth
    // but 16, which the reader refuses.
    if (!is_dib_depth(bpp) || bpp == 16) return false;
    int h = h2 / 2;
    std::size_t colors = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    if (colors > 256) return false;
    std::size_t table = info_header_size + colors * rgb_quad_size;
    std::size_t xor_stride = static_cast<std::size_t>(dib_stride(static_cast<std::uint64_t>(w), bpp));
    std::size_t and_stride = static_cast<std::size_t>(dib_stride(static_cast<std::uint64_t>(w), 1));
    std::size_t need = table + xor_stride * h + and_stride * h;
    if (need > size) return false;
    const unsigned char* xor_bits = p + table;
    const unsigned char* and_bits = xor_bits + xor_stride * h;
    DibImage image;
    image.width = w;
    image.height = h;
    image.bits_per_pixel = static_cast<WORD>(bpp);
    image.stride = static_cast<LONG>(xor_stride);
    for (std::size_t k = 0; k < colors; ++k) {
        const unsigned char* c = p + info_header_size + k * rgb_quad_size;
        image.colors.push_back(RGBQUAD{c[0], c[1], c[2], 0});
    }
    image.bits.assign(xor_bits, and_bits);
    out.width = w;
    out.height = h;
    out.argb.assign(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        bool unknown_index = false;
        read_dib_row(image, 0, y, w, rgb.data(), {}, &unknown_index);
        if (unknown_index) return false;  // a colour the table does not have
        const unsigned char* row = xor_bits + xor_stride * (h - 1 - y);
        const unsigned char* mask = and_bits + and_stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // 32-bit images carry their own alpha; the others are opaque
            // where the AND mask does not make them transparent.
            const std::uint32_t alpha = bpp == 32 ? row[x * 4 + 3] : 0xFF;
            const bool transparent = bpp != 32 && ((mask[x / 8] >> (7 - x % 8)) & 1);
            out.argb[static_cast<std::size_t>(y) * w + x] = transparent ? 0 : (alpha << 24) | rgb[static_cast<std::size_t>(x)];
        }
    }
    return true;
}
}  // namespace

const CursorImage* find_cursor(HCURSOR cursor) { return cursor ? cursors().find(cursor) : nullptr; }

std::size_t cursor_count() { return cursors().size(); }

bool decode_cursor_file(const std::vector<unsigned char>& bytes, CursorImage& out) {
    using namespace icon_file;
    if (bytes.size() < entries + entry_size) return false;
    const unsigned char* d = bytes.data();
    const unsigned kind = read_le16(d + type);
    const unsigned images = read_le16(d + count);
    if (read_le16(d) != 0 || (kind != icon && kind != cursor) || images == 0) return false;
    if (bytes.size() < entries + entry_size * static_cast<std::size_t>(images)) return false;
    const unsigned char* e = d + entries;  // the first image's
    std::uint32_t size = read_le32(e + entry_bytes);
    std::uint32_t offset = read_le32(e + entry_offset);
    if (offset > bytes.size() || size > bytes.size() - offset || size == 0) return false;
    out.icon = kind == icon;
    out.hotspot_x = kind == cursor ? read_le16(e + entry_hotspot_x) : 0;
    out.hotspot_y = kind == cursor ? read_le16(e + entry_hotspot_y) : 0;
    const unsigned char* img = d + offset;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(img, png, 8) == 0) {
        // A PNG entry: its size is in the directory; the image itself is
        // left to the display, which shows the default cursor for it.
        out.width = e[entry_width] ? e[entry_width] : 256;
        out.height = e[entry_height] ? e[entry_height] : 256;
        return true;
    }
    return decode_dib_entry(img, size, out);
}

}  // namespace orvex_platform

using namespace orvex_platform;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    ORVEX_API(instance, name);
    return load_system_object(instance, system_number(kSystemCursors, name), false);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    ORVEX_API(instance, name);
    return load_system_object(instance, system_number(kSystemIcons, name), true);
}

HCURSOR WINAPI LoadCursorFromFileA(LPCSTR file_name) {
    ORVEX_API(file_name);
    if (!regular_file_or_error(file_name)) return nullptr;
    std::ifstream in(file_name, std::ios::binary);
    if (!in) return nullptr;
    // Cursor files are small; anything larger is not one.
    std::vector<unsigned char> bytes;
    bytes.reserve(4096);
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buf, buf + in.gcount());
        if (bytes.size() > (1u << 22)) return nullptr;
    }
    auto c = std::make_unique<CursorImage>();
    if (!decode_cursor_file(bytes, *c)) return nullptr;
    HCURSOR h = cursors().add<HCURSOR>(HandleKind::cursor, std::move(c));
    return h ? h : failed(ERROR_NOT_ENOUGH_MEMORY, HCURSOR{});
}

BOOL WINAPI DestroyCursor(HCURSOR cursor) {
    ORVEX_API(cursor);
    const CursorImage* c = find_cursor(cursor);
    if (!c) return FALSE;
    if (!c->system) cursors().take(cursor);
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    ORVEX_API(icon);
    return DestroyCursor(icon);
}
