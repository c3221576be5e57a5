// The OpenGL 1.1 state of one context of the layer, and the current one.
#pragma once

#include <GL/gl.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/batch.h"
#include "platform/gl/capabilities.h"
#include "platform/gl/display_list.h"
#include "platform/gl/matrix.h"
#include "platform/gl/programs.h"
#include "platform/gl/texture_object.h"

namespace orvex_gl {

constexpr int kMaxLights = 8;
// Every matrix stack holds 32 matrices: more than OpenGL 1.1 asks of the
// projection and texture stacks (2), as many as of the modelview stack.
constexpr int kMatrixStackDepth = 32;
constexpr int kMaxListNesting = 64;

struct Light {
    Vec4 ambient{0, 0, 0, 1};
    Vec4 diffuse{0, 0, 0, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 position{0, 0, 1, 0};  // eye co-ordinates, as transformed when given
    Vec3 spot_direction{0, 0, -1};
    float spot_exponent = 0;
    float spot_cutoff = 180;
    float constant_attenuation = 1;
    float linear_attenuation = 0;
    float quadratic_attenuation = 0;
};

struct Material {
    Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
    Vec4 diffuse{0.8f, 0.8f, 0.8f, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 emission{0, 0, 0, 1};
    float shininess = 0;
};

struct Fog {
    GLenum mode = GL_EXP;
    float density = 1;
    float start = 0;
    float end = 1;
    Vec4 color{0, 0, 0, 0};
};

// Texture co-ordinate generation for one of s, t, r, q.
struct TexGen {
    GLenum mode = GL_EYE_LINEAR;
    Vec4 object_plane{0, 0, 0, 0};
    Vec4 eye_plane{0, 0, 0, 0};  // as transformed when given
};

struct PixelStore {
    GLint alignment = 4;
    GLint row_length = 0;
    GLint skip_rows = 0;
    GLint skip_pixels = 0;
    bool swap_bytes = false;
    bool lsb_first = false;
};

struct MatrixStack {
    std::array<Mat4, kMatrixStackDepth> matrices{};
    int depth = 1;  // matrices in use; the top is matrices[depth - 1]
    Mat4& top() { return matrices[static_cast<std::size_t>(depth - 1)]; }
    const Mat4& top() const { return matrices[static_cast<std::size_t>(depth - 1)]; }
};

// What the ES 2 implementation offers, read once per context.
struct Es2Limits {
    GLint max_texture_size = 64;
    GLint max_viewport[2] = {64, 64};
    GLint bits[6] = {8, 8, 8, 8, 0, 0};  // red, green, blue, alpha, depth, stencil
    float line_width_range[2] = {1, 1};
    float point_size_range[2] = {1, 1};
    // Textures of any size repeat and mipmap (GL_OES_texture_npot).
    bool any_size_textures = false;
    // "Orvex OpenGL 1.1 layer over" the ES 2 renderer.
    std::string renderer = "Orvex OpenGL 1.1 layer";
};

struct Context {
    // ---- errors
    GLenum error = GL_NO_ERROR;
    void raise(GLenum e) {
        if (error == GL_NO_ERROR) error = e;
    }

    // ---- capabilities (platform/gl/capabilities.h)
    std::bitset<kCapabilityCount> enabled = default_capabilities();
    bool is_on(Capability c) const { return enabled[static_cast<std::size_t>(c)]; }

    // ---- fragment and framebuffer state
    GLenum depth_func = GL_LESS;
    bool depth_mask = true;
    double depth_range[2] = {0, 1};
    bool color_mask[4] = {true, true, true, true};
    GLenum cull_face = GL_BACK;
    GLenum front_face = GL_CCW;
    GLenum blend_src = GL_ONE;
    GLenum blend_dst = GL_ZERO;
    GLenum alpha_func = GL_ALWAYS;
    float alpha_ref = 0;
    GLenum shade_model = GL_SMOOTH;
    GLenum polygon_mode[2] = {GL_FILL, GL_FILL};  // front, back
    float polygon_offset_factor = 0;
    float polygon_offset_units = 0;
    float line_width = 1;
    float point_size = 1;
    Vec4 clear_color{0, 0, 0, 0};
    double clear_depth = 1;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint scissor[4] = {0, 0, 0, 0};
    GLenum draw_buffer = GL_BACK;
    GLenum read_buffer = GL_BACK;
    // GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT,
    // GL_POLYGON_SMOOTH_HINT, GL_FOG_HINT
    GLenum hints[5] = {GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE};

    // ---- matrices
    GLenum matrix_mode = GL_MODELVIEW;
    MatrixStack modelview, projection, texture_matrix;
    MatrixStack& matrices() {
        return matrix_mode == GL_PROJECTION ? projection : matrix_mode == GL_TEXTURE ? texture_matrix : modelview;
    }

    // ---- current vertex attributes
    Vec4 current_color{1, 1, 1, 1};
    Vec3 current_normal{0, 0, 1};
    Vec4 current_texcoord{0, 0, 0, 1};

