// Lights, the light model, materials and colour material.
#include "platform/gl/lighting.h"

#include <algorithm>
#include <cstdint>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// The flag tells values_as_floats and store_value whether a name's values are colours.
bool is_color_parameter(GLenum pname) {
    return pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR || pname == GL_EMISSION ||
           pname == GL_AMBIENT_AND_DIFFUSE || pname == GL_LIGHT_MODEL_AMBIENT || pname == GL_FOG_COLOR;
}

// The number of values a light parameter takes; 0 for another name.
int light_values(GLenum pname) {
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION: return 4;
        case GL_SPOT_DIRECTION: return 3;
        case GL_SPOT_EXPONENT:
        case GL_SPOT_CUTOFF:
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION: return 1;
        default: return 0;
    }
}

// Values per material name, 0 for an unknown one; GL_COLOR_INDEXES takes three values that
// set_material checks and then ignores.
int material_values(GLenum pname) {
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE: return 4;
        case GL_COLOR_INDEXES: return 3;
        case GL_SHININESS: return 1;
        default: return 0;
    }
}

// Up to four values as floats, integers converted as the parameter wants.
struct Values {
    // Zero-filled so slots past the given count read as 0; a scalar call leaves v[1] to v[3] at 0,
    // and those zeros are also what the list command records.
    float v[4] = {0, 0, 0, 0};
};
// Converts the first n values from p; every caller here passes at most four, the size of v.
template <class T>
Values values_of(const T* p, int n, GLenum pname) {
    Values r;
    values_as_floats(p, n, is_color_parameter(pname), r.v);
    return r;
}

// ---- lights

void set_light(GLenum light, GLenum pname, const Values& v) {
    // Names are checked first, then the single-value ranges, and only a call passing both marks
    // the lighting uniforms changed and stores anything; a null context from command_context ends
    // the call.
    Context* c = command_context(list_command(ListOp::light, light, pname, v.v[0], v.v[1], v.v[2], v.v[3]));
    if (!c) return;
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kMaxLights || light_values(pname) == 0)
        return c->raise(GL_INVALID_ENUM);
    // The light's index is its offset from GL_LIGHT0, kept below kMaxLights by the check above.
    Light& l = c->lights[light - GL_LIGHT0];
    const float x = v.v[0];
    switch (pname) {
        case GL_SPOT_EXPONENT:
            // The negated comparison also rejects NaN: 200 or NaN raises GL_INVALID_VALUE, while 0
            // and 128 pass.
            if (!(x >= 0.0f && x <= 128.0f)) return c->raise(GL_INVALID_VALUE);
            break;
        case GL_SPOT_CUTOFF:
            // Cutoffs from 0 to 90 and exactly 180 are accepted; 120 raises GL_INVALID_VALUE.
            if (!(x >= 0.0f && x <= 90.0f) && x != 180.0f) return c->raise(GL_INVALID_VALUE);
            break;
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION:
            if (!(x >= 0.0f)) return c->raise(GL_INVALID_VALUE);
            break;
        default: break;
    }
    uniforms_changed(*c, UniformGroup::lighting);
    const Vec4 four{v.v[0], v.v[1], v.v[2], v.v[3]};
    switch (pname) {
        case GL_AMBIENT: l.ambient = four; break;
        case GL_DIFFUSE: l.diffuse = four; break;
        case GL_SPECULAR: l.specular = four; break;
        // Position and direction are kept in eye co-ordinates, as the
        // modelview matrix takes them now.
        case GL_POSITION: l.position = transform(c->modelview.top(), four); break;
        // Like the position, the direction is transformed by the modelview matrix current at this
        // call, so later matrix changes do not move the spotlight.
        case GL_SPOT_DIRECTION: l.spot_direction = transform_direction(c->modelview.top(), Vec3{x, v.v[1], v.v[2]}); break;
        case GL_SPOT_EXPONENT: l.spot_exponent = x; break;
        case GL_SPOT_CUTOFF: l.spot_cutoff = x; break;
        case GL_CONSTANT_ATTENUATION: l.constant_attenuation = x; break;
        case GL_LINEAR_ATTENUATION: l.linear_attenuation = x; break;
        case GL_QUADRATIC_ATTENUATION: l.quadratic_attenuation = x; break;
        default: break;
    }
}

