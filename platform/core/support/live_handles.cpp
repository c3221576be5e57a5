// How many objects of each kind the process holds (platform_control.h).
#include "platform/core/driver_services.h"
#include "platform/core/gl_contexts/wgl.h"
#include "platform/core/support/kernel.h"
#include "platform/core/user32/cursors_icons.h"
#include "platform/platform_control.h"

namespace orvex_platform {

LiveHandles live_handles() {
    LiveHandles h;
    h.windows = all_windows().size();
    h.gdi_objects = gdi_object_count();
    h.gl_contexts = gl_context_count();
    h.memory_blocks = global_block_count();
    h.cursors = cursor_count();
    return h;
}

}  // namespace orvex_platform
