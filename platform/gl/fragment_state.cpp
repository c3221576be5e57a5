// Fragment and framebuffer state: hints, tests, blending, masks, culling,
// shading, rasterization sizes, clearing, viewport and scissor, buffers.
// What ES 2 has itself is passed on as it is set; the rest goes to the
// generated shaders.
#include <algorithm>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/gl.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// Relies on the eight comparison functions being consecutive enum values from GL_NEVER to
// GL_ALWAYS.
bool is_compare_function(GLenum f) { return f >= GL_NEVER && f <= GL_ALWAYS; }


bool is_source_factor(GLenum f) {
    switch (f) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_SRC_ALPHA_SATURATE: return true;
        default: return false;
    }
}
// GL_SRC_ALPHA_SATURATE is valid only as a source factor.
bool is_destination_factor(GLenum f) { return f != GL_SRC_ALPHA_SATURATE && is_source_factor(f); }

// Gives the slot in c->hints, or -1 for a target that glHint refuses.
int hint_index(GLenum target) {
    switch (target) {
        case GL_PERSPECTIVE_CORRECTION_HINT: return 0;
        case GL_POINT_SMOOTH_HINT: return 1;
        case GL_LINE_SMOOTH_HINT: return 2;
        case GL_POLYGON_SMOOTH_HINT: return 3;
        case GL_FOG_HINT: return 4;
        default: return -1;
    }
}

// The buffers of a double-buffered, single (left) colour buffer: NONE only
// for drawing; right and auxiliary buffers do not exist.
GLenum check_buffer(GLenum mode, bool reading) {
    // Returns GL_NO_ERROR (zero) on success, so callers can test the result directly as a
    // condition.
    switch (mode) {
        case GL_FRONT:
        case GL_BACK:
        case GL_LEFT:
        case GL_FRONT_LEFT:
        case GL_BACK_LEFT: return GL_NO_ERROR;
        case GL_NONE:
        case GL_FRONT_AND_BACK: return reading ? GL_INVALID_ENUM : GL_NO_ERROR;
        case GL_RIGHT:
        case GL_FRONT_RIGHT:
        case GL_BACK_RIGHT:
        case GL_AUX0:
        case GL_AUX1:
        case GL_AUX2:
        case GL_AUX3: return GL_INVALID_OPERATION;
        default: return GL_INVALID_ENUM;
    }
}

}  // namespace

void glHint(GLenum target, GLenum mode) {
    // Like every command here, it is recorded first and validated afterwards.
    Context* c = command_context(list_command(ListOp::hint, target, mode));
    if (!c) return;
    const int i = hint_index(target);
    // Hints are only stored; no ES 2 call follows.
    if (i < 0 || (mode != GL_FASTEST && mode != GL_NICEST && mode != GL_DONT_CARE)) return c->raise(GL_INVALID_ENUM);
    c->hints[i] = mode;
}

void glAlphaFunc(GLenum func, GLclampf ref) {
    Context* c = command_context(list_command(ListOp::alpha_func, func, ref));
    if (!c) return;
    if (!is_compare_function(func)) return c->raise(GL_INVALID_ENUM);
    ref = clamp_unit(ref);
    // ref is clamped before the comparison, so a call with 1.5 after one with 2.0 finds 1.0
    // already stored and does nothing.
    if (c->alpha_func == func && c->alpha_ref == ref) return;
    uniforms_changed(*c, UniformGroup::fragment);
    c->alpha_func = func;
    c->alpha_ref = ref;
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
    Context* c = command_context(list_command(ListOp::blend_func, sfactor, dfactor));
    if (!c) return;
    if (!is_source_factor(sfactor) || !is_destination_factor(dfactor)) return c->raise(GL_INVALID_ENUM);
    if (c->blend_src == sfactor && c->blend_dst == dfactor) return;
    // before_drawing_state_change runs before the state and the ES 2 blend function change.
    before_drawing_state_change(*c);
    c->blend_src = sfactor;
    c->blend_dst = dfactor;
    es2.BlendFunc(sfactor, dfactor);
}

void glDepthFunc(GLenum func) {
    Context* c = command_context(list_command(ListOp::depth_func, func));
    if (!c) return;
    if (!is_compare_function(func)) return c->raise(GL_INVALID_ENUM);
    if (c->depth_func == func) return;
    before_drawing_state_change(*c);
    c->depth_func = func;
    es2.DepthFunc(func);
}

