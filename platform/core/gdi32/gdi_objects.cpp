/*
 * Keeps every GDI object of the core in one handle table, made on first use, and builds the stock
 * objects (brushes, a 1 by 1 monochrome bitmap, the default palette) before any other object gets
 * a handle. add_gdi_object, find_gdi_object and remove_gdi_object are the only ways into the
 * table; removal also releases the bitmap and palette a deleted context held. The Win32 entry
 * points GetStockObject, GetSysColorBrush, DeleteObject and GetObjectA sit on top. They answer
 * stock handles from the same StockObjects instance, refuse to delete objects still in use, and
 * describe bitmaps and palettes to callers.
 */
#include "platform/core/gdi32/gdi_objects.h"

#include <cstring>

#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/handle_table.h"
#include "platform/core/support/last_error.h"
#include "platform/platform_control.h"

namespace orvex_platform {

namespace {
// One table for all kinds, built on first call, so every handle of this file and of the other GDI
// files comes from it.
HandleTable<GdiObject>& table() {
    static HandleTable<GdiObject> t;
    return t;
}

// Each kind of GDI object has handles of its own kind, so a handle of one
// kind never names an object of another.
HandleKind handle_kind(GdiKind kind) {
    switch (kind) {
        case GdiKind::device_context: return HandleKind::device_context;
        case GdiKind::brush: return HandleKind::brush;
        case GdiKind::bitmap: return HandleKind::bitmap;
        case GdiKind::palette: return HandleKind::palette;
        case GdiKind::region: return HandleKind::region;
    }
    // Reached only for a value outside the enumeration; such an object gets region handles.
    return HandleKind::region;
}

// The flag is set before the add, so add_gdi_object does not call stock() again while StockObjects
// is still being built inside it.
HGDIOBJ make_stock(std::unique_ptr<GdiObject> o) {
    o->stock = true;
    return add_gdi_object(std::move(o));
}

HGDIOBJ stock_brush(COLORREF color, bool hollow) {
    auto b = std::make_unique<Brush>();
    b->color = color;
    b->hollow = hollow;
    return make_stock(std::move(b));
}

// Members are built in declaration order on the first stock() call, so the stock objects take the
// first handles of the table.
struct StockObjects {
    HGDIOBJ white = stock_brush(RGB(255, 255, 255), false);
    HGDIOBJ black = stock_brush(RGB(0, 0, 0), false);
    HGDIOBJ null_brush = stock_brush(0, true);
    HGDIOBJ btnface = stock_brush(RGB(status_bar_look::face >> 16, (status_bar_look::face >> 8) & 0xFF,
                                      status_bar_look::face & 0xFF),
                                  false);
    // A separate brush from white, so COLOR_WINDOW and WHITE_BRUSH answer different handles of the
    // same colour.
    HGDIOBJ window = stock_brush(RGB(255, 255, 255), false);
    HGDIOBJ mono_bitmap = [] {
        auto b = std::make_unique<Bitmap>();
        b->width = 1;
        b->height = 1;
        b->bits_per_pixel = 1;
        // One 1-bit pixel still needs a row of 4 bytes, since DIB rows are padded to a multiple of
        // 4 bytes.
        b->stride = 4;
        b->bits.assign(4, 0);
        b->colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        return make_stock(std::move(b));
    }();
    HGDIOBJ default_palette = [] {
        auto p = std::make_unique<Palette>();
        // The 20 static colours of the system palette.
        const BYTE c[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                               {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                               {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                               {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (auto& e : c) p->entries.push_back(PALETTEENTRY{e[0], e[1], e[2], 0});
        return make_stock(std::move(p));
    }();
};

StockObjects& stock() {
    static StockObjects s;
    return s;
}
}  // namespace

HGDIOBJ add_gdi_object(std::unique_ptr<GdiObject> object) {
    // The stock objects come first: a table filled before they are made
    // would leave them without handles.
    if (!object->stock) stock();
    const HandleKind kind = handle_kind(object->kind);
    HGDIOBJ handle = table().add<HGDIOBJ>(kind, std::move(object));
    // The table answers null when it is full; the last error tells the caller why.
    if (!handle) set_last_error(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

GdiObject* find_gdi_object(HGDIOBJ handle) { return handle ? table().find(handle) : nullptr; }

void remove_gdi_object(HGDIOBJ handle) {
    // take removes the handle at once; the object itself is destroyed when this function returns,
    // together with a context's clip region copy.
    std::unique_ptr<GdiObject> object = table().take(handle);
    // A context that goes lets go of the bitmap and palette selected into it,
    // so that they can be deleted.
    if (object && object->kind == GdiKind::device_context) {
        auto* dc = static_cast<DeviceContext*>(object.get());
        // Cleared only if the bitmap still records this context. The stock bitmap never records
        // one, so it is left alone.
        if (auto* b = find_gdi<Bitmap>(dc->bitmap, GdiKind::bitmap); b && b->selected_into == handle)
            b->selected_into = nullptr;
        // The stock palette's count stays 0, because SelectPalette counts only other palettes, so
        // it is skipped here.
        if (auto* p = find_gdi<Palette>(dc->palette, GdiKind::palette); p && p->select_count > 0) {
            if (--p->select_count == 0) p->selected_into = nullptr;
        }
    }
}

// Counts live objects whose stock flag is false. Stock objects are made first here too, but never
// counted.
std::size_t gdi_object_count() {
    stock();
    std::size_t n = 0;
    table().for_each([&](std::uintptr_t, const GdiObject& o) { n += o.stock ? 0 : 1; });
    return n;
}

std::size_t gdi_handle_slots() { return table().slots(); }

HBITMAP stock_bitmap() { return static_cast<HBITMAP>(stock().mono_bitmap); }
HPALETTE stock_palette() { return static_cast<HPALETTE>(stock().default_palette); }

}  // namespace orvex_platform

using namespace orvex_platform;

// Only these four indices are served; any other answers null.
HGDIOBJ WINAPI GetStockObject(int index) {
    ORVEX_API(index);
    switch (index) {
        case WHITE_BRUSH: return stock().white;
        case BLACK_BRUSH: return stock().black;
        case NULL_BRUSH: return stock().null_brush;
        case DEFAULT_PALETTE: return stock().default_palette;
        default: return nullptr;
    }
}

// Two system colours have brushes; other indices answer null.
HBRUSH WINAPI GetSysColorBrush(int index) {
    ORVEX_API(index);
    switch (index) {
        case COLOR_BTNFACE: return static_cast<HBRUSH>(stock().btnface);
        case COLOR_WINDOW: return static_cast<HBRUSH>(stock().window);
        default: return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    ORVEX_API(object);
    GdiObject* o = find_gdi_object(object);
    // Contexts go with DeleteDC, ReleaseDC or EndPaint, never through DeleteObject.
    if (!o || o->kind == GdiKind::device_context) return FALSE;
    // Deleting a stock object reports success and keeps it.
    if (o->stock) return TRUE;
    // A window's region belongs to its window until SetWindowRgn replaces it.
    if (o->owned_by_window) return FALSE;
    // An object selected into a context stays until it is selected out.
    if (o->kind == GdiKind::bitmap && static_cast<Bitmap*>(o)->selected_into) return FALSE;
    if (o->kind == GdiKind::palette && static_cast<Palette*>(o)->selected_into) return FALSE;
    remove_gdi_object(object);
    return TRUE;
}

int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer) {
    ORVEX_API(object, size, buffer);
    GdiObject* o = find_gdi_object(object);
    if (!o) return 0;
    switch (o->kind) {
        case GdiKind::bitmap: {
            auto* b = static_cast<Bitmap*>(o);
            BITMAP bm{};
            bm.bmType = 0;
            bm.bmWidth = b->width;
            bm.bmHeight = b->height;
            bm.bmWidthBytes = b->stride;
            bm.bmPlanes = 1;
            bm.bmBitsPixel = b->bits_per_pixel;
            // The stock bitmap and a bitmap without pixels report no bits pointer.
            bm.bmBits = b->stock || b->bits.empty() ? nullptr : b->bits.data();
            // With no buffer the answer is the size of BITMAP, even for bitmaps that could fill a
            // DIBSECTION.
            if (!buffer) return static_cast<int>(sizeof(BITMAP));
            // A buffer big enough for a DIBSECTION gets one. A buffer between BITMAP and
            // DIBSECTION in size gets just the BITMAP, and a smaller one gets nothing (0).
            if (size >= static_cast<int>(sizeof(DIBSECTION))) {
                DIBSECTION ds{};
                ds.dsBm = bm;
                ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
                ds.dsBmih.biWidth = b->width;
                // A top-down image reports a negative height; for example, height 16 top-down
                // gives -16.
                ds.dsBmih.biHeight = b->top_down ? -b->height : b->height;
                ds.dsBmih.biPlanes = 1;
                ds.dsBmih.biBitCount = b->bits_per_pixel;
                ds.dsBmih.biCompression = b->compression;
                ds.dsBmih.biSizeImage = static_cast<DWORD>(b->bits.size());
                ds.dsBmih.biClrUsed = static_cast<DWORD>(b->colors.size());
                std::memcpy(ds.dsBitfields, b->masks, sizeof ds.dsBitfields);
                std::memcpy(buffer, &ds, sizeof ds);
                return static_cast<int>(sizeof ds);
            }
            if (size < static_cast<int>(sizeof(BITMAP))) return 0;
            std::memcpy(buffer, &bm, sizeof bm);
            return static_cast<int>(sizeof bm);
        }
        case GdiKind::palette: {
            auto* p = static_cast<Palette*>(o);
            // A palette's record is only its entry count as a 2-byte WORD, for example 256 for a
            // halftone palette.
            if (!buffer) return 2;
            if (size < 2) return 0;
            WORD n = static_cast<WORD>(p->entries.size());
            std::memcpy(buffer, &n, 2);
            return 2;
        }
        case GdiKind::region: return failed(ERROR_INVALID_HANDLE, 0);  // regions have no such record
        // Brushes and contexts answer 0 without setting the last error.
        default: return 0;
    }
}
