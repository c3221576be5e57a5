// Cursors and icons: the system's, and those read from .cur and .ico files.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/driver_services.h"
#include "platform/win32.h"

namespace orvex_platform {

// CursorImage and find_cursor, which drivers use too, are in driver_services.h.

// The cursors and icons the process holds, the system's included.
std::size_t cursor_count();

// Reads the first image of a .cur or .ico file held in `bytes`; false when
// the bytes are not such a file.
bool decode_cursor_file(const std::vector<unsigned char>& bytes, CursorImage& out);

}  // namespace orvex_platform