void glDepthMask(GLboolean flag) {
    Context* c = command_context(list_command(ListOp::depth_mask, flag));
    if (!c) return;
    // Any nonzero flag counts as true, so 2 behaves like GL_TRUE.
    if (c->depth_mask == (flag != GL_FALSE)) return;
    before_drawing_state_change(*c);
    c->depth_mask = flag != GL_FALSE;
    es2.DepthMask(flag != GL_FALSE ? GL_TRUE : GL_FALSE);
}

void glDepthRange(GLclampd near_val, GLclampd far_val) {
    // Both values are clamped and narrowed to float once, for the recording and the ES 2 call; the
    // context keeps the clamped doubles.
    const float n = static_cast<float>(clamp_unit(near_val)), f = static_cast<float>(clamp_unit(far_val));
    Context* c = command_context(list_command(ListOp::depth_range, n, f));
    if (!c) return;
    before_drawing_state_change(*c);
    c->depth_range[0] = clamp_unit(near_val);
    c->depth_range[1] = clamp_unit(far_val);
    es2.DepthRangef(n, f);
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    Context* c = command_context(list_command(ListOp::color_mask, red, green, blue, alpha));
    if (!c) return;
    const bool mask[4] = {red != GL_FALSE, green != GL_FALSE, blue != GL_FALSE, alpha != GL_FALSE};
    // An unchanged mask returns early without a state change or an ES 2 call.
    if (std::equal(mask, mask + 4, c->color_mask)) return;
    before_drawing_state_change(*c);
    std::copy(mask, mask + 4, c->color_mask);
    es2.ColorMask(mask[0], mask[1], mask[2], mask[3]);
}

void glCullFace(GLenum mode) {
    Context* c = command_context(list_command(ListOp::cull_face, mode));
    if (!c) return;
    if (mode != GL_FRONT && mode != GL_BACK && mode != GL_FRONT_AND_BACK) return c->raise(GL_INVALID_ENUM);
    if (c->cull_face == mode) return;
    before_drawing_state_change(*c);
    c->cull_face = mode;
    es2.CullFace(mode);
}

void glFrontFace(GLenum mode) {
    Context* c = command_context(list_command(ListOp::front_face, mode));
    if (!c) return;
    if (mode != GL_CW && mode != GL_CCW) return c->raise(GL_INVALID_ENUM);
    if (c->front_face == mode) return;
    before_drawing_state_change(*c);
    c->front_face = mode;
    es2.FrontFace(mode);
}

void glShadeModel(GLenum mode) {
    Context* c = command_context(list_command(ListOp::shade_model, mode));
    if (!c) return;
    if (mode != GL_FLAT && mode != GL_SMOOTH) return c->raise(GL_INVALID_ENUM);
    if (c->shade_model == mode) return;
    // The shade model is kept for drawing only, with no ES 2 call.
    before_drawing_state_change(*c);
    c->shade_model = mode;
}

void glPolygonMode(GLenum face, GLenum mode) {
    Context* c = command_context(list_command(ListOp::polygon_mode, face, mode));
    if (!c) return;
    if ((face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) ||
        (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL))
        return c->raise(GL_INVALID_ENUM);
    // Slot 0 is the front face and slot 1 the back; GL_FRONT_AND_BACK sets both. There is no
    // equality check and no ES 2 call.
    before_drawing_state_change(*c);
    if (face != GL_BACK) c->polygon_mode[0] = mode;
    if (face != GL_FRONT) c->polygon_mode[1] = mode;
}

void glPolygonOffset(GLfloat factor, GLfloat units) {
    Context* c = command_context(list_command(ListOp::polygon_offset, factor, units));
    if (!c) return;
    // There is no equality check, so every call counts as a state change.
    before_drawing_state_change(*c);
    c->polygon_offset_factor = factor;
    c->polygon_offset_units = units;
    es2.PolygonOffset(factor, units);
}

