// The capabilities of glEnable and glDisable: which OpenGL 1.1 names exist,
// and which of them change what is drawn.
#pragma once

#include <GL/gl.h>

#include <bitset>
#include <cstddef>
#include <optional>

namespace orvex_gl {

// Drawn by the layer: depth test, culling, lighting and lights, alpha test,
// 2D texturing, normalize, blending, colour material, fog, scissor test,
// polygon offset for filled polygons, dithering, texture co-ordinate
// generation. The others OpenGL 1.1 names (smoothing, stipples, evaluators,
// logic operations, clip planes, 1D texturing, stencil test) are kept and
// answered by glIsEnabled, and change nothing drawn.
enum class Capability : std::size_t {
    depth_test,
    cull_face,
    lighting,
    light0,
    light7 = light0 + 7,
    alpha_test,
    texture_2d,
    normalize,
    blend,
    color_material,
    fog,
    scissor_test,
    polygon_offset_fill,
    dither,
    texture_gen_s,
    texture_gen_t,
    texture_gen_r,
    texture_gen_q,
    // kept only
    polygon_offset_line,
    polygon_offset_point,
    line_smooth,
    point_smooth,
    polygon_smooth,
    line_stipple,
    polygon_stipple,
    auto_normal,
    texture_1d,
    index_logic_op,
    color_logic_op,
    stencil_test,
    clip_plane0,
    clip_plane5 = clip_plane0 + 5,
    map1_color_4,
    map1_index,
    map1_normal,
    map1_texture_coord_1,
    map1_texture_coord_2,
    map1_texture_coord_3,
    map1_texture_coord_4,
    map1_vertex_3,
    map1_vertex_4,
    map2_color_4,
    map2_index,
    map2_normal,
    map2_texture_coord_1,
    map2_texture_coord_2,
    map2_texture_coord_3,
    map2_texture_coord_4,
    map2_vertex_3,
    map2_vertex_4,
    count
};
constexpr std::size_t kCapabilityCount = static_cast<std::size_t>(Capability::count);

inline Capability light_capability(int i) {
    return static_cast<Capability>(static_cast<std::size_t>(Capability::light0) + static_cast<std::size_t>(i));
}

// The capability an OpenGL 1.1 name stands for; none for another value.
std::optional<Capability> capability_of(GLenum cap);

// Dithering is the one capability on at first.
std::bitset<kCapabilityCount> default_capabilities();

}  // namespace orvex_gl
