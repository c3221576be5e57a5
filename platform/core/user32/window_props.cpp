// Named window properties.
#include "platform/core/driver_services.h"
#include "platform/core/support/call_log.h"
#include "platform/core/support/last_error.h"
#include "platform/core/user32/window_record.h"

using namespace orvex_platform;

namespace {
// Property names given as atoms are kept under a name of their own.
std::string prop_key(LPCSTR name) {
    // A property named by atom gets the key "#atom" followed by the atom's decimal value, so atom
    // 5 is stored as "#atom5".
    if (IS_INTRESOURCE(name)) return "#atom" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}
}  // namespace

BOOL WINAPI SetPropA(HWND wnd, LPCSTR name, HANDLE data) {
    ORVEX_API(wnd, name, data);
    WindowRecord* w = checked_window(wnd);
    if (!w || !name) return FALSE;
    // The map compares keys without case, so "Foo" and "FOO" share one entry. Setting a name again
    // replaces its handle, and a stored null cannot be told apart from a missing property by
    // GetPropA.
    w->props[prop_key(name)] = data;
    return TRUE;
}

HANDLE WINAPI GetPropA(HWND wnd, LPCSTR name) {
    ORVEX_API(wnd, name);
    WindowRecord* w = checked_window(wnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(prop_key(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemovePropA(HWND wnd, LPCSTR name) {
    ORVEX_API(wnd, name);
    WindowRecord* w = checked_window(wnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(prop_key(name));
    if (it == w->props.end()) return nullptr;
    HANDLE data = it->second;
    w->props.erase(it);
    return data;
}