template <class T>
void light_vector(GLenum light, GLenum pname, const T* params) {
    const int n = light_values(pname);
    if (missing_values(params, n)) return;
    // An unknown name gives n = 0, reads nothing and still reaches set_light with zeros, where it
    // raises GL_INVALID_ENUM.
    set_light(light, pname, n > 0 ? values_of(params, n, pname) : Values{});
}

void light_scalar(GLenum light, GLenum pname, float value) {
    // Only the five single-value names pass; glLightf(GL_LIGHT0, GL_AMBIENT, 1) is refused with
    // GL_INVALID_ENUM before set_light runs.
    if (light_values(pname) != 1) {
        refuse_command(GL_INVALID_ENUM);  // a vector parameter through a scalar call
        return;
    }
    Values v;
    v.v[0] = value;
    set_light(light, pname, v);
}

template <class T>
void get_light(GLenum light, GLenum pname, T* params) {
    Context* c = immediate_context();
    if (!c) return;
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kMaxLights || light_values(pname) == 0)
        return c->raise(GL_INVALID_ENUM);
    // Validation matches set_light, plus a null params pointer raising GL_INVALID_VALUE.
    if (!params) return c->raise(GL_INVALID_VALUE);
    const Light& l = c->lights[light - GL_LIGHT0];
    float v[4] = {0, 0, 0, 0};
    int n = light_values(pname);
    switch (pname) {
        case GL_AMBIENT: std::copy(l.ambient.begin(), l.ambient.end(), v); break;
        case GL_DIFFUSE: std::copy(l.diffuse.begin(), l.diffuse.end(), v); break;
        case GL_SPECULAR: std::copy(l.specular.begin(), l.specular.end(), v); break;
        // The position comes back as stored, in eye co-ordinates: with a modelview translating by
        // (0, 0, -5) at the time of setting, (0, 0, 0, 1) reads back as (0, 0, -5, 1).
        case GL_POSITION: std::copy(l.position.begin(), l.position.end(), v); break;
        case GL_SPOT_DIRECTION: std::copy(l.spot_direction.begin(), l.spot_direction.end(), v); break;
        case GL_SPOT_EXPONENT: v[0] = l.spot_exponent; break;
        case GL_SPOT_CUTOFF: v[0] = l.spot_cutoff; break;
        case GL_CONSTANT_ATTENUATION: v[0] = l.constant_attenuation; break;
        case GL_LINEAR_ATTENUATION: v[0] = l.linear_attenuation; break;
        case GL_QUADRATIC_ATTENUATION: v[0] = l.quadratic_attenuation; break;
        default: break;
    }
    // Exactly n values are written, four for colours and position, three for the direction, one
    // for scalars; store_value converts each for the target type.
    for (int i = 0; i < n; ++i) store_value(params[i], v[i], is_color_parameter(pname));
}

// ---- light model

void set_light_model(GLenum pname, const Values& v) {
    Context* c = command_context(list_command(ListOp::light_model, pname, v.v[0], v.v[1], v.v[2], v.v[3]));
    if (!c) return;
    switch (pname) {
        case GL_LIGHT_MODEL_AMBIENT:
            uniforms_changed(*c, UniformGroup::lighting);
            c->light_model_ambient = {v.v[0], v.v[1], v.v[2], v.v[3]};
            break;
        case GL_LIGHT_MODEL_LOCAL_VIEWER:
            // An unchanged flag returns early, so before_drawing_state_change runs only on a real
            // change and still sees the old value; any non-zero value counts as true, e.g. 0.5.
            if (c->local_viewer == (v.v[0] != 0.0f)) return;
            before_drawing_state_change(*c);
            c->local_viewer = v.v[0] != 0.0f;
            break;
        case GL_LIGHT_MODEL_TWO_SIDE:
            if (c->two_side == (v.v[0] != 0.0f)) return;
            before_drawing_state_change(*c);
            c->two_side = v.v[0] != 0.0f;
            break;
        // Any other name raises GL_INVALID_ENUM and nothing is stored.
        default: c->raise(GL_INVALID_ENUM); break;
    }
}

