// glEnable, glDisable, glIsEnabled.
#include "platform/gl/capabilities.h"

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/gl.h"
#include "platform/gl/lighting.h"

namespace orvex_gl {

namespace {

// Pairs an OpenGL name with the capability it stands for, for the lookup in capability_of.
struct Name {
    GLenum cap;
    Capability capability;
};

// Searched in order by capability_of for any name that is neither a light nor a clip plane. Those
// two are ranges worked out from their first name, so they have no rows here.
constexpr Name kNames[] = {
    {GL_DEPTH_TEST, Capability::depth_test},
    {GL_CULL_FACE, Capability::cull_face},
    {GL_LIGHTING, Capability::lighting},
    {GL_ALPHA_TEST, Capability::alpha_test},
    {GL_TEXTURE_2D, Capability::texture_2d},
    {GL_NORMALIZE, Capability::normalize},
    {GL_BLEND, Capability::blend},
    {GL_COLOR_MATERIAL, Capability::color_material},
    {GL_FOG, Capability::fog},
    {GL_SCISSOR_TEST, Capability::scissor_test},
    {GL_POLYGON_OFFSET_FILL, Capability::polygon_offset_fill},
    {GL_DITHER, Capability::dither},
    {GL_TEXTURE_GEN_S, Capability::texture_gen_s},
    {GL_TEXTURE_GEN_T, Capability::texture_gen_t},
    {GL_TEXTURE_GEN_R, Capability::texture_gen_r},
    {GL_TEXTURE_GEN_Q, Capability::texture_gen_q},
    {GL_POLYGON_OFFSET_LINE, Capability::polygon_offset_line},
    {GL_POLYGON_OFFSET_POINT, Capability::polygon_offset_point},
    {GL_LINE_SMOOTH, Capability::line_smooth},
    {GL_POINT_SMOOTH, Capability::point_smooth},
    {GL_POLYGON_SMOOTH, Capability::polygon_smooth},
    {GL_LINE_STIPPLE, Capability::line_stipple},
    {GL_POLYGON_STIPPLE, Capability::polygon_stipple},
    {GL_AUTO_NORMAL, Capability::auto_normal},
    {GL_TEXTURE_1D, Capability::texture_1d},
    {GL_INDEX_LOGIC_OP, Capability::index_logic_op},
    {GL_COLOR_LOGIC_OP, Capability::color_logic_op},
    {GL_STENCIL_TEST, Capability::stencil_test},
    {GL_MAP1_COLOR_4, Capability::map1_color_4},
    {GL_MAP1_INDEX, Capability::map1_index},
    {GL_MAP1_NORMAL, Capability::map1_normal},
    {GL_MAP1_TEXTURE_COORD_1, Capability::map1_texture_coord_1},
    {GL_MAP1_TEXTURE_COORD_2, Capability::map1_texture_coord_2},
    {GL_MAP1_TEXTURE_COORD_3, Capability::map1_texture_coord_3},
    {GL_MAP1_TEXTURE_COORD_4, Capability::map1_texture_coord_4},
    {GL_MAP1_VERTEX_3, Capability::map1_vertex_3},
    {GL_MAP1_VERTEX_4, Capability::map1_vertex_4},
    {GL_MAP2_COLOR_4, Capability::map2_color_4},
    {GL_MAP2_INDEX, Capability::map2_index},
    {GL_MAP2_NORMAL, Capability::map2_normal},
    {GL_MAP2_TEXTURE_COORD_1, Capability::map2_texture_coord_1},
    {GL_MAP2_TEXTURE_COORD_2, Capability::map2_texture_coord_2},
    {GL_MAP2_TEXTURE_COORD_3, Capability::map2_texture_coord_3},
    {GL_MAP2_TEXTURE_COORD_4, Capability::map2_texture_coord_4},
    {GL_MAP2_VERTEX_3, Capability::map2_vertex_3},
    {GL_MAP2_VERTEX_4, Capability::map2_vertex_4},
};

// The capabilities ES 2 has itself; the layer passes them on.
GLenum es2_capability(Capability c) {
    // Only these six reach ES 2 directly. Every other capability gives 0, which set_capability
    // reads as none, because no case here returns 0.
    switch (c) {
        case Capability::depth_test: return GL_DEPTH_TEST;
        case Capability::cull_face: return GL_CULL_FACE;
        case Capability::blend: return GL_BLEND;
        case Capability::scissor_test: return GL_SCISSOR_TEST;
        case Capability::polygon_offset_fill: return GL_POLYGON_OFFSET_FILL;
        case Capability::dither: return GL_DITHER;
        default: return 0;
    }
}

// Those that change the generated shaders.
bool in_shaders(Capability c) {
    // Relies on the enum's order: lighting and light0 to light7 are consecutive, as are
    // texture_gen_s to texture_gen_q. For example, light3 is light0 + 3 and falls inside the first
    // range. Reordering Capability would silently change this test.
    const auto i = static_cast<std::size_t>(c);
    return (i >= static_cast<std::size_t>(Capability::lighting) && i <= static_cast<std::size_t>(Capability::light7)) ||
           c == Capability::alpha_test || c == Capability::texture_2d || c == Capability::normalize ||
           c == Capability::color_material || c == Capability::fog ||
           (i >= static_cast<std::size_t>(Capability::texture_gen_s) &&
            i <= static_cast<std::size_t>(Capability::texture_gen_q));
}

// The command is recorded for a list before the name is checked. In GL_COMPILE mode an unknown
// name is therefore stored rather than refused at once.
void set_capability(GLenum cap, bool on) {
    Context* c = current_context();
    if (!c || compile_only(*c, list_command(on ? ListOp::enable : ListOp::disable, cap))) return;
    if (c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    const auto which = capability_of(cap);
    if (!which) return c->raise(GL_INVALID_ENUM);
    // Setting a capability to the value it already has flushes nothing and bumps no uniform
    // version.
    if (c->is_on(*which) == on) return;
    // Vertices already gathered are drawn under the old state before ES 2 or the shader inputs
    // change. Otherwise they would be drawn with the new state.
    if (const GLenum es2_cap = es2_capability(*which)) {
        before_drawing_state_change(*c);
        on ? es2.Enable(es2_cap) : es2.Disable(es2_cap);
    } else if (in_shaders(*which)) {
        before_drawing_state_change(*c);
    }
    // Colour material: while it is on, the current colour is the material's
    // value, from the moment it is switched on.
    if (*which == Capability::color_material) track_color_material(*c);
    // The bitset is indexed by the enum's value, so the order of Capability is also the bit order.
    c->enabled.set(static_cast<std::size_t>(*which), on);
    // With the bit flipped between the two calls, exactly one of them sees colour material on: the
    // first one when disabling, the second one when enabling.
    if (*which == Capability::color_material) {
        track_color_material(*c);
        // The batch was already flushed above, since colour material is among the shader
        // capabilities. Only the version bump of uniforms_changed is still needed.
        ++c->uniform_versions[static_cast<std::size_t>(UniformGroup::lighting)];
    }
}

}  // namespace

// Lights are found by offset from GL_LIGHT0, up to kMaxLights (8): GL_LIGHT0 + 3 gives light3.
// Clip planes work the same way: GL_CLIP_PLANE2 gives clip_plane0 + 2. Any other value is looked
// up in kNames, and nullopt means an unknown name.
std::optional<Capability> capability_of(GLenum cap) {
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + kMaxLights) return light_capability(static_cast<int>(cap - GL_LIGHT0));
    if (cap >= GL_CLIP_PLANE0 && cap <= GL_CLIP_PLANE5)
        return static_cast<Capability>(static_cast<std::size_t>(Capability::clip_plane0) + (cap - GL_CLIP_PLANE0));
    for (const Name& n : kNames)
        if (n.cap == cap) return n.capability;
    return std::nullopt;
}

std::bitset<kCapabilityCount> default_capabilities() {
    std::bitset<kCapabilityCount> b;
    b.set(static_cast<std::size_t>(Capability::dither));
    return b;
}

// Both forward to set_capability, which does the recording, checks and state change.
void glEnable(GLenum cap) { set_capability(cap, true); }
void glDisable(GLenum cap) { set_capability(cap, false); }

// Nothing is recorded for a list here, so the query runs at once even while a list is compiled.
// Every refusal answers GL_FALSE.
GLboolean glIsEnabled(GLenum cap) {
    Context* c = current_context();
    if (!c) return GL_FALSE;
    if (c->inside_begin_end()) {
        c->raise(GL_INVALID_OPERATION);
        return GL_FALSE;
    }
    const auto which = capability_of(cap);
    if (!which) {
        c->raise(GL_INVALID_ENUM);
        return GL_FALSE;
    }
    return c->is_on(*which) ? GL_TRUE : GL_FALSE;
}

}  // namespace orvex_gl
