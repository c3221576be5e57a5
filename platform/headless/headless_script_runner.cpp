// A headless script run with the program (headless_script.h): its input
// given between frames, its pictures written, its answers given to boxes.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/driver.h"
#include "platform/core/driver_services.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_picture.h"
#include "platform/headless/headless_script.h"
#include "platform/headless/headless_script_hooks.h"
#include "platform/headless/png_file.h"

namespace orvex_headless {

namespace {

// How many frames a program may go on presenting after the script closed
// its window at its end frame, before the script ends it.
constexpr int kFramesToEnd = 100;
// The largest script file read.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

struct Run {
    Script script;
    bool running = false;
    bool choices_need_answers = false;  // a box with a choice and no answer ends the program
    bool from_environment = false;      // errors are said on stderr, not handed back
    std::size_t next_answer = 0;
    // The window last passed to frame_presented, which actions act on; actions at frame 0 are
    // applied by start before any frame is presented, while this is still empty.
    HWND window{};
    int last_named_frame = 0;  // the last frame an action or the end names
    bool end_pictures = false;  // "at end png"
    Picture last_picture;       // of the last frame read back from last_named_frame on
    // Zero means no picture has been kept; otherwise it is the frame number last_picture was read
    // back from.
    int last_picture_frame = 0;
};

// A function-local static holds the one run of the process; start replaces it wholesale with a
// fresh Run, and start_from_environment sets choices_need_answers even when no script is given.
Run& run() {
    static Run r;
    return r;
}

// How the script is named in what is said of it.
std::string script_name() { return run().from_environment ? "ORVEX_HEADLESS_SCRIPT: " : "headless script: "; }

void say(const std::string& line) {
    // stdout is flushed first, so that the program's own output comes before this line when both
    // streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "orvex: %s\n", line.c_str());
    std::fflush(stderr);
}

// Text of a box as one line, cut short when long.
std::string one_line(const std::string& text) {
    constexpr std::size_t kLongest = 80;
    std::string s;
    // Control characters below 0x20, such as newlines and tabs, become spaces, so "Save?\nNow"
    // reads "Save? Now".
    for (char c : text) s += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    // A 100-character text keeps its first 80 characters plus "...", 83 in all.
    if (s.size() > kLongest) s = s.substr(0, kLongest) + "...";
    return s;
}

// "Yes or No", "Abort, Retry or Ignore".
std::string button_list(UINT type) {
    const auto buttons = orvex_platform::message_box_buttons(type);
    std::string list;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Buttons after the first are joined by ", ", and the last by " or ": three buttons give
        // "Abort, Retry or Ignore", and two give "Yes or No".
        if (i > 0) list += i + 1 == buttons.size() ? " or " : ", ";
        // Ampersands are dropped from labels, so "&Yes" reads "Yes".
        for (const char* c = buttons[i].label; *c; ++c)
            if (*c != '&') list += *c;
    }
    return list;
}

std::string describe_box(const std::string& text, const std::string& caption, UINT type) {
    return "the message box \"" + one_line(caption) + "\" (\"" + one_line(text) + "\", " + button_list(type) + ")";
}

void write_picture(const Picture& picture, const std::string& file, std::string& error) {
    std::string why;
    // Only the first failure is kept in error; later files are still tried, but their reasons are
    // not kept.
    if (!write_png(file, picture.width, picture.height, picture.rgb, why) && error.empty()) error = why;
}

void act(const ScriptAction& a) {
    // Maps the script's button index 0, 1 and 2 to left, right and middle.
    static constexpr Button kButton[3] = {Button::left, Button::right, Button::middle};
    const HWND w = run().window;
    switch (a.kind) {
        case ScriptAction::Kind::key_down: key_down(a.key); break;
        case ScriptAction::Kind::key_up: key_up(a.key); break;
        // A key press or a click gives both the down and the up in the same frame.
        case ScriptAction::Kind::key_press:
            key_down(a.key);
            key_up(a.key);
            break;
        case ScriptAction::Kind::move: pointer_to(w, a.x, a.y); break;
        case ScriptAction::Kind::press: button_down(kButton[a.button]); break;
        case ScriptAction::Kind::release: button_up(kButton[a.button]); break;
        case ScriptAction::Kind::click:
            pointer_to(w, a.x, a.y);
            button_down(kButton[a.button]);
            button_up(kButton[a.button]);
            break;
        case ScriptAction::Kind::drag: drag(w, kButton[a.button], a.x, a.y); break;
        case ScriptAction::Kind::close: close_button(w); break;
        case ScriptAction::Kind::png: break;  // written by frame_presented
    }
}

// Once the program has ended: the pictures of its last frame, and what the
// script named for frames the program did not reach.
void write_end_pictures(std::string& error, bool& ended_early) {
    const Run& r = run();
    // Files are lost when a picture's frame was never presented, or when an end picture is wanted
    // but no picture was kept of the last presented frame. For example, if 40 frames were
    // presented, a picture at frame 50 is lost; an end picture is also lost if the last picture
    // was kept at frame 38.
    const int presented = frames_presented();
    std::string lost;
    for (const ScriptAction& a : r.script.actions) {
        const bool last_frame_lost = r.last_picture_frame == 0 || r.last_picture_frame != presented;
        if (a.kind == ScriptAction::Kind::png && (a.frame > presented || (a.frame < 0 && last_frame_lost)))
            lost += (lost.empty() ? "" : ", ") + a.file;
    }
    ended_early = !lost.empty();
    // If any file is lost, one error names all of them, joined by ", ", and no end picture is
    // written at all.
    if (ended_early) {
        error = lost + " not written: the program ended in frame " + std::to_string(presented) + ", before frame " +
                std::to_string(r.last_named_frame) + " that the script names";
        return;
    }
    for (const ScriptAction& a : r.script.actions)
        if (a.kind == ScriptAction::Kind::png && a.frame < 0) write_picture(r.last_picture, a.file, error);
}

// Registered with atexit once a script from the environment has started; errors are said on
// stderr, and the exit status is left as it is.
void finish_from_environment() {
    std::string error;
    bool ended_early = false;
    write_end_pictures(error, ended_early);
    if (!error.empty()) say(script_name() + error);
}

[[noreturn]] void bad_script(const std::string& why) {
    say("ORVEX_HEADLESS_SCRIPT: " + why);
    // Exits at once with status 2; no atexit handler runs, and say has already flushed stderr.
    std::_Exit(2);
}

// The script's text: the file the value names, or the value itself.
std::string script_text(const std::string& value) {
    struct stat st {};
    // A value that names a regular file is read as the script; its size is checked through stat
    // before anything is read, against the 1 MiB limit.
    if (::stat(value.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<std::size_t>(st.st_size) > kMaxScriptBytes) bad_script(value + " is larger than 1 MiB");
        std::ifstream in(value, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) bad_script("cannot read " + value);
        return text.str();
    }
    // Anything else must hold a space, tab, newline or semicolon to count as script text; a single
    // word such as a mistyped file name is reported as a missing file.
    if (value.find_first_of(" \t\n;") == std::string::npos)
        bad_script("no file \"" + value + "\" (a script's text holds a command and its arguments)");
    return value;
}

bool start(Script script, bool from_environment, std::string& error) {
    // Every picture file is checked before the state is reset, so a failed start leaves the
    // previous run as it was.
    for (const ScriptAction& a : script.actions)
        if (a.kind == ScriptAction::Kind::png && !can_write_file(a.file, error)) return false;
    Run& r = run();
    r = Run{};
    r.script = std::move(script);
    r.running = true;
    r.choices_need_answers = true;
    r.from_environment = from_environment;
    r.last_named_frame = r.script.end_frame;
    for (const ScriptAction& a : r.script.actions) {
        // last_named_frame becomes the largest frame named: with "end 100" and actions at frames 5
        // and 120, it is 120.
        if (a.frame > r.last_named_frame) r.last_named_frame = a.frame;
        if (a.kind == ScriptAction::Kind::png && a.frame < 0) r.end_pictures = true;
    }
    if (r.script.screen_width > 0) set_screen_size(r.script.screen_width, r.script.screen_height);
    // Frame-0 actions are applied here, before the first frame is presented.
    for (const ScriptAction& a : r.script.actions)
        if (a.frame == 0) act(a);
    return true;
}

}  // namespace

