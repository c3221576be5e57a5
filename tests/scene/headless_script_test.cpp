// Headless scripts: their text read into commands, and programs run from
// ORVEX_HEADLESS_SCRIPT as a user runs them in CI, the starter program and
// the buttons example among them; message boxes nobody can answer.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_script.h"
#include "platform/platform_control.h"
#include "tests/support/program_run.h"

namespace {

using orvex_test::file_text;
using orvex_test::ProgramOutcome;
using orvex_test::run_program;
using orvex_test::scratch_path;

using orvex_headless::Script;
using orvex_headless::ScriptAction;

// ---- reading -------------------------------------------------------------------------

TEST(HeadlessScript, ReadsEveryCommand) {
    Script s;
    std::string error;
    // Lines split at newlines, ';' separates commands on one line, and '#' starts a comment that
    // runs to the line's end. Command words, answers and key names are read without regard to
    // case: "No", "Escape", "f12" and "s" are all accepted. On failure the streamed error says
    // why.
    ASSERT_TRUE(orvex_headless::read_script("# a comment line\n"
                                            "screen 640x480\n"
                                            "answer No; answer ok  # two answers\n"
                                            "at 0 keydown 3\n"
                                            "at 1 drag right 0,-30\n"
                                            "at 2 click 10,20; at 2 click middle 1,2\n"
                                            "at 3 key Escape; at 3 keyup f12; at 3 key s\n"
                                            "at 4 move -5,7; at 4 press; at 4 release right; at 4 close\n"
                                            "at 5 png out dir/picture one.png\n"
                                            "at end png last.png\n"
                                            "end 9\n",
                                            s, error))
        << error;
    // "screen WxH" fills both sizes.
    EXPECT_EQ(s.screen_width, 640);
    EXPECT_EQ(s.screen_height, 480);
    // Answers are kept in the order written, as dialog result codes.
    EXPECT_EQ(s.answers, (std::vector<int>{IDNO, IDOK}));
    EXPECT_EQ(s.end_frame, 9);
    // Every action carries all of these fields, and those it does not use stay zero. Buttons are
    // numbers: left 0 (also when none is named), right 1, middle 2. "at end" is frame -1, and a
    // png file name runs to the end of its command, spaces included.
    const struct {
        ScriptAction::Kind kind;
        int frame;
        unsigned key;
        int button, x, y;
        std::string file;
    } expected[] = {
        {ScriptAction::Kind::key_down, 0, '3', 0, 0, 0, ""},
        {ScriptAction::Kind::drag, 1, 0, 1, 0, -30, ""},
        {ScriptAction::Kind::click, 2, 0, 0, 10, 20, ""},
        {ScriptAction::Kind::click, 2, 0, 2, 1, 2, ""},
        {ScriptAction::Kind::key_press, 3, VK_ESCAPE, 0, 0, 0, ""},
        {ScriptAction::Kind::key_up, 3, VK_F12, 0, 0, 0, ""},
        {ScriptAction::Kind::key_press, 3, 'S', 0, 0, 0, ""},
        {ScriptAction::Kind::move, 4, 0, 0, -5, 7, ""},
        {ScriptAction::Kind::press, 4, 0, 0, 0, 0, ""},
        {ScriptAction::Kind::release, 4, 0, 1, 0, 0, ""},
        {ScriptAction::Kind::close, 4, 0, 0, 0, 0, ""},
        {ScriptAction::Kind::png, 5, 0, 0, 0, 0, "out dir/picture one.png"},
        {ScriptAction::Kind::png, -1, 0, 0, 0, 0, "last.png"},
    };
    // ASSERT rather than EXPECT, so the loop below never reads past the end of expected.
    ASSERT_EQ(s.actions.size(), std::size(expected));
    for (std::size_t i = 0; i < s.actions.size(); ++i) {
        // Tags each failure with the index of the action it concerns.
        SCOPED_TRACE(i);
        const ScriptAction& a = s.actions[i];
        EXPECT_EQ(a.kind, expected[i].kind);
        EXPECT_EQ(a.frame, expected[i].frame);
        EXPECT_EQ(a.key, expected[i].key);
        EXPECT_EQ(a.button, expected[i].button);
        EXPECT_EQ(a.x, expected[i].x);
        EXPECT_EQ(a.y, expected[i].y);
        EXPECT_EQ(a.file, expected[i].file);
    }
}

TEST(HeadlessScript, SaysWhereAndWhyATextIsNoScript) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"kye s", "line 1, \"kye s\": \"kye\" is not a command (screen, answer, at, end)"},
        {"end 5\n\nat x key s", "line 3, \"at x key s\": \"x\" is not a frame number (0 to 100000000) or end"},
        {"at 5", "line 1, \"at 5\": \"at\" takes a frame and an action"},
        {"at 5 key", "line 1, \"at 5 key\": \"key\" takes one key"},
        {"at 5 key ss", "line 1, \"at 5 key ss\": \"ss\" is not a key"},
        {"at 5 key f13", "line 1, \"at 5 key f13\": \"f13\" is not a key"},
        {"at 5 hop 1", "line 1, \"at 5 hop 1\": \"hop\" is not an action (key, keydown, keyup, move, press, release, "
                       "click, drag, close, png)"},
        {"at 0 click 5,5", "line 1, \"at 0 click 5,5\": at 0 there is no window yet: only keys (key, keydown, keyup)"},
        {"at end key s", "line 1, \"at end key s\": at end, only \"png\": the program has ended"},
        {"at -1 key s", "line 1, \"at -1 key s\": \"-1\" is not a frame number (0 to 100000000) or end"},
        {"at 5 move 5", "line 1, \"at 5 move 5\": \"move\" takes X,Y"},
        {"at 5 move 5,x", "line 1, \"at 5 move 5,x\": \"move\" takes X,Y"},
        {"at 5 click up 5,5", "line 1, \"at 5 click up 5,5\": \"up\" is not left, right or middle"},
        {"at 5 drag 5,5", "line 1, \"at 5 drag 5,5\": \"drag\" takes left|right|middle DX,DY"},
        {"at 5 press twice", "line 1, \"at 5 press twice\": \"press\" takes left, right or middle"},
        {"at 5 close now", "line 1, \"at 5 close now\": \"close\" takes nothing"},
        {"at 5 png", "line 1, \"at 5 png\": \"png\" takes a file name"},
        {"answer maybe", "line 1, \"answer maybe\": \"answer\" takes one of ok, cancel, yes, no, abort, retry, "
                         "ignore, try, continue"},
        {"screen 8x8", "line 1, \"screen 8x8\": \"screen\" takes WxH, each from 16 to 16384"},
        {"end 0", "line 1, \"end 0\": \"end\" takes a frame number from 1 to 100000000"},
        {"end 100000001", "line 1, \"end 100000001\": \"end\" takes a frame number from 1 to 100000000"},
        {"answer yes; at 5 key s; bogus", "line 1, \"bogus\": \"bogus\" is not a command (screen, answer, at, end)"},
    };
    // Each text gets a fresh Script; only the returned false and the message are checked, not what
    // the script holds afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Script s;
        std::string error;
        EXPECT_FALSE(orvex_headless::read_script(c.text, s, error));
        EXPECT_EQ(error, c.error);
    }
}

