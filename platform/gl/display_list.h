// Display lists: the commands compiled between glNewList and glEndList,
// replayed by glCallList.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace orvex_gl {

struct Context;

// The commands a list records. Values given in double precision are kept
// as the layer uses them, in single; vertex attributes in their four-float
// form; images unpacked as they were at compile time.
enum class ListOp : std::uint16_t {
    enable,
    disable,
    hint,
    alpha_func,
    blend_func,
    depth_func,
    depth_mask,
    depth_range,
    color_mask,
    cull_face,
    front_face,
    shade_model,
    polygon_mode,
    polygon_offset,
    line_width,
    point_size,
    clear,
    clear_color,
    clear_depth,
    viewport,
    scissor,
    draw_buffer,
    read_buffer,
    matrix_mode,
    load_identity,
    push_matrix,
    pop_matrix,
    load_matrix,  // blob: 16 floats
    mult_matrix,  // blob: 16 floats
    translate,
    rotate,
    scale,
    ortho,
    frustum,
    begin,
    end,
    vertex,
    normal,
    texcoord,
    color,
    light,        // light, pname, up to 4 floats
    light_model,  // pname, up to 4 floats
    material,     // face, pname, up to 4 floats
    color_material,
    fog,  // pname, up to 4 floats
    bind_texture,
    tex_parameter,  // target, pname, up to 4 floats
    tex_image,      // blob: the unpacked image
    tex_sub_image,  // blob: the unpacked image
    tex_env,        // target, pname, up to 4 floats
    tex_gen,        // coord, pname, up to 4 floats
    call_list,
    call_lists,  // blob: the offsets, as unsigned 32-bit values
    list_base,
    error,  // a call whose error shows when the list is executed: w[0] the error
};

union ListWord {
    float f;
    std::int32_t i;
    std::uint32_t u;
};

struct ListCommand {
    ListOp op;
    std::uint32_t blob = 0;  // index into the list's blobs, for ops that have one
    std::array<ListWord, 6> w{};
};

struct DisplayList {
    std::vector<ListCommand> commands;
    std::vector<std::vector<std::uint8_t>> blobs;
};

// Appends the command to the list being compiled; true when the list is
// compiled only (GL_COMPILE), false when its commands are also executed.
bool record_in_list(Context& c, const ListCommand& command);
// The same for a command with a blob.
bool record_in_list(Context& c, ListCommand command, std::vector<std::uint8_t> blob);

inline void set_word(ListWord& w, float v) { w.f = v; }
inline void set_word(ListWord& w, std::int32_t v) { w.i = v; }
inline void set_word(ListWord& w, std::uint32_t v) { w.u = v; }
inline void set_word(ListWord& w, unsigned char v) { w.u = v; }

// A command of the given words, in order.
template <class... W>
ListCommand list_command(ListOp op, W... words) {
    static_assert(sizeof...(W) <= 6, "a list command holds six words");
    ListCommand cmd{op};
    std::size_t k = 0;
    ((set_word(cmd.w[k++], words)), ...);
    return cmd;
}

// Executes the list's commands; nested lists deeper than 64 are not called.
void execute_list(Context& c, GLuint name);

}  // namespace orvex_gl
