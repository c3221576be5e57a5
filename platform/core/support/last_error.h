// The thread's last error, as GetLastError gives it (last_error.cpp). Every
// platform operation that fails sets it to the code Windows sets for the
// same failure, through set_last_error, which also has the call log record
// the code beside the operation the program called.
#pragma once

#include "platform/win32.h"

namespace orvex_platform {

void set_last_error(DWORD code);

// `result`, the last error set to `code`: return failed(ERROR_INVALID_HANDLE, FALSE);
template <class T>
T failed(DWORD code, T result) {
    set_last_error(code);
    return result;
}

}  // namespace orvex_platform
