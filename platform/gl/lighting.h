// Colour material between the layer's files: the material follows the
// current colour while it is on.
#pragma once

namespace orvex_gl {

struct Context;

// Copies the current colour into the material values colour material
// tracks, when it is on. Called where the material's own values are read or
// colour material changes; drawing reads the vertex colours themselves.
void track_color_material(Context& c);

}  // namespace orvex_gl
