// The image-buttons example in a web browser: its window until it is closed
// (the desktop's main routine adds a headless snapshot mode, which a page
// has no use for).
#include "examples/buttons/buttons_program.h"

int main() {
    HWND buttons[example::kButtonCount] = {};
    example::open_window(buttons);
    example::run_frames();
    return 0;
}
