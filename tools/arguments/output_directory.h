// The directory a tool writes its files into, checked before it starts.
#pragma once

#include <string>

namespace orvex_arguments {

// Empty when files can be made in `dir`; else why not ("no directory X",
// "X is not a directory", "cannot write into X: Permission denied").
std::string output_directory_problem(const std::string& dir);

// For a generator whose one operand is the directory it writes into: reads
// its command line ("usage: TOOL DIR" and what it writes there), and answers
// the directory. --help and refusals end the program as read_or_exit does;
// a directory that cannot be written into ends it with "TOOL: reason" on
// stderr and status 1.
std::string read_output_directory(const char* tool, const std::string& what, int argc, const char* const* argv);

}  // namespace orvex_arguments