    // ---- lighting and fog
    std::array<Light, kMaxLights> lights = [] {
        std::array<Light, kMaxLights> l{};
        l[0].diffuse = {1, 1, 1, 1};
        l[0].specular = {1, 1, 1, 1};
        return l;
    }();
    Material material[2];  // front, back
    Vec4 light_model_ambient{0.2f, 0.2f, 0.2f, 1};
    bool local_viewer = false;
    bool two_side = false;
    GLenum color_material_face = GL_FRONT_AND_BACK;
    GLenum color_material_mode = GL_AMBIENT_AND_DIFFUSE;
    Fog fog;

    // ---- textures
    std::unordered_map<GLuint, std::unique_ptr<TextureObject>> textures;
    TextureObject default_texture;  // object 0
    GLuint texture_binding = 0;
    GLuint next_texture_name = 1;
    TextureObject& bound_texture() {
        if (texture_binding == 0) return default_texture;
        return *textures.at(texture_binding);
    }
    GLenum tex_env_mode = GL_MODULATE;
    Vec4 tex_env_color{0, 0, 0, 0};
    std::array<TexGen, 4> tex_gen = [] {
        std::array<TexGen, 4> g{};
        g[0].object_plane = g[0].eye_plane = {1, 0, 0, 0};
        g[1].object_plane = g[1].eye_plane = {0, 1, 0, 0};
        return g;
    }();
    PixelStore unpack, pack;

    // ---- display lists
    std::map<GLuint, DisplayList> lists;
    // Names glGenLists handed out that no list has taken yet, as runs: first
    // name to last, both in the run.
    std::map<GLuint, GLuint> reserved_lists;
    GLuint list_base = 0;
    GLuint compiling_list = 0;  // 0: not compiling
    GLenum compile_mode = GL_COMPILE;
    DisplayList compiled;  // the list being compiled
    int replay_depth = 0;  // lists being executed, nested

    // ---- immediate mode and drawing
    GLenum primitive = kNoPrimitive;  // the mode of glBegin until glEnd
    static constexpr GLenum kNoPrimitive = 0xFFFF;
    bool inside_begin_end() const { return primitive != kNoPrimitive; }
    Batch batch;
    // Bumped by every change to a value the shaders read, one count for each
    // group of uniforms, so that a program sets a group again only after one.
    std::array<std::uint64_t, kUniformGroups> uniform_versions{1, 1, 1};

    // ---- ES 2 objects and limits
    bool es2_ready = false;  // the objects below exist in the ES 2 context
    Es2Limits limits;
    ProgramCache programs;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    GLuint es2_bound_texture = 0;  // ES 2 texture bound on unit 0, as far as the layer set it
    GLuint es2_program = 0;        // the program in use
    bool es2_lit_positions = false;  // the flat shading attribute's array is on
};

// The current context, or null: every entry point starts here.
extern Context* current;
inline Context* current_context() { return current; }

// While a list is compiled, records a command (unless it comes from a list
// being executed) and says whether the caller stops there (GL_COMPILE)
// instead of also executing it (GL_COMPILE_AND_EXECUTE).
inline bool compile_only(Context& c, const ListCommand& command) {
    return c.compiling_list != 0 && c.replay_depth == 0 && record_in_list(c, command);
}
inline bool compiling(const Context& c) { return c.compiling_list != 0 && c.replay_depth == 0; }

// The context for a command that lists compile and that may not come
// between glBegin and glEnd: null when nothing more is to be done (no
// context, compiled only, or refused with GL_INVALID_OPERATION inside
// glBegin/glEnd).
inline Context* command_context(const ListCommand& command) {
    Context* c = current_context();
    if (!c || compile_only(*c, command)) return nullptr;
    if (c->inside_begin_end()) {
        c->raise(GL_INVALID_OPERATION);
        return nullptr;
    }
    return c;
}

// The same for a command lists do not compile (queries, object names, pixel
// store): it is executed at once, also while a list is compiled.
inline Context* immediate_context() {
    Context* c = current_context();
    if (c && c->inside_begin_end()) {
        c->raise(GL_INVALID_OPERATION);
        return nullptr;
    }
    return c;
}

// A call refused whatever the state (a vector parameter given to a scalar
// form): compiled into a list as the error it raises when executed.
inline void refuse_command(GLenum error) {
    if (Context* c = command_context(list_command(ListOp::error, error))) c->raise(error);
}

// A vector call with a null pointer where `n` values are due: refused with
// GL_INVALID_VALUE (true), the values not read.
inline bool missing_values(const void* params, int n) {
    if (n == 0 || params) return false;
    if (Context* c = current_context()) c->raise(GL_INVALID_VALUE);
    return true;
}

// Sends gathered vertices to ES 2 before a change to state they were drawn
// with.
inline void before_drawing_state_change(Context& c) {
    if (!c.batch.empty()) flush_batch(c);
}
// A change to a value the generated shaders read.
inline void uniforms_changed(Context& c, UniformGroup group) {
    before_drawing_state_change(c);
    ++c.uniform_versions[static_cast<std::size_t>(group)];
}

}  // namespace orvex_gl
