// _MOTIF_WM_HINTS, which window managers read for the decorations a window
// wants and the functions (moving, resizing, closing, ...) it offers.
#pragma once

#include <X11/Xlib.h>

namespace orvex_x11 {

struct MotifHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long input_mode;
    unsigned long status;
};
// Which fields hold: the functions, the decorations.
constexpr unsigned long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
// Functions, listed as those offered (the bit "all but those listed" unset).
constexpr unsigned long kMwmFuncResize = 2, kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncMaximize = 16,
                        kMwmFuncClose = 32;
constexpr unsigned long kMwmDecorBorder = 2, kMwmDecorResizeHandles = 4, kMwmDecorTitle = 8, kMwmDecorMenu = 16,
                        kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

// Sets the property (`property`: the atom _MOTIF_WM_HINTS, also its type).
inline void set_motif_hints(Display* dpy, Window w, Atom property, MotifHints hints) {
    XChangeProperty(dpy, w, property, property, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
                    static_cast<int>(sizeof hints / sizeof(long)));
}

}  // namespace orvex_x11
