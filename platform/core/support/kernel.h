// Kernel services (kernel.cpp): what they tell the rest of the platform
// layer.
#pragma once

#include <cstddef>

namespace orvex_platform {

// The global memory blocks the process holds.
std::size_t global_block_count();

}  // namespace orvex_platform
