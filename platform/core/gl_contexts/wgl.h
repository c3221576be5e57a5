// WGL over the EGL backend (wgl.cpp): what it tells the rest of the platform
// layer.
#pragma once

#include <cstddef>

namespace orvex_platform {

// The rendering contexts the process holds.
std::size_t gl_context_count();

}  // namespace orvex_platform
