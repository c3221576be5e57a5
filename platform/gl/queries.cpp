// glGetError, the glGet family for the state programs read, glGetString.
#include <string>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/gl.h"
#include "platform/gl/lighting.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// A state variable's values, and whether an integer query maps them from
// [-1, 1] onto the integer range (colours, normals, depths) instead of
// rounding them.
struct StateValues {
    // Sixteen entries hold the largest answer, a full matrix.
    double v[16] = {};
    int count = 0;
    bool mapped = false;
};

// Replaces any earlier values; count becomes the number given, which is how many a query writes to
// params.
void put(StateValues& s, std::initializer_list<double> values, bool mapped = false) {
    s.count = 0;
    for (double x : values) s.v[s.count++] = x;
    s.mapped = mapped;
}

// Copies every element of an array-like state field in stored order; matrices come out
// column-major, as Mat4 keeps them.
template <class T>
void put_all(StateValues& s, const T& values, bool mapped = false) {
    s.count = 0;
    for (auto x : values) s.v[s.count++] = static_cast<double>(x);
    s.mapped = mapped;
}

// Assumes the six names are consecutive as swap bytes, LSB first, row length, skip rows, skip
// pixels, alignment, for unpack and pack alike; the default case is alignment, at offset 5.
void put_store(StateValues& s, const PixelStore& p, GLenum pname, GLenum first) {
    switch (pname - first) {
        case 0: put(s, {p.swap_bytes ? 1.0 : 0.0}); break;
        case 1: put(s, {p.lsb_first ? 1.0 : 0.0}); break;
        case 2: put(s, {static_cast<double>(p.row_length)}); break;
        case 3: put(s, {static_cast<double>(p.skip_rows)}); break;
        case 4: put(s, {static_cast<double>(p.skip_pixels)}); break;
        default: put(s, {static_cast<double>(p.alignment)}); break;
    }
}

