// A tool's command line: its options, each with the reader of its value,
// and the words that are not options (operands). One reader for every tool,
// so that all of them answer alike:
//
//   --help (or -h)       the usage on stdout, exit status 0
//   --name VALUE         also --name=VALUE; a value the option refuses is
//                        said with the option's own reason
//   an unknown option    "unknown option --x"
//   an option at the end without its value   "missing value for --x"
//   a word beyond the operands the tool takes   "unexpected argument x"
//
// Every refusal is one line, "tool: reason", then the usage, on stderr, and
// exit status 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvex_arguments {

struct Option {
    std::string name;  // "--frames"
    // Takes the value (options with one) or is called (flags); returns an
    // empty string when it accepts, else the reason it refuses.
    std::function<std::string(const std::string& value)> take;
    bool flag = false;  // takes no value
};

struct CommandLine {
    std::string program;  // "grass-snapshot"
    std::string usage;    // "usage: grass-snapshot [--out FILE] ...\n" and the options' lines
    std::vector<Option> options;
    std::size_t least_operands = 0;
    std::size_t most_operands = 0;
    std::string missing_operands;  // the reason when fewer are given ("no output directory given")
};

struct Reading {
    enum Outcome { run, help, refused } outcome = run;
    std::string reason;  // refused: why
    std::vector<std::string> operands;
};

// Reads argv[1...] in order: the options' values go to their readers; the
// first refusal, or --help, ends the reading.
Reading read_command_line(const CommandLine& line, int argc, const char* const* argv);

// Reads the command line, or ends the program: the usage on stdout for
// --help (status 0), the refusal and the usage on stderr (status 2). The
// operands, when it goes on.
std::vector<std::string> read_or_exit(const CommandLine& line, int argc, const char* const* argv);

// A refusal found after the reading (options that do not go together):
// "tool: reason" and the usage on stderr, exit status 2.
[[noreturn]] void refuse(const CommandLine& line, const std::string& reason);

}  // namespace orvex_arguments
