// The thread's message queue (message_queue.cpp). The calls that post a
// display's input to it, post_input_message and post_mouse_input, are in
// driver_services.h.
#pragma once

#include <cstddef>

#include "platform/win32.h"

namespace orvex_platform {

// Drops what is queued for a window that goes away.
void purge_messages_for(HWND wnd);
std::size_t queued_message_count();

}  // namespace orvex_platform
