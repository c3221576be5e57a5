/*
 * Checks that a directory exists, is a directory and can be written into, and wraps that check
 * around read_or_exit for tools whose one operand is that directory.
 */
#include "tools/arguments/output_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/arguments/command_line.h"

namespace orvex_arguments {

std::string output_directory_problem(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return "no directory " + dir + " (" + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode)) return dir + " is not a directory";
#ifdef _WIN32
    constexpr int kMode = W_OK;  // the C library of Windows knows no search permission
#else
    // Making files inside a directory needs search permission as well as write permission.
    constexpr int kMode = W_OK | X_OK;
#endif
    if (::access(dir.c_str(), kMode) != 0) return "cannot write into " + dir + ": " + std::strerror(errno);
    return {};
}

std::string read_output_directory(const char* tool, const std::string& what, int argc, const char* const* argv) {
    const std::string usage = std::string("usage: ") + tool + " DIR\n" + what;
    // Least and most operands are both 1, so read_or_exit returns exactly one operand and front()
    // is always defined.
    const CommandLine line{tool, usage, {}, 1, 1, "no output directory given"};
    const std::string dir = read_or_exit(line, argc, argv).front();
    if (const std::string problem = output_directory_problem(dir); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", tool, problem.c_str());
        // Status 1 keeps a directory problem apart from the status 2 of a usage refusal.
        std::exit(1);
    }
    return dir;
}

}  // namespace orvex_arguments
