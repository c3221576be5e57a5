/*
 * Runs a program as a forked child with its own working directory, stderr file and DISPLAY, then
 * polls it, waits for it or kills it. It also makes a temporary directory, keeps the lines of a
 * file that start with a prefix, and polls the tests' connection for a focused window by name. The
 * child's pid stays in pid_ until waitpid reaps it. After that, pid_ is -1 and status_ holds the
 * raw wait status, so exited, wait_exit and kill do nothing for a reaped or never-started child.
 */
#include "tests/x11/program_under_test.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/x11/x11_fixture.h"

namespace orvex_test {

// In the child, a failed setup step ends it with 125 and a failed exec with 126, so a test sees
// these as exit codes; the parent only records the pid and returns at once.
void ProgramUnderTest::start(const char* path, const Options& options) {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
        unsetenv("ORVEX_DRIVER");  // the program picks the X11 driver itself
        if (!options.display.empty()) setenv("DISPLAY", options.display.c_str(), 1);
        if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(125);
        if (!options.errors.empty()) {
            const int fd = open(options.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(125);
        }
        execl(path, path, static_cast<char*>(nullptr));
        _exit(126);
    }
}

// WNOHANG makes this a poll that returns false at once while the child runs; once reaped, the pid
// is cleared so waitpid is never called twice for the same child.
bool ProgramUnderTest::exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = status;
        return true;
    }
    return false;
}

int ProgramUnderTest::wait_exit(int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // For example, exit(3) gives 3, and a child ended by SIGKILL (9) gives 137.
        if (exited()) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void ProgramUnderTest::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Waiting after SIGKILL reaps the child so no zombie is left; its status is discarded, so
    // status_ keeps its earlier value.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

ScratchDirectory::ScratchDirectory() {
    // mkdtemp replaces the six X characters in place, so the name must be a writable array.
    char name[] = "/tmp/orvex-test.XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the directory is already
    // gone or was never made.
    std::filesystem::remove_all(path_, ignored);
}

std::string lines_starting(const std::string& file, const std::string& prefix) {
    std::ifstream in(file);
    std::string lines;
    // rfind(prefix, 0) can match only at position 0, so this is a prefix test; a file that cannot
    // be opened gives an empty string.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines += line + "\n";
    return lines;
}

::Window wait_for_window(Display* dpy, const std::string& name, ProgramUnderTest& program, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (::Window w : windows_named(dpy, name))
            if (shown_with_focus(dpy, w)) return w;
        // This is checked after the window search, so a window shown just before the program ended
        // still counts; an ended program returns 0 at once instead of waiting out the seconds.
        if (program.exited()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

}  // namespace orvex_test
