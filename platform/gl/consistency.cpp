/*
 * Checks the current context against the rules the rest of the layer keeps and returns a message
 * for the first one broken, or an empty string. state_problem reads the context in a fixed order:
 * error code, matrix mode and stacks, gathered vertices, list execution and compilation, textures,
 * display lists, reserved list names, pixel store, clamped values, sizes, lights, materials, fog.
 * The helpers above it each check one part and return their own first message. The earliest
 * failing check decides the answer, and nothing in the context is changed.
 */
#include "platform/gl/consistency.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/context.h"

namespace orvex_gl {

namespace {

// Inclusive of both ends. A NaN fails both comparisons, so it counts as outside.
bool in01(float v) { return v >= 0.0f && v <= 1.0f; }

std::string stack_problem(const MatrixStack& s, const char* name) {
    // depth counts the matrices in use, from 1 to 32. A depth of 0 would make top() index before
    // the array.
    if (s.depth < 1 || s.depth > kMatrixStackDepth) return std::string(name) + " stack depth out of range";
    return {};
}

std::string batch_problem(const Context& c) {
    const Batch& b = c.batch;
    // Vertices from primitive_start on belong to the primitive still open, so outside
    // glBegin/glEnd there must be none.
    if (b.primitive_start > b.vertices.size()) return "primitive starts past the gathered vertices";
    if (!c.inside_begin_end() && b.primitive_start != b.vertices.size())
        return "vertices of no primitive left outside glBegin/glEnd";
    // Indices may name only vertices of complete primitives, those before primitive_start.
    for (std::uint32_t i : b.indices)
        if (i >= b.primitive_start) return "an index past the complete primitives' vertices";
    // Triangles need multiples of 3: six indices pass, seven fail. A kind of none counts as 1 here
    // and is caught on the next line.
    const std::size_t per = b.kind == PrimitiveClass::triangles ? 3 : b.kind == PrimitiveClass::lines ? 2 : 1;
    if (b.indices.size() % per != 0) return "indices that make no whole primitives";
    if (!b.indices.empty() && b.kind == PrimitiveClass::none) return "indices of no primitive class";
    // Under flat shading there is one lit position for each vertex of the complete primitives.
    if (b.flat && b.lit_positions.size() != b.primitive_start) return "flat shading's positions do not match the vertices";
    if (!b.flat && !b.lit_positions.empty()) return "flat shading's positions without flat shading";
    return {};
}

std::string texture_problem(const TextureObject& t) {
    if (t.target != 0 && t.target != GL_TEXTURE_2D) return "a texture of an unknown target";
    for (const TextureLevel& l : t.levels) {
        // Sizes are checked for being negative before the cast to size_t, which would otherwise
        // wrap them. A 4 by 2 level whose texel size is 4 needs exactly 32 bytes.
        if (l.width < 0 || l.height < 0) return "a texture level of negative size";
        const std::size_t bytes = static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) *
                                  static_cast<std::size_t>(texel_size(l.base));
        if (l.texels.size() != bytes) return "a texture level whose texels do not fill its size";
    }
    if (!in01(t.border_color[0]) || !in01(t.border_color[1]) || !in01(t.border_color[2]) || !in01(t.border_color[3]))
        return "a border colour outside [0, 1]";
    return {};
}

std::string list_problem(const DisplayList& l) {
    for (const ListCommand& k : l.commands) {
        const bool blob = k.op == ListOp::load_matrix || k.op == ListOp::mult_matrix || k.op == ListOp::tex_image ||
                          k.op == ListOp::tex_sub_image || k.op == ListOp::call_lists;
        // These operations keep their data in the list's blobs by index, and the index must point
        // into the vector.
        if (blob && k.blob >= l.blobs.size()) return "a list command's data is missing";
    }
    return {};
}

bool valid_store(const PixelStore& p) {
    return (p.alignment == 1 || p.alignment == 2 || p.alignment == 4 || p.alignment == 8) && p.row_length >= 0 &&
           p.skip_rows >= 0 && p.skip_pixels >= 0;
}

}  // namespace

