// The directory a tool writes its files into, checked before it starts.
#pragma once

#include <string>

namespace orvex_arguments {

// Empty when files can be made in `dir`; else why not ("no directory X",
// "X is not a directory", "cannot write into X: Permission denied").
std::string output_directory_problem(const std::string& dir);

}  // namespace orvex_arguments
