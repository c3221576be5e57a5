// The keyboard's keys in a web browser: KeyboardEvent.code, which names a
// key by its place on the keyboard, as the platform's key events.
#pragma once

#include <string_view>

#include "platform/core/driver_services.h"

namespace orvex_web {

// The key event of a key the page reported; vk 0 for a key Windows has no
// virtual key of (or the browser no name of).
orvex_platform::KeyEvent key_for_code(std::string_view code, bool down);

}  // namespace orvex_web