void script_hooks::start_from_environment() {
    // This is set even without a script, so that a box with a choice ends the program with advice
    // rather than going unanswered.
    run().choices_need_answers = true;
    const char* value = std::getenv("ORVEX_HEADLESS_SCRIPT");
    // An empty variable counts as an absent one. A script that cannot be read or started ends the
    // process with status 2, and the atexit handler is registered only after a successful start.
    if (!value || !*value) return;
    Script script;
    std::string error;
    if (!read_script(script_text(value), script, error)) bad_script(error);
    if (!start(std::move(script), true, error)) bad_script(error);
    std::atexit(finish_from_environment);
}

bool script_hooks::reads_frame(int frame) {
    const Run& r = run();
    if (!r.running) return false;
    // With end pictures, every frame from last_named_frame on is read back, because any of them
    // may turn out to be the last one presented.
    if (r.end_pictures && frame >= r.last_named_frame) return true;
    for (const ScriptAction& a : r.script.actions)
        if (a.kind == ScriptAction::Kind::png && a.frame == frame) return true;
    return false;
}

void script_hooks::frame_presented(int frame, HWND window) {
    Run& r = run();
    if (!r.running) return;
    r.window = window;
    // A picture is taken only when last_frame() reports this same frame. Pictures are written
    // before this frame's actions are applied.
    if (reads_frame(frame) && last_frame().number == frame) {
        Picture picture = window_picture(window);
        std::string error;
        for (const ScriptAction& a : r.script.actions)
            if (a.kind == ScriptAction::Kind::png && a.frame == frame) write_picture(picture, a.file, error);
        if (!error.empty()) say(script_name() + error);
        // The end picture is replaced on each frame from last_named_frame on, so it ends up
        // holding the last frame read back.
        if (r.end_pictures && frame >= r.last_named_frame) {
            r.last_picture = std::move(picture);
            r.last_picture_frame = frame;
        }
    }
    for (const ScriptAction& a : r.script.actions)
        if (a.frame == frame) act(a);
    // With "end 100", the close button is pressed at frame 100; if the program is still presenting
    // at frame 200, it is ended.
    if (r.script.end_frame > 0 && frame == r.script.end_frame) close_button(window);
    if (r.script.end_frame > 0 && frame == r.script.end_frame + kFramesToEnd) {
        say("the headless script closed the program's window after frame " + std::to_string(r.script.end_frame) +
            ", and the program went on for " + std::to_string(kFramesToEnd) + " frames; it is ended");
        // _Exit runs no atexit handler, so the end pictures are written here directly first.
        if (r.from_environment) finish_from_environment();
        std::_Exit(1);
    }
}

