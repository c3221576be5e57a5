// The thread's last error: GetLastError, SetLastError, and the platform's
// own failures.
#include "platform/core/support/last_error.h"

#include "platform/core/support/call_log.h"

namespace orvex_platform {

namespace {
thread_local DWORD g_last_error = ERROR_SUCCESS;
}  // namespace

void set_last_error(DWORD code) {
    g_last_error = code;
    if (code != ERROR_SUCCESS) note_failure(code);
}

}  // namespace orvex_platform

DWORD WINAPI GetLastError() {
    ORVEX_API();
    return orvex_platform::g_last_error;
}

void WINAPI SetLastError(DWORD code) {
    ORVEX_API(code);
    orvex_platform::g_last_error = code;
}
