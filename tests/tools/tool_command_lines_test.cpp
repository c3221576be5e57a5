// Every tool and example program answers its command line alike: --help on
// stdout with status 0, an unknown option and a stray word called what they
// are, and an output that cannot be written refused before anything is
// drawn or made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

using orvex_test::ProgramOutcome;
using orvex_test::run_program;
using orvex_test::scratch_path;

// Runs `command` in `dir` (the build's bin directory when empty), without a
// display.
ProgramOutcome run(const std::string& command, const std::string& dir = {}) {
    // "cd DIR && " is prefixed only when a directory is given; "env -u DISPLAY" removes DISPLAY
    // from the program's environment.
    return run_program((dir.empty() ? "" : "cd " + dir + " && ") + "env -u DISPLAY " + command);
}

// The name is what each message must begin with; only the last word of stray is expected in the
// "unexpected argument" message.
struct Program {
    const char* name;
    std::string path;
    std::string stray;  // a command line with a word too many
};

// Each path comes from a preprocessor constant, so the same table drives every test below.
const Program kPrograms[] = {
    {"grass-snapshot", GRASS_SNAPSHOT, "picture.png"},
    {"orvex-soak", ORVEX_SOAK, "grass buttons"},
    {"texgen", TEXGEN, "out1 out2"},
    {"buttongen", BUTTONGEN, "out1 out2"},
    {"buttons_example", BUTTONS_EXAMPLE, "picture.png"},
    {"hello", HELLO, "picture.png"},
    {"hello_check", HELLO_CHECK, "picture.ppm"},
};

TEST(ToolCommandLines, HelpGoesToStdoutWithStatusZero) {
    for (const Program& p : kPrograms) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(p.name) + " " + help);
            const ProgramOutcome o = run(p.path + " " + help);
            EXPECT_EQ(o.status, 0) << o.err;
            // rfind with position 0 matches only at the start, so stdout must begin with "usage: "
            // and the program's name.
            EXPECT_EQ(o.out.rfind(std::string("usage: ") + p.name, 0), 0u) << o.out;
            EXPECT_EQ(o.err, "");
        }
    }
}

// A usage error must exit with status 2, put the exact message on the first line of stderr, show
// the usage somewhere in stderr, and leave stdout empty.
TEST(ToolCommandLines, UnknownOptionsAndStrayWordsAreCalledWhatTheyAre) {
    for (const Program& p : kPrograms) {
        const struct {
            std::string args;
            std::string first_line;
        } cases[] = {
            {"--bogus 1", std::string(p.name) + ": unknown option --bogus"},
            {"--bogus", std::string(p.name) + ": unknown option --bogus"},
            {p.stray, std::string(p.name) + ": unexpected argument " + p.stray.substr(p.stray.rfind(' ') + 1)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + c.args);
            const ProgramOutcome o = run(p.path + " " + c.args);
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.first_line) << o.err;
            EXPECT_NE(o.err.find(std::string("usage: ") + p.name), std::string::npos) << o.err;
            EXPECT_EQ(o.out, "");
        }
    }
}

// A path under a directory that does not exist, a plain file where a directory is wanted, and a
// directory where a file is wanted; each must fail with status 1, not the usage status 2.
TEST(ToolCommandLines, AnOutputThatCannotBeWrittenIsRefusedBeforeAnythingIsDrawn) {
    const std::filesystem::path dir = scratch_path("tool_command_lines_out");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain-file") << "not a directory";
    const std::string nowhere = (dir / "no-such-directory" / "picture").string();
    const std::string file = (dir / "plain-file").string();
    const struct {
        std::string command;
        int status;
        std::string err;
    } cases[] = {
        {std::string(GRASS_SNAPSHOT) + " --out " + nowhere + ".png", 1,
         "grass-snapshot: cannot open " + nowhere + ".png for writing: No such file or directory\n"},
        {std::string(GRASS_SNAPSHOT) + " --out " + dir.string(), 1,
         "grass-snapshot: cannot open " + dir.string() + " for writing: it is a directory\n"},
        {std::string(BUTTONS_EXAMPLE) + " --snapshot " + nowhere + ".png", 1,
         "buttons_example: cannot open " + nowhere + ".png for writing: No such file or directory\n"},
        {std::string(HELLO_CHECK) + " --snapshot " + nowhere + ".ppm", 1,
         "hello_check: cannot open " + nowhere + ".ppm for writing: No such file or directory\n"},
        {std::string(TEXGEN) + " " + nowhere, 1,
         "texgen: no directory " + nowhere + " (No such file or directory)\n"},
        {std::string(TEXGEN) + " " + file, 1, "texgen: " + file + " is not a directory\n"},
        {std::string(BUTTONGEN) + " " + file, 1, "buttongen: " + file + " is not a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramOutcome o = run(c.command);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.err);
        // Empty stdout shows the program stopped at the check, before drawing or writing anything.
        EXPECT_EQ(o.out, "") << "nothing was drawn or written";
    }
    std::filesystem::remove_all(dir);
}

// Each command runs inside the empty scratch directory, so any file a tool writes to its working
// directory would be found; "texgen . --help" shows --help wins even after an operand.
TEST(ToolCommandLines, HelpMakesNothing) {
    const std::filesystem::path dir = scratch_path("tool_command_lines_help");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& command : {std::string(TEXGEN) + " --help", std::string(TEXGEN) + " . --help",
                                       std::string(BUTTONGEN) + " . --help", std::string(GRASS_SNAPSHOT) + " --help"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run(command, dir.string()).status, 0);
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << "files were written";
    }
    std::filesystem::remove_all(dir);
}

TEST(ToolCommandLines, TheSoakStatesItsSmallestRunAndSaysWhenItRaisesTheFrames) {
    const ProgramOutcome help = run(std::string(ORVEX_SOAK) + " --help");
    // The help text is wrapped, so the match includes the newline and the indent of the following
    // line.
    EXPECT_NE(help.out.find("at least three\n                cycles"), std::string::npos) << help.out;
    // One frame asked for: three cycles of the buttons example are run.
    const ProgramOutcome o = run(std::string(ORVEX_SOAK) + " buttons --frames 1 --samples 1", BIN_DIR);
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    // --frames 1 is raised to the smallest run: 3 cycles of 270 frames is 3 × 270 = 810, and the
    // notice goes to stderr while the run itself still exits 0.
    EXPECT_EQ(o.err, "orvex-soak: the smallest run is 3 input cycles of 270 frames; running 810 frames\n");
    EXPECT_NE(o.out.find("orvex-soak buttons: 810 frames"), std::string::npos) << o.out;
    // --screen belongs to the grass program.
    const ProgramOutcome screen = run(std::string(ORVEX_SOAK) + " buttons --screen 64x48");
    // An option that exists for another program is still a usage error, status 2, with its own
    // message on the first line.
    EXPECT_EQ(screen.status, 2);
    EXPECT_EQ(screen.err.substr(0, screen.err.find('\n')), "orvex-soak: --screen is for the grass program only");
}

}  // namespace