// ---- a program that does not end ----------------------------------------------------------

LRESULT CALLBACK never_closing_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Swallowing WM_SYSCOMMAND keeps DefWindowProcA from turning the close button's SC_CLOSE into
    // WM_CLOSE, so the window stays. Other system commands are dropped as well.
    if (msg == WM_SYSCOMMAND) return 0;  // the close button does nothing
    return DefWindowProcA(wnd, msg, wparam, lparam);
}

// A window that stays when its close button is clicked, drawn frame after
// frame: the script ends the program that its end frame did not end.
TEST(HeadlessScript, EndsAProgramThatGoesOnAfterItsWindowWasClosed) {
    // The block runs in a child process. Its own exit codes 3, 4 and 5 mean the script could not
    // be read or run, OpenGL could not be set up, or the loop ran out. Any of them fails the test,
    // because only exit code 1 with the exact message passes. The loop's 1000 passes outlast the
    // 100 frames after which the script ends the program.
    EXPECT_EXIT(
        {
            Script script;
            std::string error;
            if (!orvex_headless::read_script("end 3", script, error) || !orvex_headless::run_script(script, error))
                std::_Exit(3);
            WNDCLASSA wc{};
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = never_closing_proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "NeverClosing";
            RegisterClassA(&wc);
            HWND wnd = CreateWindowExA(0, wc.lpszClassName, "stays", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 64, 64,
                                       nullptr, nullptr, wc.hInstance, nullptr);
            HDC dc = GetDC(wnd);
            PIXELFORMATDESCRIPTOR pfd{};
            pfd.nSize = sizeof pfd;
            pfd.nVersion = 1;
            pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
            pfd.cColorBits = 32;
            const int format = ChoosePixelFormat(dc, &pfd);
            if (!SetPixelFormat(dc, format, &pfd) || !wglMakeCurrent(dc, wglCreateContext(dc))) std::_Exit(4);
            for (int frame = 0; frame < 1000; ++frame) {
                // Each pass drains the message queue and then swaps buffers, as a drawing
                // program's frame would.
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
                SwapBuffers(dc);
            }
            std::_Exit(5);
        },
        testing::ExitedWithCode(1),
        "^orvex: the headless script closed the program's window after frame 3, and the program went on for 100 "
        "frames; it is ended\n$");
}

