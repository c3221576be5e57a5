// A program run as a user runs it, in a process of its own, on an X
// server; and waiting for the windows it shows.
#pragma once

// GoogleTest before Xlib, whose macros clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace orvex_test {

class ProgramUnderTest {
public:
    struct Options {
        std::string dir;      // its working directory; empty: the tests'
        std::string errors;   // a file its stderr goes to; empty: the tests' stderr
        std::string display;  // DISPLAY; empty: the tests'
    };
    ProgramUnderTest() = default;
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest() { kill(); }

    // Starts `path` with no arguments (a test's assertion fails if it cannot).
    void start(const char* path, const Options& options);
    // Whether it has ended (reaped once it has).
    bool exited();
    // Its exit status (128 + the signal for one a signal ended), -1 when it
    // did not end within `seconds`.
    int wait_exit(int seconds = 30);
    void kill();

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

// A directory of its own under /tmp, removed with what it holds when the
// object goes (an assertion fails if it cannot be made).
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The lines of a file that begin with `prefix`, each with its newline: a
// program's own lines among those a sanitizer or a library may add.
std::string lines_starting(const std::string& file, const std::string& prefix);

// Waits for a shown top-level window of that name holding the focus: 0
// when none came within `seconds`, or the program ended first.
::Window wait_for_window(Display* dpy, const std::string& name, ProgramUnderTest& program, int seconds = 30);

}  // namespace orvex_test