template <class T>
void light_model_vector(GLenum pname, const T* params) {
    if (missing_values(params, 1)) return;
    // Reads four values for the ambient colour and one for either flag.
    set_light_model(pname, values_of(params, pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1, pname));
}

void light_model_scalar(GLenum pname, float value) {
    Values v;
    v.v[0] = value;
    // The ambient colour needs four values, so its scalar form is refused with GL_INVALID_ENUM.
    if (pname == GL_LIGHT_MODEL_AMBIENT) return refuse_command(GL_INVALID_ENUM);
    set_light_model(pname, v);
}

// ---- materials

// Material changes are allowed between glBegin and glEnd.
void set_material(GLenum face, GLenum pname, const Values& v) {
    Context* c = current_context();
    if (!c || compile_only(*c, list_command(ListOp::material, face, pname, v.v[0], v.v[1], v.v[2], v.v[3]))) return;
    // GL_FRONT_AND_BACK is accepted here, unlike in get_material.
    if ((face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) || material_values(pname) == 0)
        return c->raise(GL_INVALID_ENUM);
    // Shininess must lie in [0, 128]; NaN fails the comparison and is rejected too.
    if (pname == GL_SHININESS && !(v.v[0] >= 0.0f && v.v[0] <= 128.0f)) return c->raise(GL_INVALID_VALUE);
    if (pname == GL_COLOR_INDEXES) return;  // colour-index lighting: nothing to draw with
    uniforms_changed(*c, UniformGroup::lighting);
    const Vec4 four{v.v[0], v.v[1], v.v[2], v.v[3]};
    // Side 0 is the front material and side 1 the back; GL_FRONT_AND_BACK writes both.
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && face == GL_BACK) || (side == 1 && face == GL_FRONT)) continue;
        Material& m = c->material[side];
        switch (pname) {
            case GL_AMBIENT: m.ambient = four; break;
            case GL_DIFFUSE: m.diffuse = four; break;
            case GL_SPECULAR: m.specular = four; break;
            case GL_EMISSION: m.emission = four; break;
            // One call sets ambient and diffuse to the same four values.
            case GL_AMBIENT_AND_DIFFUSE: m.ambient = m.diffuse = four; break;
            case GL_SHININESS: m.shininess = v.v[0]; break;
            default: break;
        }
    }
}

template <class T>
void material_vector(GLenum face, GLenum pname, const T* params) {
    const int n = material_values(pname);
    if (missing_values(params, n)) return;
    // As with lights, an unknown name reads nothing and set_material raises GL_INVALID_ENUM.
    set_material(face, pname, n > 0 ? values_of(params, n, pname) : Values{});
}

void material_scalar(GLenum face, GLenum pname, float value) {
    if (pname != GL_SHININESS) {
        // Allowed between glBegin and glEnd, as every material call.
        Context* c = current_context();
        // The error goes through compile_only like any command, so while a list is compiled it can
        // be recorded as a ListOp::error command instead of raised now.
        if (c && !compile_only(*c, list_command(ListOp::error, GLenum{GL_INVALID_ENUM}))) c->raise(GL_INVALID_ENUM);
        return;
    }
    Values v;
    v.v[0] = value;
    set_material(face, pname, v);
}

template <class T>
void get_material(GLenum face, GLenum pname, T* params) {
    Context* c = immediate_context();
    if (!c) return;
    // Queries take one face only, and GL_AMBIENT_AND_DIFFUSE is refused here though set_material
    // accepts it.
    if ((face != GL_FRONT && face != GL_BACK) || material_values(pname) == 0 || pname == GL_AMBIENT_AND_DIFFUSE)
        return c->raise(GL_INVALID_ENUM);
    if (!params) return c->raise(GL_INVALID_VALUE);
    // Brings the tracked material up to the current colour first, so a query with colour material
    // on returns that colour.
    track_color_material(*c);
    const Material& m = c->material[face == GL_FRONT ? 0 : 1];
    const Vec4* four = nullptr;
    switch (pname) {
        case GL_AMBIENT: four = &m.ambient; break;
        case GL_DIFFUSE: four = &m.diffuse; break;
        case GL_SPECULAR: four = &m.specular; break;
        case GL_EMISSION: four = &m.emission; break;
        case GL_SHININESS: store_value(params[0], m.shininess, false); return;
        default:  // GL_COLOR_INDEXES
            // Colour indexes are not stored; the query reports 0, 1, 1.
            for (int i = 0; i < 3; ++i) store_value(params[i], i == 0 ? 0.0f : 1.0f, false);
            return;
    }
    // Four-component values are written with the colour flag set, shininess without it.
    for (int i = 0; i < 4; ++i) store_value(params[i], (*four)[static_cast<std::size_t>(i)], true);
}

}  // namespace