// ---- programs run from the environment --------------------------------------------------

// Quotes a text for the shell.
std::string quoted(const std::string& s) {
    // Wraps the text in single quotes and turns each ' into '\'' (close, escaped quote, reopen).
    // For example, a'b becomes 'a'\''b'. Spaces, ';' and '#' in a script then reach the program
    // literally.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `program` as a user would, from the build's bin directory, without a
// display, with ORVEX_DRIVER=headless and the script (none when empty).
ProgramOutcome run(const std::string& program, const std::string& script) {
    // timeout bounds a program that hangs to 60 seconds. Removing DISPLAY takes away the display,
    // and removing ORVEX_HEADLESS_SCRIPT drops any inherited script, so with an empty script the
    // variable stays unset.
    std::string command = "timeout 60 env -u DISPLAY -u ORVEX_HEADLESS_SCRIPT ORVEX_DRIVER=headless ";
    if (!script.empty()) command += "ORVEX_HEADLESS_SCRIPT=" + quoted(script) + " ";
    // The program is shell text, so callers can append arguments to it, as the message box probe
    // cases do.
    return run_program(command + program);
}

// rgb holds 3 bytes per pixel, row after row with no padding, and pixel() packs one as 0xRRGGBB. x
// and y must lie inside the picture; an empty Png has no pixels to read.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

// Any failure gives an empty Png with width 0, which later size checks report as a mismatch.
Png read_png(const std::string& path) {
    Png png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
    // libpng converts whatever the file holds to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 tells libpng to pack the rows, matching the layout pixel() reads.
    if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
        // This frees on failure; on success png_image_finish_read releases the image itself.
        png_image_free(&image);
        return Png{};
    }
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    return png;
}

// The share of pixels that differ between two pictures of one size.
double changed_share(const Png& a, const Png& b) {
    // Differing sizes or a missing picture give 0, so a picture that was not written fails every
    // "> 0.05" check. The share is taken over the pixel count: for 794 by 578, that is 458932
    // pixels, so 0.05 needs more than 22946 changed.
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        changed += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

// Each test gets an empty scratch directory. It is removed before the test too, so files left by
// an earlier run cannot pass for new ones.
class ScriptedRun : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_ = scratch_path("headless_script_run");
};

