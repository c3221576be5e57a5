// What the headless driver asks of the script that runs (headless_script.h),
// and what the script's reader and runner share. Not for programs.
#pragma once

#include <string>

#include "platform/win32.h"

namespace orvex_headless::script_hooks {

// For a headless display that ORVEX_DRIVER=headless chose: boxes with a
// choice need an answer from now on, and the script ORVEX_HEADLESS_SCRIPT
// holds or names runs. A value that is not a script ends the program with
// status 2 and a line saying what is wrong.
void start_from_environment();

// Whether the running script needs frame `frame` read back.
bool reads_frame(int frame);

// After frame `frame` of `window` has been presented (and read back when
// the script asked for it).
void frame_presented(int frame, HWND window);

// The answer to a box that the program's own controls did not answer: the
// script's next one. A box with a choice that finds none, where one is
// needed, ends the program (status 69); a box with OK alone answers 0.
int answer(const std::string& text, const std::string& caption, UINT type);

// The word a script answers a box's button with: its label in lower case
// up to the first blank, without the access key's mark ("&Try Again": try).
std::string answer_word(const char* label);

}  // namespace orvex_headless::script_hooks
