// What every driver's message box shares: the buttons of each box type.
#pragma once

#include <vector>

#include "platform/win32.h"

namespace orvex_platform {

struct MessageBoxButton {
    int id;             // the answer, IDOK ... IDCONTINUE
    const char* label;  // '&' marks the access key
};

// The buttons of a box of this type (MB_OK ... MB_CANCELTRYCONTINUE), left
// to right; an unknown type has the OK button alone.
std::vector<MessageBoxButton> message_box_buttons(UINT type);

}  // namespace orvex_platform