// False for a name the layer does not answer.
bool state_values(Context& c, GLenum pname, StateValues& s) {
    // Capabilities are checked first, so any name capability_of recognises answers 0 or 1 from
    // is_on and never reaches the switch.
    if (const auto cap = capability_of(pname)) {
        put(s, {c.is_on(*cap) ? 1.0 : 0.0});
        return true;
    }
    // This range test and put_store depend on the same consecutive ordering of the store names.
    if (pname >= GL_UNPACK_SWAP_BYTES && pname <= GL_UNPACK_ALIGNMENT) {
        put_store(s, c.unpack, pname, GL_UNPACK_SWAP_BYTES);
        return true;
    }
    if (pname >= GL_PACK_SWAP_BYTES && pname <= GL_PACK_ALIGNMENT) {
        put_store(s, c.pack, pname, GL_PACK_SWAP_BYTES);
        return true;
    }
    const Es2Limits& l = c.limits;
    switch (pname) {
        // Colours, normals, depth range, clear depth, alpha reference, light model ambient and fog
        // colour are marked mapped; texture co-ordinates, matrices and sizes are plain numbers.
        case GL_CURRENT_COLOR: put_all(s, c.current_color, true); return true;
        case GL_CURRENT_NORMAL: put_all(s, c.current_normal, true); return true;
        case GL_CURRENT_TEXTURE_COORDS: put_all(s, c.current_texcoord); return true;
        case GL_MATRIX_MODE: put(s, {static_cast<double>(c.matrix_mode)}); return true;
        case GL_MODELVIEW_MATRIX: put_all(s, c.modelview.top().m); return true;
        case GL_PROJECTION_MATRIX: put_all(s, c.projection.top().m); return true;
        case GL_TEXTURE_MATRIX: put_all(s, c.texture_matrix.top().m); return true;
        case GL_MODELVIEW_STACK_DEPTH: put(s, {static_cast<double>(c.modelview.depth)}); return true;
        case GL_PROJECTION_STACK_DEPTH: put(s, {static_cast<double>(c.projection.depth)}); return true;
        case GL_TEXTURE_STACK_DEPTH: put(s, {static_cast<double>(c.texture_matrix.depth)}); return true;
        case GL_MAX_MODELVIEW_STACK_DEPTH:
        case GL_MAX_PROJECTION_STACK_DEPTH:
        // All three stacks report the same maximum depth.
        case GL_MAX_TEXTURE_STACK_DEPTH: put(s, {static_cast<double>(kMatrixStackDepth)}); return true;
        case GL_VIEWPORT: put_all(s, c.viewport); return true;
        case GL_MAX_VIEWPORT_DIMS: put_all(s, l.max_viewport); return true;
        case GL_SCISSOR_BOX: put_all(s, c.scissor); return true;
        case GL_DEPTH_RANGE: put_all(s, c.depth_range, true); return true;
        case GL_DEPTH_FUNC: put(s, {static_cast<double>(c.depth_func)}); return true;
        case GL_DEPTH_WRITEMASK: put(s, {c.depth_mask ? 1.0 : 0.0}); return true;
        case GL_DEPTH_CLEAR_VALUE: put(s, {c.clear_depth}, true); return true;
        case GL_COLOR_CLEAR_VALUE: put_all(s, c.clear_color, true); return true;
        case GL_COLOR_WRITEMASK: put_all(s, c.color_mask); return true;
        case GL_CULL_FACE_MODE: put(s, {static_cast<double>(c.cull_face)}); return true;
        case GL_FRONT_FACE: put(s, {static_cast<double>(c.front_face)}); return true;
        case GL_SHADE_MODEL: put(s, {static_cast<double>(c.shade_model)}); return true;
        case GL_BLEND_SRC: put(s, {static_cast<double>(c.blend_src)}); return true;
        case GL_BLEND_DST: put(s, {static_cast<double>(c.blend_dst)}); return true;
        case GL_ALPHA_TEST_FUNC: put(s, {static_cast<double>(c.alpha_func)}); return true;
        case GL_ALPHA_TEST_REF: put(s, {c.alpha_ref}, true); return true;
        case GL_POLYGON_MODE: put_all(s, c.polygon_mode); return true;
        case GL_POLYGON_OFFSET_FACTOR: put(s, {c.polygon_offset_factor}); return true;
        case GL_POLYGON_OFFSET_UNITS: put(s, {c.polygon_offset_units}); return true;
        case GL_LINE_WIDTH: put(s, {c.line_width}); return true;
        case GL_POINT_SIZE: put(s, {c.point_size}); return true;
        case GL_LINE_WIDTH_RANGE: put_all(s, l.line_width_range); return true;
        case GL_POINT_SIZE_RANGE: put_all(s, l.point_size_range); return true;
        case GL_LIGHT_MODEL_AMBIENT: put_all(s, c.light_model_ambient, true); return true;
        case GL_LIGHT_MODEL_LOCAL_VIEWER: put(s, {c.local_viewer ? 1.0 : 0.0}); return true;
        case GL_LIGHT_MODEL_TWO_SIDE: put(s, {c.two_side ? 1.0 : 0.0}); return true;
        case GL_MAX_LIGHTS: put(s, {static_cast<double>(kMaxLights)}); return true;
        case GL_COLOR_MATERIAL_FACE: put(s, {static_cast<double>(c.color_material_face)}); return true;
        case GL_COLOR_MATERIAL_PARAMETER: put(s, {static_cast<double>(c.color_material_mode)}); return true;
        case GL_FOG_MODE: put(s, {static_cast<double>(c.fog.mode)}); return true;
        case GL_FOG_DENSITY: put(s, {c.fog.density}); return true;
        case GL_FOG_START: put(s, {c.fog.start}); return true;
        case GL_FOG_END: put(s, {c.fog.end}); return true;
        case GL_FOG_COLOR: put_all(s, c.fog.color, true); return true;
        case GL_TEXTURE_BINDING_2D: put(s, {static_cast<double>(c.texture_binding)}); return true;
        case GL_MAX_TEXTURE_SIZE: put(s, {static_cast<double>(l.max_texture_size)}); return true;
        case GL_LIST_BASE: put(s, {static_cast<double>(c.list_base)}); return true;
        case GL_LIST_INDEX: put(s, {static_cast<double>(c.compiling_list)}); return true;
        // Reads 0 while no list is being compiled, otherwise the compile mode.
        case GL_LIST_MODE: put(s, {c.compiling_list ? static_cast<double>(c.compile_mode) : 0.0}); return true;
        case GL_MAX_LIST_NESTING: put(s, {static_cast<double>(kMaxListNesting)}); return true;
        case GL_MAX_CLIP_PLANES: put(s, {6.0}); return true;
        case GL_RED_BITS:
        case GL_GREEN_BITS:
        case GL_BLUE_BITS:
        // GL_RED_BITS to GL_ALPHA_BITS are consecutive, so they index bits 0 to 3; depth and
        // stencil use entries 4 and 5.
        case GL_ALPHA_BITS: put(s, {static_cast<double>(l.bits[pname - GL_RED_BITS])}); return true;
        case GL_DEPTH_BITS: put(s, {static_cast<double>(l.bits[4])}); return true;
        case GL_STENCIL_BITS: put(s, {static_cast<double>(l.bits[5])}); return true;
        // Colour index, accumulation, auxiliary and stereo buffers are reported absent, while RGBA
        // mode and double buffering are always reported present.
        case GL_INDEX_BITS:
        case GL_ACCUM_RED_BITS:
        case GL_ACCUM_GREEN_BITS:
        case GL_ACCUM_BLUE_BITS:
        case GL_ACCUM_ALPHA_BITS:
        case GL_AUX_BUFFERS:
        case GL_STEREO:
        case GL_INDEX_MODE: put(s, {0.0}); return true;
        case GL_DOUBLEBUFFER:
        case GL_RGBA_MODE: put(s, {1.0}); return true;
        case GL_DRAW_BUFFER: put(s, {static_cast<double>(c.draw_buffer)}); return true;
        case GL_READ_BUFFER: put(s, {static_cast<double>(c.read_buffer)}); return true;
        // hints holds five values in this order: perspective correction, point, line and polygon
        // smoothing, fog.
        case GL_PERSPECTIVE_CORRECTION_HINT: put(s, {static_cast<double>(c.hints[0])}); return true;
        case GL_POINT_SMOOTH_HINT: put(s, {static_cast<double>(c.hints[1])}); return true;
        case GL_LINE_SMOOTH_HINT: put(s, {static_cast<double>(c.hints[2])}); return true;
        case GL_POLYGON_SMOOTH_HINT: put(s, {static_cast<double>(c.hints[3])}); return true;
        case GL_FOG_HINT: put(s, {static_cast<double>(c.hints[4])}); return true;
        // An unanswered name returns false, which get turns into GL_INVALID_ENUM.
        default: return false;
    }
}