TEST_F(ScriptedRun, TheStarterProgramIsDrivenAndPicturedAndEndedByItsScript) {
    // Within one frame the picture is listed before the input, and the checks below rely on each
    // picture showing the state before that frame's input. first.png shows the sphere before the
    // drag, turned.png shows it after the drag and before S, and box.png shows it after S.
    const std::string script = "at 5 png " + path("first.png") + "; at 5 drag left 60,40\n" +
                               "at 12 png " + path("turned.png") + "; at 12 key s\n" +  //
                               "at 16 png " + path("box.png") + "\nend 20\n";
    const ProgramOutcome inline_text = run(HELLO_PROGRAM, script);
    EXPECT_EQ(inline_text.status, 0) << inline_text.err;
    // Empty stderr: the run prints no warning.
    EXPECT_EQ(inline_text.err, "");
    const Png first = read_png(path("first.png")), turned = read_png(path("turned.png"));
    const Png box = read_png(path("box.png"));
    // The client area of the 800 by 600 window.
    EXPECT_EQ(first.width, 794);
    EXPECT_EQ(first.height, 578);
    EXPECT_GT(changed_share(first, turned), 0.05) << "the left drag turned the sphere";
    EXPECT_GT(changed_share(turned, box), 0.05) << "S made the sphere a box";
    // The clear colour in bytes: 0.08 × 255 = 20.4 gives 0x14, 0.10 × 255 = 25.5 gives 0x1A, and
    // 0.18 × 255 = 45.9 gives 0x2E.
    EXPECT_EQ(first.pixel(5, 5), 0x141A2Eu) << "the clear colour (0.08, 0.10, 0.18)";

    // The same script from a file: the same pictures.
    const std::string turned_bytes = file_text(path("turned.png"));
    // Removing the picture means the second run must write it anew before it can match.
    std::filesystem::remove(path("turned.png"));
    // The variable then holds a file path rather than script text, and the same pictures must
    // follow from it.
    std::ofstream(path("script.txt")) << script;
    const ProgramOutcome from_file = run(HELLO_PROGRAM, path("script.txt"));
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(file_text(path("turned.png")), turned_bytes);
}

TEST_F(ScriptedRun, TheButtonsExampleShowsHoverAndPressInItsPictures) {
    // The play button lies at (40, 60), 64 by 64: (72, 72) is on its face,
    // above the triangle; (72, 92) its middle.
    const ProgramOutcome o = run(BUTTONS_PROGRAM, "at 10 png " + path("normal.png") + "; at 10 move 72,92\n" +
                                               "at 20 png " + path("hover.png") + "; at 20 press\n" +
                                               "at 30 png " + path("pressed.png") + "; at 30 release\n" +
                                               "at end png " + path("last.png") + "\nend 40\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const Png normal = read_png(path("normal.png")), hover = read_png(path("hover.png")),
              pressed = read_png(path("pressed.png")), last = read_png(path("last.png"));
    // ASSERT, so the pixel reads below stay inside the picture.
    ASSERT_EQ(normal.width, 374);
    // Sums the three channels, from 0 to 765.
    auto brightness = [](std::uint32_t c) { return (c >> 16) + ((c >> 8) & 255) + (c & 255); };
    const std::uint32_t n = normal.pixel(72, 72), h = hover.pixel(72, 72), p = pressed.pixel(72, 72);
    EXPECT_GT(brightness(h), brightness(n)) << "hovered, the button is lighter";
    EXPECT_LT(brightness(p), brightness(n)) << "pressed, it is darker";
    // Pixel (5, 5) lies off the button, on the OpenGL frame.
    EXPECT_NE(normal.pixel(5, 5), n) << "the button is drawn over the OpenGL frame";
    EXPECT_EQ(last.pixel(72, 72), n) << "released, the button shows its normal look again";
}

TEST_F(ScriptedRun, WhatTheScriptCannotDoIsSaid) {
    // A directory never made inside the scratch directory, so opening the picture for writing
    // fails.
    const std::string nowhere = path("no-such-directory/picture.png");
    const struct {
        const char* what;
        std::string program, script;
        int status;
        std::string err;
    } cases[] = {
        {"not a script", HELLO_PROGRAM, "at 5 kye s", 2,
         "orvex: ORVEX_HEADLESS_SCRIPT: line 1, \"at 5 kye s\": \"kye\" is not an action (key, keydown, keyup, move, "
         "press, release, click, drag, close, png)\n"},
        {"a file that is not there", HELLO_PROGRAM, path("script.txt"), 2,
         "orvex: ORVEX_HEADLESS_SCRIPT: no file \"" + path("script.txt") +
             "\" (a script's text holds a command and its arguments)\n"},
        {"a picture that cannot be written", HELLO_PROGRAM, "at 5 png " + nowhere + "; end 6", 2,
         "orvex: ORVEX_HEADLESS_SCRIPT: cannot open " + nowhere + " for writing: No such file or directory\n"},
        {"a frame the program does not reach", HELLO_PROGRAM,
         "at 3 key escape; at 40 png " + path("late.png") + "; at end png " + path("end.png"), 0,
         "orvex: ORVEX_HEADLESS_SCRIPT: " + path("late.png") + ", " + path("end.png") +
             " not written: the program ended in frame 4, before frame 40 that the script names\n"},
    };
    // Script errors end the run with status 2. A frame the program never reaches (Escape at frame
    // 3 ends it in frame 4) leaves status 0, and stderr names every picture left unwritten,
    // including the "at end" one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramOutcome o = run(c.program, c.script);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.err);
    }
}

