// The keyboard's keys by KeyboardEvent.code (the key's place, whatever the
// layout prints on it) as virtual keys, and through the platform's one table
// of the keyboard's keys their scan codes: a US layout's virtual keys, as a
// Windows program finds them by position.
#include "platform/web/web_keys.h"

namespace orvex_web {

namespace {

struct CodeRow {
    std::string_view code;
    unsigned vk;
    // A key of the keypad that has the virtual key of a key of another
    // block (its Enter): its extended flag is the other way round.
    bool keypad_twin = false;
};

constexpr CodeRow kCodes[] = {
    {"Escape", VK_ESCAPE},
    {"Digit1", '1'}, {"Digit2", '2'}, {"Digit3", '3'}, {"Digit4", '4'}, {"Digit5", '5'},
    {"Digit6", '6'}, {"Digit7", '7'}, {"Digit8", '8'}, {"Digit9", '9'}, {"Digit0", '0'},
    {"Minus", VK_OEM_MINUS}, {"Equal", VK_OEM_PLUS}, {"Backspace", VK_BACK}, {"Tab", VK_TAB},
    {"KeyQ", 'Q'}, {"KeyW", 'W'}, {"KeyE", 'E'}, {"KeyR", 'R'}, {"KeyT", 'T'},
    {"KeyY", 'Y'}, {"KeyU", 'U'}, {"KeyI", 'I'}, {"KeyO", 'O'}, {"KeyP", 'P'},
    {"BracketLeft", VK_OEM_4}, {"BracketRight", VK_OEM_6}, {"Enter", VK_RETURN}, {"ControlLeft", VK_LCONTROL},
    {"KeyA", 'A'}, {"KeyS", 'S'}, {"KeyD", 'D'}, {"KeyF", 'F'}, {"KeyG", 'G'},
    {"KeyH", 'H'}, {"KeyJ", 'J'}, {"KeyK", 'K'}, {"KeyL", 'L'},
    {"Semicolon", VK_OEM_1}, {"Quote", VK_OEM_7}, {"Backquote", VK_OEM_3},
    {"ShiftLeft", VK_LSHIFT}, {"Backslash", VK_OEM_5},
    {"KeyZ", 'Z'}, {"KeyX", 'X'}, {"KeyC", 'C'}, {"KeyV", 'V'}, {"KeyB", 'B'}, {"KeyN", 'N'}, {"KeyM", 'M'},
    {"Comma", VK_OEM_COMMA}, {"Period", VK_OEM_PERIOD}, {"Slash", VK_OEM_2},
    {"ShiftRight", VK_RSHIFT}, {"NumpadMultiply", VK_MULTIPLY},
    {"AltLeft", VK_LMENU}, {"Space", VK_SPACE}, {"CapsLock", VK_CAPITAL},
    {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}, {"F4", VK_F4}, {"F5", VK_F5}, {"F6", VK_F6},
    {"F7", VK_F7}, {"F8", VK_F8}, {"F9", VK_F9}, {"F10", VK_F10}, {"F11", VK_F11}, {"F12", VK_F12},
    {"NumLock", VK_NUMLOCK}, {"ScrollLock", VK_SCROLL},
    {"Numpad7", VK_NUMPAD7}, {"Numpad8", VK_NUMPAD8}, {"Numpad9", VK_NUMPAD9}, {"NumpadSubtract", VK_SUBTRACT},
    {"Numpad4", VK_NUMPAD4}, {"Numpad5", VK_NUMPAD5}, {"Numpad6", VK_NUMPAD6}, {"NumpadAdd", VK_ADD},
    {"Numpad1", VK_NUMPAD1}, {"Numpad2", VK_NUMPAD2}, {"Numpad3", VK_NUMPAD3},
    {"Numpad0", VK_NUMPAD0}, {"NumpadDecimal", VK_DECIMAL}, {"NumpadComma", VK_SEPARATOR},
    {"NumpadEnter", VK_RETURN, true}, {"NumpadDivide", VK_DIVIDE},
    {"IntlBackslash", VK_OEM_102},
    {"ControlRight", VK_RCONTROL}, {"AltRight", VK_RMENU}, {"PrintScreen", VK_SNAPSHOT}, {"Pause", VK_PAUSE},
    {"Home", VK_HOME}, {"ArrowUp", VK_UP}, {"PageUp", VK_PRIOR},
    {"ArrowLeft", VK_LEFT}, {"ArrowRight", VK_RIGHT}, {"End", VK_END},
    {"ArrowDown", VK_DOWN}, {"PageDown", VK_NEXT}, {"Insert", VK_INSERT}, {"Delete", VK_DELETE},
    {"MetaLeft", VK_LWIN}, {"MetaRight", VK_RWIN}, {"ContextMenu", VK_APPS},
};

}  // namespace

orvex_platform::KeyEvent key_for_code(std::string_view code, bool down) {
    for (const CodeRow& r : kCodes) {
        if (r.code != code) continue;
        orvex_platform::KeyEvent e = orvex_platform::key_event_for(r.vk, down);
        if (r.keypad_twin) e.extended = !e.extended;
        return e;
    }
    orvex_platform::KeyEvent none;
    none.down = down;
    return none;
}

}  // namespace orvex_web
