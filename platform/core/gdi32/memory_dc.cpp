// Memory device contexts and the selection of objects into contexts.
#include <memory>

#include "platform/core/gdi32/memory_dc.h"
#include "platform/core/gdi32/regions.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/platform_control.h"

namespace orvex_platform {

// Null when the handle is null, unknown, or names an object of another kind.
DeviceContext* find_dc(HDC dc) { return find_gdi<DeviceContext>(dc, GdiKind::device_context); }

DeviceContext* checked_dc(HDC dc) {
    DeviceContext* d = find_dc(dc);
    if (!d) set_last_error(ERROR_INVALID_HANDLE);
    return d;
}

// A handle that no longer names a palette also falls back to the default palette.
Palette* selected_palette(const DeviceContext& dc) {
    if (Palette* p = find_gdi<Palette>(dc.palette, GdiKind::palette)) return p;
    return find_gdi<Palette>(stock_palette(), GdiKind::palette);
}

namespace {
// SelectObject answers a region's complexity instead of a handle; for example, a region of one
// rectangle gives SIMPLEREGION carried as the pointer value.
HGDIOBJ region_result(int complexity) { return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(complexity)); }

// Answers the bitmap it replaces, or null when the selection is refused.
HGDIOBJ select_bitmap(HDC handle, DeviceContext& dc, HGDIOBJ object, Bitmap& b) {
    // Only a memory context holds a bitmap, and a bitmap is in one context
    // at a time (the stock bitmap excepted).
    if (!dc.memory) return nullptr;
    if (!b.stock && b.selected_into && b.selected_into != handle) return nullptr;
    // A memory context with no bitmap recorded reports the stock bitmap as the one it replaces.
    HGDIOBJ previous = dc.bitmap ? dc.bitmap : stock_bitmap();
    // Selecting the bitmap already held changes nothing and answers it again.
    if (previous == object) return previous;
    // The old bitmap is released only if it records this context.
    if (auto* old = find_gdi<Bitmap>(previous, GdiKind::bitmap); old && old->selected_into == handle)
        old->selected_into = nullptr;
    dc.bitmap = object;
    if (!b.stock) b.selected_into = handle;
    return previous;
}

// The region passed stays with the caller and may be deleted afterwards; the context's old clip
// copy is destroyed when replaced.
HGDIOBJ select_region(DeviceContext& dc, Region& r) {
    // The context keeps a copy as its clipping region; the caller keeps the region.
    auto clip = std::make_unique<Region>();
    // When the copy fails, the context keeps its old clip and the answer is -1 as a handle value.
    if (!clip->area.copy_from(r.area)) return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1));
    const int result = complexity(clip->area);
    dc.clip = std::move(clip);
    return region_result(result);
}
}  // namespace

}  // namespace orvex_platform

using namespace orvex_platform;

// A non-null reference context must exist; a null one is accepted.
HDC WINAPI CreateCompatibleDC(HDC dc) {
    ORVEX_API(dc);
    if (dc && !find_dc(dc)) return nullptr;
    // An injected create_dc failure makes this fail with ERROR_NOT_ENOUGH_MEMORY.
    if (failure_injected(Failure::create_dc)) return failed(ERROR_NOT_ENOUGH_MEMORY, HDC{});
    auto m = std::make_unique<DeviceContext>();
    m->memory = true;
    m->bitmap = stock_bitmap();
    m->palette = stock_palette();
    // The starting bitmap, palette and brush are the ones GetCurrentObject reports for a fresh
    // memory context.
    m->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return static_cast<HDC>(add_gdi_object(std::move(m)));
}

BOOL WINAPI DeleteDC(HDC dc) {
    ORVEX_API(dc);
    DeviceContext* d = checked_dc(dc);
    // Window and screen contexts go back with ReleaseDC or EndPaint.
    if (!d || !d->memory) return FALSE;
    remove_gdi_object(dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    ORVEX_API(dc, object);
    DeviceContext* d = checked_dc(dc);
    GdiObject* o = find_gdi_object(object);
    // An invalid context also leaves ERROR_INVALID_HANDLE from checked_dc; an unknown object
    // leaves no error.
    if (!d || !o) return nullptr;
    switch (o->kind) {
        case GdiKind::bitmap: return select_bitmap(dc, *d, object, *static_cast<Bitmap*>(o));
        case GdiKind::brush: {
            // A context without a recorded brush reports the white stock brush as the previous
            // one.
            HGDIOBJ previous = d->brush ? static_cast<HGDIOBJ>(d->brush) : GetStockObject(WHITE_BRUSH);
            d->brush = static_cast<HBRUSH>(object);
            return previous;
        }
        case GdiKind::region: return select_region(*d, *static_cast<Region*>(o));
        // Palettes are selected with SelectPalette only.
        case GdiKind::palette:
        case GdiKind::device_context: return nullptr;
    }
    return nullptr;
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    ORVEX_API(dc, type);
    DeviceContext* d = find_dc(dc);
    if (!d) return nullptr;
    switch (type) {
        // Window and screen contexts hold no bitmap, so they answer null.
        case OBJ_BITMAP: return d->memory ? (d->bitmap ? d->bitmap : stock_bitmap()) : nullptr;
        case OBJ_PAL: return d->palette ? static_cast<HGDIOBJ>(d->palette) : static_cast<HGDIOBJ>(stock_palette());
        case OBJ_BRUSH: return d->brush ? static_cast<HGDIOBJ>(d->brush) : GetStockObject(WHITE_BRUSH);
        default: return nullptr;
    }
}
