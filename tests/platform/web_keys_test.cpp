// The web driver's keys: KeyboardEvent.code, the place of a key, as the
// virtual key, scan code and extended flag a Windows keyboard gives that
// place. The table is plain C++ (platform/web/web_keys.cpp) and is tested
// here, natively; the browser tests press keys through it.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/web_keys.h"
#include "platform/win32.h"

namespace {

struct CodeCase {
    const char* code;
    unsigned vk;  // 0: no key
    unsigned scan;
    bool extended;
};

const CodeCase kCases[] = {
    {"Escape", VK_ESCAPE, 0x01, false},
    {"Digit1", '1', 0x02, false},
    {"Digit0", '0', 0x0B, false},
    {"KeyA", 'A', 0x1E, false},
    {"KeyS", 'S', 0x1F, false},
    {"KeyZ", 'Z', 0x2C, false},
    {"Enter", VK_RETURN, 0x1C, false},
    {"NumpadEnter", VK_RETURN, 0x1C, true},  // the keypad's twin of Enter
    {"Numpad8", VK_NUMPAD8, 0x48, false},
    {"ArrowUp", VK_UP, 0x48, true},          // the separate block: the keypad's 8, extended
    {"ShiftLeft", VK_SHIFT, 0x2A, false},    // sided keys come as their generic code
    {"ShiftRight", VK_SHIFT, 0x36, false},
    {"ControlRight", VK_CONTROL, 0x1D, true},
    {"AltRight", VK_MENU, 0x38, true},
    {"F1", VK_F1, 0x3B, false},
    {"IntlBackslash", VK_OEM_102, 0x56, false},
    {"Space", VK_SPACE, 0x39, false},
    // Names the table does not know: no key, rather than a guess.
    {"Fn", 0, 0, false},
    {"", 0, 0, false},
    {"keya", 0, 0, false},
};

TEST(WebKeys, KeyboardEventCodesAsTheKeysOfThatPlace) {
    for (const CodeCase& c : kCases) {
        SCOPED_TRACE(std::string("code \"") + c.code + "\"");
        for (bool down : {true, false}) {
            const orvex_platform::KeyEvent e = orvex_web::key_for_code(c.code, down);
            EXPECT_EQ(e.vk, c.vk);
            EXPECT_EQ(e.down, down);
            if (c.vk == 0) continue;
            EXPECT_EQ(e.scan, c.scan);
            EXPECT_EQ(e.extended, c.extended);
        }
    }
}

}  // namespace
