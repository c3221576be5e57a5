// Texture images recorded in display lists, executed again.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex_gl {

struct Context;

// Defines a level (glTexImage2D) or replaces a region of one
// (glTexSubImage2D) from the blob a list recorded.
void replay_image(Context& c, bool sub_image, const std::vector<std::uint8_t>& blob);

}  // namespace orvex_gl