template <class T>
void get(GLenum pname, T* params) {
    // With no context, nothing is raised and params stays untouched.
    Context* c = immediate_context();
    if (!c) return;
    StateValues s;
    // Reading the material's colour tracking state sees the current colour.
    track_color_material(*c);
    // The name is checked before params, so an unknown name with null params reports
    // GL_INVALID_ENUM, not GL_INVALID_VALUE.
    if (!state_values(*c, pname, s)) return c->raise(GL_INVALID_ENUM);
    if (!params) return c->raise(GL_INVALID_VALUE);
    // Writes exactly s.count values, up to 16, so params needs that much room; store_value
    // converts each to T using the mapped flag.
    for (int i = 0; i < s.count; ++i) store_value(params[i], s.v[i], s.mapped);
}

}  // namespace

GLenum glGetError() {
    Context* c = current_context();
    if (!c) return GL_NO_ERROR;
    // Inside glBegin and glEnd, glGetError is itself an error: it raises GL_INVALID_OPERATION and
    // returns GL_NO_ERROR without reading or resetting the recorded error.
    if (c->inside_begin_end()) {
        c->raise(GL_INVALID_OPERATION);
        return GL_NO_ERROR;
    }
    // Reading clears the recorded error, so the next call returns GL_NO_ERROR unless something new
    // was raised.
    const GLenum e = c->error;
    c->error = GL_NO_ERROR;
    return e;
}

// All four share get and differ only in the element type store_value writes.
void glGetBooleanv(GLenum pname, GLboolean* params) { get(pname, params); }
void glGetIntegerv(GLenum pname, GLint* params) { get(pname, params); }
void glGetFloatv(GLenum pname, GLfloat* params) { get(pname, params); }
void glGetDoublev(GLenum pname, GLdouble* params) { get(pname, params); }

const GLubyte* glGetString(GLenum name) {
    Context* c = immediate_context();
    if (!c) return nullptr;
    // String literals, or the renderer name held in the context's limits, whose pointer lasts as
    // long as that string.
    const char* s = nullptr;
    switch (name) {
        case GL_VENDOR: s = "Orvex"; break;
        case GL_RENDERER: s = c->limits.renderer.c_str(); break;
        case GL_VERSION: s = "1.1 Orvex OpenGL 1.1 over OpenGL ES 2.0"; break;
        case GL_EXTENSIONS: s = "GL_EXT_bgra GL_SGIS_texture_edge_clamp"; break;
        // Unknown names raise GL_INVALID_ENUM and return null.
        default: c->raise(GL_INVALID_ENUM); return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(s);
}

}  // namespace orvex_gl
