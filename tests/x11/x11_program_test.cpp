// The grass program on an X server, as a user runs it: the start-up
// question, the window in either mode, keys, and its end on Escape and on
// the close button with exit status 0.
#include "tests/x11/x11_fixture.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/platform_control.h"
#include "tests/x11/program_under_test.h"
#include "tests/x11/xvfb.h"

namespace orvex_test {
namespace {

const char* const kTitle = "Effetto per creare erba sulle superfici - 1/5 selezione";

class X11Program : public X11Test {
protected:
    void TearDown() override {
        program_.kill();
        X11Test::TearDown();
    }

    // Starts the program, by default in the tests' working directory, on their display.
    void start(const ProgramUnderTest::Options& options = {}) { program_.start(ORVEX_GRASS_PROGRAM, options); }
    // Waits for a shown window of that name holding the focus.
    ::Window wait_for(const std::string& name, int seconds = 30) {
        return wait_for_window(dpy, name, program_, seconds);
    }
    // The exit status, -1 when the program did not end in time.
    int wait_exit(int seconds = 30) { return program_.wait_exit(seconds); }
    void press(KeySym sym) { press_key(dpy, sym); }

    struct Geometry {
        int x, y, width, height, border;
    };
    Geometry geometry(::Window w) {
        ::Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(dpy, w, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child);
        return Geometry{x, y, static_cast<int>(width), static_cast<int>(height), static_cast<int>(border)};
    }

    ProgramUnderTest program_;
};

TEST_F(X11Program, AnsweringNoOpensTheWindowAndEscapeEndsTheProgram) {
    start();
    ASSERT_NE(wait_for("Video!"), 0u) << "no start-up question";
    press(XK_n);
    ::Window main = wait_for(kTitle);
    ASSERT_NE(main, 0u) << "no program window";
    // 800 by 600 with the frame and caption: the client area is a little smaller.
    Geometry g = geometry(main);
    EXPECT_GT(g.width, 780);
    EXPECT_LT(g.width, 800);
    EXPECT_GT(g.height, 560);
    EXPECT_LT(g.height, 600);
    press(XK_2);
    press(XK_Escape);
    EXPECT_EQ(wait_exit(), 0);
}

TEST_F(X11Program, AnsweringYesCoversTheScreen) {
    start();
    ASSERT_NE(wait_for("Video!"), 0u);
    press(XK_y);
    ::Window main = wait_for(kTitle);
    ASSERT_NE(main, 0u);
    Geometry g = geometry(main);
    EXPECT_EQ(g.x - g.border, 0);
    EXPECT_EQ(g.y - g.border, 0);
    EXPECT_EQ(g.width + 2 * g.border, screen_width());
    EXPECT_EQ(g.height + 2 * g.border, screen_height());
    press(XK_Escape);
    EXPECT_EQ(wait_exit(), 0);
}

TEST_F(X11Program, CloseButtonEndsTheProgram) {
    start();
    ASSERT_NE(wait_for("Video!"), 0u);
    press(XK_n);
    ::Window main = wait_for(kTitle);
    ASSERT_NE(main, 0u);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = main;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, main, False, NoEventMask, &e);
    XSync(dpy, False);
    EXPECT_EQ(wait_exit(), 0);
}

TEST_F(X11Program, NamesEachMissingImageFileOnStderrAndRunsWithoutThem) {
    ScratchDirectory scratch;
    const std::string& dir = scratch.path();
    const std::string errors = dir + "/stderr.txt";
    start({dir, errors, ""});
    ASSERT_NE(wait_for("Video!"), 0u);
    press(XK_n);
    ASSERT_NE(wait_for(kTitle), 0u);
    press(XK_Escape);
    EXPECT_EQ(wait_exit(), 0);
    std::string expected;
    for (const char* name : {"Floor04.bmp", "wall.bmp", "grassb00.tga", "grassb01.tga", "grassb02.tga",
                             "grassc00.tga", "grassc01.tga"})
        expected += std::string("grass: image file \"") + name + "\" not found in " + dir + "\n";
    EXPECT_EQ(lines_starting(errors, "grass:"), expected);
}

TEST_F(X11Program, ALostServerEndsTheProgramWithOneLineAndItsOwnStatus) {
    // Where the program is when its server ends: in the start-up question,
    // or in the frame loop, drawing.
    for (const bool in_frame_loop : {false, true}) {
        SCOPED_TRACE(in_frame_loop ? "the frame loop" : "the question box");
        XServer server;
        std::string why_not;
        ASSERT_TRUE(server.start({"Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, why_not))
            << why_not;
        Display* there = XOpenDisplay(server.display().c_str());
        ASSERT_NE(there, nullptr);
        ScratchDirectory scratch;
        const std::string errors = scratch.path() + "/stderr.txt";
        start({"", errors, server.display()});
        ::Window box = wait_for_window(there, "Video!", program_);
        EXPECT_NE(box, 0u) << "no start-up question";
        if (in_frame_loop && box) {
            press_key(there, XK_n);
            EXPECT_NE(wait_for_window(there, kTitle, program_), 0u) << "no program window";
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
        }
        XCloseDisplay(there);
        const std::string name = server.display();
        server.stop();
        EXPECT_EQ(wait_exit(), orvex_platform::EXIT_DISPLAY_LOST);
        // One line of the platform's, and no word from Xlib.
        EXPECT_EQ(lines_starting(errors, "orvex:"),
                  "orvex: the connection to the display \"" + name + "\" was lost\n");
        EXPECT_EQ(lines_starting(errors, "X connection"), "");
        EXPECT_EQ(lines_starting(errors, "XIO"), "");
    }
}

TEST_F(X11Program, TheHeadlessDisplaysControlsEndAProgramThatRunsOnX11) {
    // In a child of this process, where the X11 driver runs.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(fds[1], 2);
        orvex_headless::set_screen_size(640, 480);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), orvex_platform::EXIT_DISPLAY_UNAVAILABLE);
    EXPECT_NE(text.find("orvex: the headless display's controls were used while the x11 driver runs"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace orvex_test