// Does nothing while colour material is off, so the material keeps the last values copied into it.
// Faces select sides as in set_material; the default branch covers GL_AMBIENT_AND_DIFFUSE, the
// remaining mode glColorMaterial accepts.
void track_color_material(Context& c) {
    if (!c.is_on(Capability::color_material)) return;
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && c.color_material_face == GL_BACK) || (side == 1 && c.color_material_face == GL_FRONT))
            continue;
        Material& m = c.material[side];
        switch (c.color_material_mode) {
            case GL_AMBIENT: m.ambient = c.current_color; break;
            case GL_DIFFUSE: m.diffuse = c.current_color; break;
            case GL_SPECULAR: m.specular = c.current_color; break;
            case GL_EMISSION: m.emission = c.current_color; break;
            default: m.ambient = m.diffuse = c.current_color; break;
        }
    }
}

void glLightf(GLenum light, GLenum pname, GLfloat param) { light_scalar(light, pname, param); }
void glLighti(GLenum light, GLenum pname, GLint param) { light_scalar(light, pname, static_cast<float>(param)); }
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) { light_vector(light, pname, params); }
void glLightiv(GLenum light, GLenum pname, const GLint* params) { light_vector(light, pname, params); }
void glGetLightfv(GLenum light, GLenum pname, GLfloat* params) { get_light(light, pname, params); }
void glGetLightiv(GLenum light, GLenum pname, GLint* params) { get_light(light, pname, params); }

void glLightModelf(GLenum pname, GLfloat param) { light_model_scalar(pname, param); }
void glLightModeli(GLenum pname, GLint param) { light_model_scalar(pname, static_cast<float>(param)); }
void glLightModelfv(GLenum pname, const GLfloat* params) { light_model_vector(pname, params); }
void glLightModeliv(GLenum pname, const GLint* params) { light_model_vector(pname, params); }

void glMaterialf(GLenum face, GLenum pname, GLfloat param) { material_scalar(face, pname, param); }
void glMateriali(GLenum face, GLenum pname, GLint param) { material_scalar(face, pname, static_cast<float>(param)); }
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) { material_vector(face, pname, params); }
void glMaterialiv(GLenum face, GLenum pname, const GLint* params) { material_vector(face, pname, params); }
void glGetMaterialfv(GLenum face, GLenum pname, GLfloat* params) { get_material(face, pname, params); }
void glGetMaterialiv(GLenum face, GLenum pname, GLint* params) { get_material(face, pname, params); }

void glColorMaterial(GLenum face, GLenum mode) {
    Context* c = command_context(list_command(ListOp::color_material, face, mode));
    if (!c) return;
    if ((face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) ||
        (mode != GL_EMISSION && mode != GL_AMBIENT && mode != GL_DIFFUSE && mode != GL_SPECULAR &&
         mode != GL_AMBIENT_AND_DIFFUSE))
        return c->raise(GL_INVALID_ENUM);
    // The first call copies the current colour into the old face and mode before they change, the
    // second into the new ones; switching from GL_DIFFUSE to GL_SPECULAR with a red current colour
    // leaves both diffuse and specular red.
    track_color_material(*c);
    // The lighting uniforms are marked changed only while colour material is on, since otherwise
    // neither tracking call copies anything.
    if (c->is_on(Capability::color_material)) uniforms_changed(*c, UniformGroup::lighting);
    c->color_material_face = face;
    c->color_material_mode = mode;
    track_color_material(*c);
}

}  // namespace orvex_gl
