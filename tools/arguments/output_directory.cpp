#include "tools/arguments/output_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex_arguments {

std::string output_directory_problem(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return "no directory " + dir + " (" + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode)) return dir + " is not a directory";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir + ": " + std::strerror(errno);
    return {};
}

}  // namespace orvex_arguments
