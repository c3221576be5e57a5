// Window classes (window_class.cpp): the record of a registered class and
// its lookup.
#pragma once

#include <string>

#include "platform/win32.h"

namespace orvex_platform {

struct WindowClass {
    std::string name;
    ATOM atom{};
    UINT style{};
    WNDPROC proc{};
    int class_extra{};
    int window_extra{};
    HINSTANCE instance{};
    HICON icon{};
    HCURSOR cursor{};
    HBRUSH background{};
    std::string menu_name;
    HICON small_icon{};
    bool system{};  // registered by the platform itself (the status bar's class)
};

// The class of that name visible to `instance` (or a system class), or null.
const WindowClass* find_class(const char* name, HINSTANCE instance);
// Registers the classes the platform itself provides (the status bar's).
void register_system_classes();

}  // namespace orvex_platform
