// Scripts for the headless display: what a user does to a program that runs
// where nobody sees it. A script answers the program's message boxes, gives
// keys, pointer moves, clicks and drags after chosen frames, writes chosen
// frames as PNG files and ends the program after a number of frames.
//
// Any Orvex program reads one from ORVEX_HEADLESS_SCRIPT when
// ORVEX_DRIVER=headless chose the headless display (a file's name, or the
// script's text itself); a tool that runs a program on the headless display
// itself (grass-snapshot) builds one and runs it with run_script.
//
// The text: one command a line, or several separated by ';'; '#' starts a
// comment. Frames count from 1 as the program presents them; "at F" acts
// once frame F has been presented (at 0: before the first frame), so the
// input reaches the program in the frames after it, one message a frame.
//
//   screen WxH              the headless screen's size (16 to 16384 each)
//   answer BUTTON           the next message box's answer, one per box in
//                           turn: ok, cancel, yes, no, abort, retry, ignore,
//                           try, continue
//   at F key K              K pressed and released; K is a letter, a digit,
//                           or escape, enter, space, tab, backspace, delete,
//                           insert, home, end, pageup, pagedown, left, right,
//                           up, down, shift, ctrl, alt, f1 ... f12
//   at F keydown K          K pressed and held
//   at F keyup K            K released
//   at F move X,Y           the pointer to X,Y of the window's client area
//   at F press [B]          a button pressed (left, right or middle; left
//   at F release [B]        when not named) or released where the pointer is
//   at F click [B] X,Y      move, press and release
//   at F drag B DX,DY       from the middle of the client area, by DX,DY
//   at F close              the window's close button
//   at F png FILE           frame F written to FILE
//   at end png FILE         the last frame the program presented, written
//                           when it has ended
//   end F                   after frame F the window is closed, as by its
//                           close button
//
// "The window" is the one whose frame was presented last. A picture is its
// client area as the headless display shows it: the OpenGL frame, with what
// GDI painted in its child windows (image buttons) over it.
//
// Message boxes: with a script running, a box takes the next answer; one
// with a choice (Yes and No, OK and Cancel, ...) that finds none, or whose
// answer is not one of its buttons, ends the program with status 69 and a
// line saying so. So does a box with a choice on a headless display that
// ORVEX_DRIVER=headless chose without a script. A box with an OK button
// alone that finds no answer goes on as without a script: its caption and
// text go to stderr and it answers 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32.h"

namespace orvex_headless {

struct ScriptAction {
    enum class Kind { key_down, key_up, key_press, move, press, release, click, drag, close, png };
    Kind kind = Kind::key_press;
    int frame = 0;          // after this frame; -1: at the end (png only)
    unsigned key = 0;       // virtual key
    int button = 0;         // 0 left, 1 right, 2 middle
    int x = 0, y = 0;       // client point, or the drag's distance
    std::string file;       // png
};

struct Script {
    int screen_width = 0, screen_height = 0;  // 0: the display's default
    std::vector<int> answers;                 // IDOK ... IDCONTINUE, in turn
    std::vector<ScriptAction> actions;        // in the order given
    int end_frame = 0;                        // 0: the script does not end the program
};

// Reads a script's text. False, with "line N: what is wrong", when it is
// not a script.
bool read_script(std::string_view text, Script& out, std::string& error);

// Runs the script with the program of this process, which is started next
// on the headless display (orvex_headless::activate() first). False, with
// what is wrong, when a picture it names cannot be written.
bool run_script(Script script, std::string& error);

// After the program has ended: writes the pictures of its last frame. False,
// with what is wrong, when one could not be written, or when the program
// ended before the last frame the script names (ended_early then holds the
// number of its last frame).
bool finish_script(std::string& error, bool& ended_early);

}  // namespace orvex_headless