// A box with a choice on a headless display nobody sees ends the program at
// once, unless a script answers it; a box with OK alone goes on as before.
TEST_F(ScriptedRun, MessageBoxesNobodyCanAnswerEndTheProgram) {
    // The box's title, text and buttons as the grass program shows them, quoted in every message
    // below.
    const std::string question = "the message box \"Video!\" (\"Settare lo schermo intero?  \", Yes or No)";
    const struct {
        const char* what;
        std::string program, script;
        int status;
        std::string out, err;
    } cases[] = {
        {"the grass program without a script", GRASS_PROGRAM, "", orvex_platform::EXIT_DISPLAY_UNAVAILABLE, "",
         "orvex: nobody can answer " + question +
             " on the headless display; a script can answer it: ORVEX_HEADLESS_SCRIPT='answer yes; end 100' "
             "(README, \"Running a program without a display\")\n"},
        {"a script without an answer", GRASS_PROGRAM, "end 5", orvex_platform::EXIT_DISPLAY_UNAVAILABLE, "",
         "orvex: the headless script has no answer left for " + question + "; add one, for example \"answer yes\"\n"},
        {"an answer that is not a button of the box", GRASS_PROGRAM, "answer ok; end 5",
         orvex_platform::EXIT_DISPLAY_UNAVAILABLE, "",
         "orvex: the headless script answers " + question + " with a button it does not have\n"},
        {"the grass program answered", GRASS_PROGRAM, "answer no; end 3", 0, "", ""},
        {"a question answered", std::string(MESSAGE_BOX_PROBE) + " ask Video! Full-screen?", "answer no", 0,
         "answer 7\n", ""},
        {"a box with OK alone, without a script", std::string(MESSAGE_BOX_PROBE) + " tell ERROR 'Could not read'", "",
         0, "answer 0\n", "orvex: message box \"ERROR\": Could not read\n"},
        {"a box with OK alone, its answer given", std::string(MESSAGE_BOX_PROBE) + " tell ERROR 'Could not read'",
         "answer ok", 0, "answer 1\n", ""},
        {"a box with OK alone, no answer left", std::string(MESSAGE_BOX_PROBE) + " tell ERROR 'Could not read'",
         "end 5", 0, "answer 0\n", "orvex: message box \"ERROR\": Could not read\n"},
    };
    // A box with a choice and no usable answer ends the run with EXIT_DISPLAY_UNAVAILABLE. The
    // probe prints the answer it got: 7 is IDNO and 1 is IDOK. An OK-only box with no answer gets
    // 0 and goes on, with its text printed to stderr.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramOutcome o = run(c.program, c.script);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
    }
}

}  // namespace
