// Fog: its mode, density, start and end, and colour.
#include <algorithm>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// The number of values a vector call reads for each pname; an unknown pname gives 0 and is then
// refused by set_fog.
int fog_values(GLenum pname) {
    switch (pname) {
        case GL_FOG_MODE:
        case GL_FOG_DENSITY:
        case GL_FOG_START:
        case GL_FOG_END:
        case GL_FOG_INDEX: return 1;
        case GL_FOG_COLOR: return 4;
        default: return 0;
    }
}

void set_fog(GLenum pname, const float* v) {
    // The command is recorded with all four values; without a context, nothing more happens here.
    Context* c = command_context(list_command(ListOp::fog, pname, v[0], v[1], v[2], v[3]));
    if (!c) return;
    switch (pname) {
        case GL_FOG_MODE: {
            // The mode arrives as a float and is cast back to an enum.
            const auto mode = static_cast<GLenum>(v[0]);
            if (mode != GL_LINEAR && mode != GL_EXP && mode != GL_EXP2) return c->raise(GL_INVALID_ENUM);
            before_drawing_state_change(*c);
            c->fog.mode = mode;
            return;
        }
        case GL_FOG_DENSITY:
            // Written as a negated test so that NaN is refused along with negative densities.
            if (!(v[0] >= 0.0f)) return c->raise(GL_INVALID_VALUE);
            // Density, start, end and colour go to the shaders as fragment uniforms; the mode
            // instead goes through before_drawing_state_change.
            uniforms_changed(*c, UniformGroup::fragment);
            c->fog.density = v[0];
            return;
        case GL_FOG_START:
            uniforms_changed(*c, UniformGroup::fragment);
            c->fog.start = v[0];
            return;
        case GL_FOG_END:
            uniforms_changed(*c, UniformGroup::fragment);
            c->fog.end = v[0];
            return;
        case GL_FOG_INDEX: return;  // colour-index fog: nothing to draw with
        case GL_FOG_COLOR:
            uniforms_changed(*c, UniformGroup::fragment);
            // Each colour component is clamped to [0, 1].
            for (int i = 0; i < 4; ++i) c->fog.color[static_cast<std::size_t>(i)] = clamp_unit(v[i]);
            return;
        default: c->raise(GL_INVALID_ENUM); return;
    }
}

void fog_scalar(GLenum pname, float value) {
    const float v[4] = {value, 0, 0, 0};
    // The colour needs four values, so the scalar calls refuse it; the other names read only v[0],
    // and the rest is zeros.
    if (pname == GL_FOG_COLOR) return refuse_command(GL_INVALID_ENUM);
    set_fog(pname, v);
}

template <class T>
void fog_vector(GLenum pname, const T* params) {
    // Only n values are read, with the colour case flagged to the conversion.
    const int n = fog_values(pname);
    if (missing_values(params, n)) return;
    float v[4];
    values_as_floats(params, n, pname == GL_FOG_COLOR, v);
    set_fog(pname, v);
}

}  // namespace

void glFogf(GLenum pname, GLfloat param) { fog_scalar(pname, param); }
void glFogi(GLenum pname, GLint param) { fog_scalar(pname, static_cast<float>(param)); }

void glFogfv(GLenum pname, const GLfloat* params) { fog_vector(pname, params); }
void glFogiv(GLenum pname, const GLint* params) { fog_vector(pname, params); }

}  // namespace orvex_gl
