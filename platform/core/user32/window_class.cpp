// Window classes: RegisterClassA/ExA, GetClassInfoExA, UnregisterClassA.
#include "platform/core/user32/window_class.h"

#include <memory>
#include <vector>

#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/status_bar.h"

namespace orvex_platform {

namespace {
// The registry of classes, kept in a function-local static so that it exists before its first use.
// Each class is owned through a unique_ptr, so a WindowClass* returned by lookup keeps its address
// while other classes are added. That pointer dies only when UnregisterClassA erases the entry.
std::vector<std::unique_ptr<WindowClass>>& classes() {
    static std::vector<std::unique_ptr<WindowClass>> list;
    return list;
}
// Atoms count up from 0xC000, one per successful add_class, and unregistering a class does not
// lower the counter.
ATOM g_next_atom = 0xC000;

// A name with IS_INTRESOURCE set is an atom carried in the pointer and is matched by atom alone,
// whatever the instance. A string name is matched case-insensitively, and the first class the
// instance test admits is returned. With for_registration set, any class of that name counts, so
// add_class refuses a name already held by any module or by a system class.
WindowClass* lookup(const char* name, HINSTANCE instance, bool for_registration) {
    if (!name) return nullptr;
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& c : classes())
            if (c->atom == atom) return c.get();
        return nullptr;
    }
    for (auto& c : classes()) {
        if (!equal_nocase(c->name, name)) continue;
        // Class names are unique per module; a lookup with no module sees
        // every class, like the system classes are seen by every module.
        if (for_registration || c->system || !instance || !c->instance || c->instance == instance) return c.get();
    }
    return nullptr;
}

// An empty name or a missing procedure gives 0 without going through failed. A taken name gives 0
// through failed with ERROR_CLASS_ALREADY_EXISTS.
ATOM add_class(WindowClass wc) {
    if (wc.name.empty() || !wc.proc) return 0;
    if (lookup(wc.name.c_str(), wc.instance, true)) return failed(ERROR_CLASS_ALREADY_EXISTS, ATOM{0});
    // The atom is taken only after the duplicate check, so a refused registration uses none up.
    wc.atom = g_next_atom++;
    classes().push_back(std::make_unique<WindowClass>(std::move(wc)));
    // The atom is read back from the stored record, because wc has been moved from.
    return classes().back()->atom;
}
}  // namespace

// System classes are registered first, so the status bar's class is found even when the program
// registered nothing. A string name then matches only a class of this instance, a system class, or
// a class where either instance is null.
const WindowClass* find_class(const char* name, HINSTANCE instance) {
    register_system_classes();
    return lookup(name, instance, false);
}

// The flag is set before the class is added, so later calls return at once.
void register_system_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    WindowClass wc;
    wc.name = STATUSCLASSNAMEA;
    wc.proc = status_bar_proc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.background = GetSysColorBrush(COLOR_BTNFACE);
    wc.cursor = LoadCursorA(nullptr, IDC_ARROW);
    // The system mark lets every instance see the class in lookups, and UnregisterClassA skips it.
    wc.system = true;
    add_class(std::move(wc));
}

}  // namespace orvex_platform

using namespace orvex_platform;

namespace {
// The fields both registration records share.
template <class Record>
WindowClass class_from(const Record* w) {
    WindowClass wc;
    wc.name = w->lpszClassName;
    wc.style = w->style;
    wc.proc = w->lpfnWndProc;
    wc.class_extra = w->cbClsExtra;
    wc.window_extra = w->cbWndExtra;
    wc.instance = w->hInstance;
    wc.icon = w->hIcon;
    wc.cursor = w->hCursor;
    wc.background = w->hbrBackground;
    // Only a string menu name is kept; a resource-number name is passed on as null.
    wc.menu_name = safe_string(IS_INTRESOURCE(w->lpszMenuName) ? nullptr : w->lpszMenuName);
    return wc;
}
}  // namespace

ATOM WINAPI RegisterClassA(const WNDCLASSA* w) {
    ORVEX_API(w ? w->lpszClassName : nullptr);
    if (!w || !w->lpszClassName || IS_INTRESOURCE(w->lpszClassName)) return 0;
    register_system_classes();
    return add_class(class_from(w));
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* w) {
    ORVEX_API(w ? w->lpszClassName : nullptr);
    // cbSize is checked only when w is given; a null w falls through to the next line and returns
    // 0.
    if (w && w->cbSize != sizeof(WNDCLASSEXA)) return failed(ERROR_INVALID_PARAMETER, ATOM{0});
    if (!w || !w->lpszClassName || IS_INTRESOURCE(w->lpszClassName)) return 0;
    register_system_classes();
    WindowClass wc = class_from(w);
    wc.small_icon = w->hIconSm;
    return add_class(std::move(wc));
}

BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* out) {
    ORVEX_API(instance, name, out);
    // find_class also registers the system classes, so STATUSCLASSNAMEA can be queried before any
    // RegisterClass call.
    const WindowClass* c = find_class(name, instance);
    if (!c) return failed(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    if (!out) return FALSE;
    out->cbSize = sizeof(WNDCLASSEXA);
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->class_extra;
    out->cbWndExtra = c->window_extra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // Both strings point into the registry's record and stay valid only until the class is
    // unregistered.
    out->lpszMenuName = c->menu_name.empty() ? nullptr : c->menu_name.c_str();
    out->lpszClassName = c->name.c_str();
    out->hIconSm = c->small_icon;
    // The atom is returned as the BOOL; it is nonzero because atoms start at 0xC000.
    return c->atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE instance) {
    ORVEX_API(name, instance);
    if (!name) return failed(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    auto& list = classes();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // System classes are skipped, so naming one ends in ERROR_CLASS_DOES_NOT_EXIST. A null
        // instance on either side matches any instance.
        if ((*it)->system || !equal_nocase((*it)->name, name)) continue;
        if (instance && (*it)->instance && (*it)->instance != instance) continue;
        // Any live window whose class name matches, whatever its instance, blocks the removal.
        for (HWND w : all_windows()) {
            WindowRecord* win = find_window(w);
            if (win && equal_nocase(win->class_name, name)) return failed(ERROR_CLASS_HAS_WINDOWS, FALSE);
        }
        list.erase(it);
        return TRUE;
    }
    return failed(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
}
