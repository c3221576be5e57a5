// Files the platform reads by name (bitmaps, cursors and icons): only a
// regular file is read. A directory, a pipe or a device is taken as a name
// that cannot be opened, as Windows takes a name that is no file: a pipe
// would wait for a writer and a device could be read without end.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/core/support/last_error.h"

namespace orvex_platform {

inline bool is_regular_file(const char* name) {
    struct stat st {};
    return name && *name && ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Whether `name` is a regular file; when it is not, the last error is what
// Windows answers opening it: ERROR_FILE_NOT_FOUND for a name of nothing in
// a folder that is there, ERROR_PATH_NOT_FOUND when the folder is missing
// too, ERROR_ACCESS_DENIED for a directory or anything else.
inline bool regular_file_or_error(const char* name) {
    if (is_regular_file(name)) return true;
    struct stat st {};
    if (!name || !*name) return failed(ERROR_PATH_NOT_FOUND, false);
    if (::stat(name, &st) == 0) return failed(ERROR_ACCESS_DENIED, false);
    if (errno != ENOENT && errno != ENOTDIR) return failed(ERROR_ACCESS_DENIED, false);
    const std::string path(name);
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const bool folder_there = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return failed(folder_there ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND, false);
}

}  // namespace orvex_platform
