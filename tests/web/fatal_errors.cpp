// A program that ends in a fatal error after its first frame, for the
// browser tests (fatal_errors.test.mjs): built twice, as range_error (a
// texture slot outside the range: the framework's fatal range error) and as
// throw_error (THROWERROR, whose message box comes first).
#include "framework/orvex.h"

using namespace orvex;

int main() {
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    CREATEOGLWINDOW("Fatal error", 320, 240, 32, false);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(DCWINDOW);
#if ORVEX_TEST_THROW_ERROR
    // "è" is the Windows-1252 byte E8, as the framework's own messages have it.
    THROWERROR("Qualcosa non \xE8 andato");
#else
    TEXTURESELECTID(9999);
#endif
    return 3;  // not reached
}