void glLineWidth(GLfloat width) {
    Context* c = command_context(list_command(ListOp::line_width, width));
    if (!c) return;
    // The negated test refuses zero, negative values and NaN.
    if (!(width > 0.0f)) return c->raise(GL_INVALID_VALUE);
    if (c->line_width == width) return;
    before_drawing_state_change(*c);
    c->line_width = width;
    // The stored width stays unclamped, while ES 2 receives it clamped to the supported range; for
    // example, 10 with a range of [1, 8] sends 8.
    es2.LineWidth(std::clamp(width, c->limits.line_width_range[0], c->limits.line_width_range[1]));
}

void glPointSize(GLfloat size) {
    Context* c = command_context(list_command(ListOp::point_size, size));
    if (!c) return;
    if (!(size > 0.0f)) return c->raise(GL_INVALID_VALUE);
    if (c->point_size == size) return;
    // Point size reaches the shaders as a fragment uniform rather than through an ES 2 call.
    uniforms_changed(*c, UniformGroup::fragment);
    c->point_size = size;
}

void glClear(GLbitfield mask) {
    Context* c = command_context(list_command(ListOp::clear, static_cast<std::uint32_t>(mask)));
    if (!c) return;
    constexpr GLbitfield kBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // Any bit outside the four buffer bits is refused; the accumulation bit is accepted but clears
    // nothing.
    if (mask & ~(kBuffers | GL_ACCUM_BUFFER_BIT)) return c->raise(GL_INVALID_VALUE);
    // Queued drawing is flushed first so that it lands before the clear.
    flush_batch(*c);
    // There is no accumulation buffer to clear.
    if (mask & kBuffers) es2.Clear(mask & kBuffers);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Context* c = command_context(list_command(ListOp::clear_color, red, green, blue, alpha));
    if (!c) return;
    // There is no equality check; each call reaches ES 2.
    c->clear_color = {clamp_unit(red), clamp_unit(green), clamp_unit(blue), clamp_unit(alpha)};
    es2.ClearColor(c->clear_color[0], c->clear_color[1], c->clear_color[2], c->clear_color[3]);
}

void glClearDepth(GLclampd depth) {
    Context* c = command_context(list_command(ListOp::clear_depth, static_cast<float>(clamp_unit(depth))));
    if (!c) return;
    c->clear_depth = clamp_unit(depth);
    es2.ClearDepthf(static_cast<float>(c->clear_depth));
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Context* c = command_context(list_command(ListOp::viewport, x, y, width, height));
    if (!c) return;
    if (width < 0 || height < 0) return c->raise(GL_INVALID_VALUE);
    // Clamping follows the negative check, and the comparison uses the clamped values; for
    // example, 8000 with a maximum of 4096 is stored as 4096.
    width = std::min(width, c->limits.max_viewport[0]);
    height = std::min(height, c->limits.max_viewport[1]);
    const GLint v[4] = {x, y, width, height};
    if (std::equal(v, v + 4, c->viewport)) return;
    before_drawing_state_change(*c);
    std::copy(v, v + 4, c->viewport);
    es2.Viewport(x, y, width, height);
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    Context* c = command_context(list_command(ListOp::scissor, x, y, width, height));
    if (!c) return;
    // Unlike the viewport, the scissor box is not clamped.
    if (width < 0 || height < 0) return c->raise(GL_INVALID_VALUE);
    const GLint v[4] = {x, y, width, height};
    if (std::equal(v, v + 4, c->scissor)) return;
    before_drawing_state_change(*c);
    std::copy(v, v + 4, c->scissor);
    es2.Scissor(x, y, width, height);
}

void glDrawBuffer(GLenum mode) {
    Context* c = command_context(list_command(ListOp::draw_buffer, mode));
    if (!c) return;
    // A nonzero code is raised; otherwise the mode is only stored, with no ES 2 call.
    if (const GLenum e = check_buffer(mode, false)) return c->raise(e);
    c->draw_buffer = mode;
}

void glReadBuffer(GLenum mode) {
    Context* c = command_context(list_command(ListOp::read_buffer, mode));
    if (!c) return;
    if (const GLenum e = check_buffer(mode, true)) return c->raise(e);
    c->read_buffer = mode;
}

void glFlush() {
    // This call is not recorded; the batch is flushed before ES 2 flushes.
    Context* c = immediate_context();
    if (!c) return;
    flush_batch(*c);
    es2.Flush();
}

void glFinish() {
    Context* c = immediate_context();
    if (!c) return;
    flush_batch(*c);
    es2.Finish();
}

}  // namespace orvex_gl