std::string state_problem() {
    const Context* c = current_context();
    if (!c) return {};
    // Only the seven OpenGL 1.1 error values are accepted.
    switch (c->error) {
        case GL_NO_ERROR:
        case GL_INVALID_ENUM:
        case GL_INVALID_VALUE:
        case GL_INVALID_OPERATION:
        case GL_STACK_OVERFLOW:
        case GL_STACK_UNDERFLOW:
        case GL_OUT_OF_MEMORY: break;
        default: return "an error code OpenGL does not have";
    }
    if (c->matrix_mode != GL_MODELVIEW && c->matrix_mode != GL_PROJECTION && c->matrix_mode != GL_TEXTURE)
        return "an unknown matrix mode";
    for (const auto& [stack, name] : {std::pair{&c->modelview, "modelview"}, std::pair{&c->projection, "projection"},
                                      std::pair{&c->texture_matrix, "texture"}})
        if (std::string p = stack_problem(*stack, name); !p.empty()) return p;
    if (c->inside_begin_end() && primitive_class(c->primitive) == PrimitiveClass::none)
        return "inside glBegin/glEnd with no primitive mode";
    if (std::string p = batch_problem(*c); !p.empty()) return p;
    // Executing lists must have unwound to depth 0 by the time a call returns.
    if (c->replay_depth != 0) return "a list still executing between calls";
    if (c->compiling_list == 0 && !c->compiled.commands.empty()) return "a list compiled with no list open";
    if (c->compiling_list != 0 && c->compile_mode != GL_COMPILE && c->compile_mode != GL_COMPILE_AND_EXECUTE)
        return "an unknown compile mode";
    // Binding 0 is default_texture, kept outside the table. Any other bound name must have an
    // entry.
    if (c->texture_binding != 0 && !c->textures.count(c->texture_binding)) return "the bound texture does not exist";
    if (std::string p = texture_problem(c->default_texture); !p.empty()) return p;
    for (const auto& [name, t] : c->textures) {
        if (name == 0 || !t) return "texture name 0 in the table";
        if (std::string p = texture_problem(*t); !p.empty()) return p;
    }
    for (const auto& [name, list] : c->lists)
        if (std::string p = list_problem(list); !p.empty()) return p;
    if (std::string p = list_problem(c->compiled); !p.empty()) return p;
    // Runs are visited in order of their first name. Each must start after the previous run's last
    // name. For example, {1,3} then {4,6} pass, while {1,3} then {3,5} overlap. The 64-bit value
    // keeps last + 1 from wrapping when last is the largest GLuint.
    std::uint64_t after_last = 0;
    for (const auto& [first, last] : c->reserved_lists) {
        if (first == 0 || last < first) return "a run of reserved list names out of order";
        if (first < after_last) return "runs of reserved list names overlap";
        after_last = static_cast<std::uint64_t>(last) + 1;
    }
    if (!valid_store(c->unpack) || !valid_store(c->pack)) return "a pixel-store setting out of range";
    if (!in01(c->alpha_ref) || !in01(c->clear_color[0]) || !in01(c->clear_color[3]) || c->clear_depth < 0.0 ||
        c->clear_depth > 1.0 || c->depth_range[0] < 0.0 || c->depth_range[1] > 1.0)
        return "a clamped value outside [0, 1]";
    if (c->viewport[2] < 0 || c->viewport[3] < 0 || c->scissor[2] < 0 || c->scissor[3] < 0)
        return "a viewport or scissor box of negative size";
    // Written as a negation so that a NaN width or size fails too.
    if (!(c->line_width > 0.0f) || !(c->point_size > 0.0f)) return "a line width or point size that is not positive";
    for (const Light& l : c->lights) {
        if (l.spot_exponent < 0.0f || l.spot_exponent > 128.0f) return "a spot exponent outside [0, 128]";
        // A cut-off of exactly 180 marks no spot; other values must lie in [0, 90].
        if (l.spot_cutoff != 180.0f && !(l.spot_cutoff >= 0.0f && l.spot_cutoff <= 90.0f))
            return "a spot cut-off outside [0, 90] and not 180";
    }
    // Both materials, front and back, are checked.
    for (const Material& m : c->material)
        if (!(m.shininess >= 0.0f && m.shininess <= 128.0f)) return "a shininess outside [0, 128]";
    if (c->fog.density < 0.0f) return "a negative fog density";
    return {};
}

}  // namespace orvex_gl