int script_hooks::answer(const std::string& text, const std::string& caption, UINT type) {
    Run& r = run();
    const bool choice = (type & MB_TYPEMASK) != MB_OK;
    // Answers are taken in order, one for each box, whether or not the box offers a choice; an
    // answer that is not one of this box's button ids is a fatal display error.
    if (r.running && r.next_answer < r.script.answers.size()) {
        const int answer = r.script.answers[r.next_answer++];
        for (const orvex_platform::MessageBoxButton& b : orvex_platform::message_box_buttons(type))
            if (b.id == answer) return answer;
        orvex_platform::fatal_display_error("the headless script answers " + describe_box(text, caption, type) +
                                            " with a button it does not have");
    }
    // A box with only OK, or any box when choices do not need answers, returns 0 without a script
    // answer.
    if (!choice || !r.choices_need_answers) return 0;
    const std::string example =
        "answer " + script_hooks::answer_word(orvex_platform::message_box_buttons(type).front().label);
    if (r.running)
        orvex_platform::fatal_display_error("the headless script has no answer left for " +
                                            describe_box(text, caption, type) + "; add one, for example \"" +
                                            example + "\"");
    orvex_platform::fatal_display_error("nobody can answer " + describe_box(text, caption, type) +
                                        " on the headless display; a script can answer it: ORVEX_HEADLESS_SCRIPT='" +
                                        example + "; end 100' (README, \"Running a program without a display\")");
}

// Not from the environment, so errors are handed back to the caller rather than said on stderr.
bool run_script(Script script, std::string& error) { return start(std::move(script), false, error); }

bool finish_script(std::string& error, bool& ended_early) {
    error.clear();
    write_end_pictures(error, ended_early);
    // Cleared after the end pictures are written, so later hook calls do nothing.
    run().running = false;
    return error.empty();
}

}  // namespace orvex_headless
