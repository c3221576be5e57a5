// grass-snapshot: runs the grass program on the headless display, with
// input from its options given as a headless script, and writes what the
// program presented last as a PNG file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/orvex.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_script.h"
#include "scene/image_files.h"
#include "scene/program.h"
#include "tools/arguments/command_line.h"
#include "tools/arguments/number_arguments.h"

namespace {

namespace fs = std::filesystem;
using orvex_arguments::parse_int;
using orvex_arguments::parse_int_pair;

struct Options {
    std::string out = "grass.png";
    std::string images;  // empty: the working directory, else beside the tool
    int frames = 10;
    bool answer_yes = false;
    int screen_width = 1920;
    int screen_height = 1080;
    std::vector<char> keys;
    bool drag_left = false;
    int left_dx = 0, left_dy = 0;
    bool drag_right = false;
    int right_dy = 0;
};

const char* const kUsage =
    "usage: grass-snapshot [--out FILE] [--images DIR] [--frames N] [--answer yes|no]\n"
    "                      [--screen WxH] [--key C]... [--drag-left DX,DY] [--drag-right DY]\n"
    "  --out FILE         the PNG to write (default grass.png)\n"
    "  --images DIR       read the seven image files from DIR only; without it they are\n"
    "                     read from the working directory, or from the directory of\n"
    "                     grass-snapshot when that holds more of them. Each image\n"
    "                     missing there is named on stderr\n"
    "  --frames N         frames before the program is ended with Escape (default 10)\n"
    "  --answer yes|no    the answer to the full-screen question (default no)\n"
    "  --screen WxH       the headless screen's size (default 1920x1080)\n"
    "  --key C            hold the main-keyboard key C (a digit or letter; repeatable)\n"
    "  --drag-left DX,DY  drag with the left button by DX, DY pixels (turns the view)\n"
    "  --drag-right DY    drag with the right button by DY pixels (moves nearer or farther)\n";

Options parse(int argc, char** argv) {
    Options o;
    orvex_arguments::CommandLine line{"grass-snapshot", kUsage, {}, 0, 0, {}};
    line.options = {
        {"--out",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--out needs a file name";
             o.out = v;
             return {};
         }},
        {"--images",
         [&](const std::string& v) -> std::string {
             std::error_code error;
             if (!fs::is_directory(v, error)) return "--images: " + v + " is not a directory";
             o.images = v;
             return {};
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             return parse_int(v.c_str(), o.frames, 1, 100000) ? "" : "--frames takes a number from 1 to 100000";
         }},
        {"--answer",
         [&](const std::string& v) -> std::string {
             if (v != "yes" && v != "no") return "--answer takes yes or no";
             o.answer_yes = v == "yes";
             return {};
         }},
        {"--screen",
         [&](const std::string& v) -> std::string {
             return parse_int_pair(v.c_str(), 'x', o.screen_width, o.screen_height, 16, 16384)
                        ? ""
                        : "--screen takes WxH, each from 16 to 16384";
         }},
        {"--key",
         [&](const std::string& v) -> std::string {
             if (v.size() != 1 || !std::isalnum(static_cast<unsigned char>(v[0])))
                 return "--key takes one digit or letter";
             o.keys.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))));
             return {};
         }},
        {"--drag-left",
         [&](const std::string& v) -> std::string {
             if (!parse_int_pair(v.c_str(), ',', o.left_dx, o.left_dy, -10000, 10000)) return "--drag-left takes DX,DY";
             o.drag_left = true;
             return {};
         }},
        {"--drag-right",
         [&](const std::string& v) -> std::string {
             if (!parse_int(v.c_str(), o.right_dy, -10000, 10000)) return "--drag-right takes DY";
             o.drag_right = true;
             return {};
         }},
    };
    orvex_arguments::read_or_exit(line, argc, argv);
    return o;
}

Options g_options;

// The directory of this program's executable; empty when it cannot be told.
fs::path own_directory(const char* argv0) {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) exe = fs::canonical(argv0, error);
    return error ? fs::path() : exe.parent_path();
}

