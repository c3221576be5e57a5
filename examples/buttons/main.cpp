// Image buttons over an OpenGL window (see buttons_program.cpp).
//
//   buttons_example                  runs the window until it is closed
//   buttons_example --snapshot F.png runs without a display: it moves the
//                                    pointer and clicks by itself, then
//                                    writes a picture of the window to F.png
#include <cstdio>
#include <string>

#include "examples/buttons/buttons_program.h"
#include "examples/buttons/snapshot.h"
#include "platform/headless/png_file.h"
#include "tools/arguments/command_line.h"

int main(int argc, char** argv) {
    std::string snapshot;
    orvex_arguments::CommandLine line{
        "buttons_example",
        "usage: buttons_example [--snapshot FILE.png]\n"
        "  three image buttons over an OpenGL window; a click shows in the status bar.\n"
        "  The button pictures (play*.BMP, star*.BMP, stop*.BMP) are read from the\n"
        "  working directory.\n"
        "  --snapshot FILE.png  run on the headless display: hover and click by itself,\n"
        "                       then write a picture of the window to FILE.png\n",
        {}, 0, 0, {}};
    line.options = {{"--snapshot", [&](const std::string& v) -> std::string {
                         if (v.empty()) return "--snapshot needs a file name";
                         snapshot = v;
                         return {};
                     }}};
    orvex_arguments::read_or_exit(line, argc, argv);
    if (!snapshot.empty()) {
        std::string why;
        if (!orvex_headless::can_write_file(snapshot, why)) {
            std::fprintf(stderr, "buttons_example: %s\n", why.c_str());
            return 1;
        }
        example::start_headless();
    }

    HWND buttons[example::kButtonCount] = {};
    example::open_window(buttons);
    if (!snapshot.empty()) example::script_snapshot(snapshot.c_str(), buttons, example::kButtonCount);
    example::run_frames();
    return example::snapshot_ok() ? 0 : 1;
}
