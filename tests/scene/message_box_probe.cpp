// A program whose first platform call is one message box, for the tests of
// a program started without a display:
//   message_box_probe tell|ask CAPTION TEXT
// `tell` shows the box with an OK button alone, `ask` with Yes and No. It
// prints the answer on stdout and ends with status 0 if the box returned.
#include <cstdio>
#include <cstring>

#include "platform/win32.h"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "tell") != 0 && std::strcmp(argv[1], "ask") != 0)) {
        std::fprintf(stderr, "usage: message_box_probe tell|ask CAPTION TEXT\n");
        return 2;
    }
    const UINT type = std::strcmp(argv[1], "tell") == 0 ? MB_OK : MB_YESNO | MB_ICONQUESTION;
    std::printf("answer %d\n", MessageBoxA(nullptr, argv[3], argv[2], type));
    return 0;
}