// Where the images are read from: DIR of --images; else the working
// directory, or the tool's own when that holds more of the seven files (said
// on stderr when the working directory holds some of them).
fs::path image_directory(const char* argv0) {
    if (!g_options.images.empty()) return g_options.images;
    const fs::path here = ".";
    const fs::path own = own_directory(argv0);
    const std::size_t missing_here = grass::missing_image_files(here).size();
    std::error_code error;
    if (missing_here == 0 || own.empty() || fs::equivalent(here, own, error)) return here;
    const std::size_t missing_own = grass::missing_image_files(own).size();
    const std::size_t count = grass::IMAGE_FILES.size();
    if (missing_own > 0) {
        std::fprintf(stderr, "grass-snapshot: neither the working directory nor %s holds all seven image files\n",
                     own.string().c_str());
    } else if (missing_here < count) {
        std::fprintf(stderr, "grass-snapshot: the working directory holds %zu of the seven image files; reading "
                     "them from %s\n", count - missing_here, own.string().c_str());
    }
    return missing_own < missing_here ? own : here;
}

// The run as a headless script: the answer, the keys held from the start,
// the drags after the first frame (which sets the mouse speed; each of a
// drag's four messages is handled in a frame of its own), Escape after frame
// N, and the picture of the frame in which the program ended.
orvex_headless::Script script_of(const Options& o, const std::string& out) {
    using orvex_headless::ScriptAction;
    orvex_headless::Script s;
    s.screen_width = o.screen_width;
    s.screen_height = o.screen_height;
    s.answers = {o.answer_yes ? IDYES : IDNO};
    auto add = [&s](ScriptAction a) { s.actions.push_back(std::move(a)); };
    for (char k : o.keys) add({ScriptAction::Kind::key_down, 0, static_cast<unsigned char>(k), 0, 0, 0, {}});
    if (o.drag_left) add({ScriptAction::Kind::drag, 1, 0, 0, o.left_dx, o.left_dy, {}});
    if (o.drag_right) add({ScriptAction::Kind::drag, 1, 0, 1, 0, o.right_dy, {}});
    add({ScriptAction::Kind::key_down, o.frames, VK_ESCAPE, 0, 0, 0, {}});
    add({ScriptAction::Kind::png, -1, 0, 0, 0, 0, out});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    g_options = parse(argc, argv);
    // The program reads its images from its working directory: the tool
    // moves there, with the picture's name made absolute first.
    std::error_code error;
    std::string out = g_options.out;
    if (fs::path absolute = fs::absolute(out, error); !error) out = absolute.string();
    const fs::path images = image_directory(argv[0]);
    fs::current_path(images, error);
    if (error) {
        std::fprintf(stderr, "grass-snapshot: cannot read the images from %s: %s\n", images.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    // Every input message takes a frame (a key press two, with its character).
    int needed = 1 + 2 * static_cast<int>(g_options.keys.size()) + 4 * (g_options.drag_left + g_options.drag_right);
    if (g_options.frames < needed) {
        std::fprintf(stderr, "grass-snapshot: %d frames are needed to deliver the input; drawing %d\n", needed, needed);
        g_options.frames = needed;
    }

    orvex_headless::activate();
    std::string why;
    if (!orvex_headless::run_script(script_of(g_options, out), why)) {
        std::fprintf(stderr, "grass-snapshot: %s\n", why.c_str());
        return 1;
    }

    int status = grass::run_program();

    bool ended_early = false;
    if (!orvex_headless::finish_script(why, ended_early)) {
        if (ended_early)
            std::fprintf(stderr, "grass-snapshot: the program ended in frame %d, before the frames read back\n",
                         orvex_headless::frames_presented());
        else
            std::fprintf(stderr, "grass-snapshot: %s\n", why.c_str());
        return 1;
    }
    const auto& frame = orvex_headless::last_frame();
    std::printf("grass-snapshot: wrote %s (%dx%d, %d frames)\n", g_options.out.c_str(), frame.width, frame.height,
                orvex_headless::frames_presented());
    return status;
}
