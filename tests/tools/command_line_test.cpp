// The tools' shared reader of command lines: what it takes, and how it
// refuses, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/arguments/command_line.h"

namespace {

using orvex_arguments::CommandLine;
using orvex_arguments::Reading;

// One row of the table: the words after the program's name and what reading them must give;
// operands, frames and verbose are checked only on rows whose outcome is run.
struct Case {
    const char* what;
    std::vector<const char*> args;  // after the program's name
    Reading::Outcome outcome;
    std::string reason;                 // refused: the reason
    std::vector<std::string> operands;  // run: the operands
    std::string frames;                 // run: the value --frames received ("" when none)
    bool verbose = false;               // run: whether --verbose was given
};

TEST(CommandLine, TakesOptionsAndOperandsAndRefusesTheRestWithItsReason) {
    const Case cases[] = {
        {"nothing", {}, Reading::run, "", {}, "", false},
        {"an option and its value", {"--frames", "5"}, Reading::run, "", {}, "5", false},
        {"an option's value after =", {"--frames=7"}, Reading::run, "", {}, "7", false},
        {"a value that looks like an option", {"--frames", "-3"}, Reading::refused, "--frames takes a number", {}, "",
         false},
        {"a flag", {"--verbose"}, Reading::run, "", {}, "", true},
        {"an operand among options", {"--verbose", "out", "--frames", "2"}, Reading::run, "", {"out"}, "2", true},
        {"\"-\" is an operand", {"-"}, Reading::run, "", {"-"}, "", false},
        {"--help", {"--help"}, Reading::help, "", {}, "", false},
        {"-h", {"-h"}, Reading::help, "", {}, "", false},
        {"--help after other options", {"--frames", "2", "--help"}, Reading::help, "", {}, "", false},
        {"--help as an option's value is the value", {"--frames", "--help"}, Reading::refused,
         "--frames takes a number", {}, "", false},
        {"an unknown option", {"--bogus", "1"}, Reading::refused, "unknown option --bogus", {}, "", false},
        {"an unknown option with =", {"--bogus=1"}, Reading::refused, "unknown option --bogus", {}, "", false},
        {"a short unknown option", {"-x"}, Reading::refused, "unknown option -x", {}, "", false},
        {"an option without its value", {"--frames"}, Reading::refused, "missing value for --frames", {}, "", false},
        {"a flag given a value", {"--verbose=yes"}, Reading::refused, "--verbose takes no value", {}, "", false},
        {"a value the option refuses", {"--frames", "x"}, Reading::refused, "--frames takes a number", {}, "", false},
        {"a word beyond the operands", {"a", "b"}, Reading::refused, "unexpected argument b", {}, "", false},
        {"an unknown option before --help", {"--bogus", "--help"}, Reading::refused, "unknown option --bogus", {}, "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so a value taken in one row cannot show up as the result of the
        // next.
        std::string frames;
        bool verbose = false;
        // With 0 and 1 here, no operand and one operand both run, and a second word is refused ("a
        // b" gives "unexpected argument b"); the last string is the reason for too few operands,
        // which only the second test reaches.
        CommandLine line{"tool", "usage: tool\n", {}, 0, 1, "no file given"};
        // A handler returns an empty string to accept its value, or the reason, which the reader
        // passes on as Reading::reason word for word; the trailing true marks --verbose as taking
        // no value, so "--verbose=yes" is refused.
        line.options = {
            {"--frames",
             [&](const std::string& v) -> std::string {
                 // Only a non-empty run of digits passes: "5" and "7" do; "-3", "x" and "--help"
                 // are refused, which shows the reader gives the next word to --frames even when
                 // it starts with a dash.
                 if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                     return "--frames takes a number";
                 frames = v;
                 return {};
             }},
            {"--verbose",
             [&](const std::string&) -> std::string {
                 verbose = true;
                 return {};
             },
             true},
        };
        // argv[0] is the program's name, which the reader skips; argc counts it, so {"--frames",
        // "5"} is read with argc 3.
        std::vector<const char*> argv = {"tool"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Reading r = orvex_arguments::read_command_line(line, static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.reason, c.reason);
        // A refused or help row may already have called a handler ("--frames 2 --help" sets frames
        // to "2" before help is seen), so captured values are compared only when the line runs.
        if (c.outcome == Reading::run) {
            EXPECT_EQ(r.operands, c.operands);
            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(verbose, c.verbose);
        }
    }
}

// With 1 and 1, zero operands is too few and gives the tool's own reason, while one operand runs.
TEST(CommandLine, TooFewOperandsAreRefusedWithTheToolsOwnWords) {
    CommandLine line{"texgen", "usage: texgen DIR\n", {}, 1, 1, "no output directory given"};
    const char* none[] = {"texgen"};
    const Reading r = orvex_arguments::read_command_line(line, 1, none);
    EXPECT_EQ(r.outcome, Reading::refused);
    EXPECT_EQ(r.reason, "no output directory given");
    const char* one[] = {"texgen", "out"};
    EXPECT_EQ(orvex_arguments::read_command_line(line, 2, one).outcome, Reading::run);
}

}  // namespace
