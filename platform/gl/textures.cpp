// Texture objects: names, binding, deletion, parameters; the texture
// environment and texture co-ordinate generation; their queries.
#include "platform/gl/textures.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/gl.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// A change to what the bound texture draws.
void bound_texture_changed(Context& c) {
    // Only the fragment uniform group is marked, and only while 2D texturing is on. With it off,
    // texture_in_effect returns no texture, so nothing the bound texture holds reaches drawing.
    if (c.is_on(Capability::texture_2d)) uniforms_changed(c, UniformGroup::fragment);
}

// GL_NEAREST and GL_LINEAR suit both filters, and the four mipmap filters suit only the minifying
// one. So GL_LINEAR_MIPMAP_LINEAR given for GL_TEXTURE_MAG_FILTER returns false, and set_parameter
// raises GL_INVALID_ENUM.
bool is_filter(GLenum pname, GLenum v) {
    if (v == GL_NEAREST || v == GL_LINEAR) return true;
    return pname == GL_TEXTURE_MIN_FILTER && is_mipmap_filter(v);
}
bool is_wrap(GLenum v) { return v == GL_CLAMP || v == GL_REPEAT || v == GL_CLAMP_TO_EDGE; }

// Gives the count of values each settable parameter takes. A count of 0 marks a pname that cannot
// be set, and callers turn that into GL_INVALID_ENUM. GL_TEXTURE_RESIDENT counts 0, so it can only
// be queried, and get_parameter lets it through explicitly.
int parameter_values(GLenum pname) {
    switch (pname) {
        case GL_TEXTURE_MIN_FILTER:
        case GL_TEXTURE_MAG_FILTER:
        case GL_TEXTURE_WRAP_S:
        case GL_TEXTURE_WRAP_T:
        case GL_TEXTURE_PRIORITY: return 1;
        case GL_TEXTURE_BORDER_COLOR: return 4;
        default: return 0;
    }
}

// Every form of glTexParameter arrives here as four floats, padded with zeros past the parameter's
// count.
void set_parameter(GLenum target, GLenum pname, const float* v) {
    // The command and all four values go to list_command before any check. Execution continues
    // only when command_context returns a context.
    Context* c = command_context(list_command(ListOp::tex_parameter, target, pname, v[0], v[1], v[2], v[3]));
    if (!c) return;
    if (target != GL_TEXTURE_2D || parameter_values(pname) == 0) return c->raise(GL_INVALID_ENUM);
    TextureObject& t = c->bound_texture();
    // Enum values travel as floats. Casting back and comparing with v[0] rejects values that are
    // not whole enums: 9729.5 casts to GL_LINEAR (9729), which differs from 9729.5, so it raises
    // GL_INVALID_ENUM.
    const auto e = static_cast<GLenum>(v[0]);
    switch (pname) {
        case GL_TEXTURE_MIN_FILTER:
        case GL_TEXTURE_MAG_FILTER: {
            if (!is_filter(pname, e) || static_cast<float>(e) != v[0]) return c->raise(GL_INVALID_ENUM);
            GLenum& filter = pname == GL_TEXTURE_MIN_FILTER ? t.min_filter : t.mag_filter;
            // An unchanged value returns before anything is marked, so neither the uniforms nor
            // es2_stale_parameters change.
            if (filter == e) return;
            bound_texture_changed(*c);
            filter = e;
            break;
        }
        case GL_TEXTURE_WRAP_S:
        case GL_TEXTURE_WRAP_T: {
            if (!is_wrap(e) || static_cast<float>(e) != v[0]) return c->raise(GL_INVALID_ENUM);
            GLenum& wrap = pname == GL_TEXTURE_WRAP_S ? t.wrap_s : t.wrap_t;
            if (wrap == e) return;
            bound_texture_changed(*c);
            wrap = e;
            break;
        }
        case GL_TEXTURE_BORDER_COLOR:
            bound_texture_changed(*c);
            // Each component is clamped to [0, 1]. The colour is marked changed even when it
            // equals the old one.
            for (int i = 0; i < 4; ++i) t.border_color[static_cast<std::size_t>(i)] = clamp_unit(v[i]);
            break;
        default:  // GL_TEXTURE_PRIORITY
            // Priority is kept for queries alone: this returns before es2_stale_parameters is set
            // and marks no uniform group.
            t.priority = clamp_unit(v[0]);
            return;
    }
    // Every other accepted change makes the ES 2 texture's parameters be sent again on the next
    // preparation for drawing.
    t.es2_stale_parameters = true;
}

template <class T>
void parameter_vector(GLenum target, GLenum pname, const T* params) {
    // For an unknown pname n is 0, and set_parameter then raises GL_INVALID_ENUM.
    const int n = parameter_values(pname);
    if (missing_values(params, n)) return;
    float v[4];
    values_as_floats(params, n, pname == GL_TEXTURE_BORDER_COLOR, v);
    set_parameter(target, pname, v);
}

void parameter_scalar(GLenum target, GLenum pname, float value) {
    // The border colour needs four values, so the single-value forms refuse it without reaching
    // set_parameter.
    if (pname == GL_TEXTURE_BORDER_COLOR) return refuse_command(GL_INVALID_ENUM);
    const float v[4] = {value, 0, 0, 0};
    set_parameter(target, pname, v);
}

template <class T>
void get_parameter(GLenum target, GLenum pname, T* params) {
    Context* c = immediate_context();
    if (!c) return;
    // GL_TEXTURE_RESIDENT is accepted here although parameter_values gives it no count. Enums are
    // checked before the null pointer, so a bad pname with null params raises GL_INVALID_ENUM.
    if (target != GL_TEXTURE_2D || (parameter_values(pname) == 0 && pname != GL_TEXTURE_RESIDENT))
        return c->raise(GL_INVALID_ENUM);
    if (!params) return c->raise(GL_INVALID_VALUE);
    const TextureObject& t = c->bound_texture();
    switch (pname) {
        case GL_TEXTURE_MIN_FILTER: store_value(params[0], t.min_filter, false); break;
        case GL_TEXTURE_MAG_FILTER: store_value(params[0], t.mag_filter, false); break;
        case GL_TEXTURE_WRAP_S: store_value(params[0], t.wrap_s, false); break;
        case GL_TEXTURE_WRAP_T: store_value(params[0], t.wrap_t, false); break;
        case GL_TEXTURE_PRIORITY: store_value(params[0], t.priority, false); break;
        // Every texture is reported resident.
        case GL_TEXTURE_RESIDENT: store_value(params[0], 1.0, false); break;
        default:
            // Only GL_TEXTURE_BORDER_COLOR reaches here, and it writes four values. The last
            // argument is true only for this colour, as in the conversion of incoming values.
            for (int i = 0; i < 4; ++i) store_value(params[i], t.border_color[static_cast<std::size_t>(i)], true);
            break;
    }
}

// The sizes of a level's components, in bits, as its base format keeps them.
int component_bits(const TextureLevel& l, GLenum pname) {
    // An undefined level reports 0 for every component. Each component its base format keeps
    // reports 8 bits.
    if (!l.defined()) return 0;
    const BaseFormat b = l.base;
    switch (pname) {
        case GL_TEXTURE_RED_SIZE:
        case GL_TEXTURE_GREEN_SIZE:
        case GL_TEXTURE_BLUE_SIZE: return b == BaseFormat::rgb || b == BaseFormat::rgba ? 8 : 0;
        case GL_TEXTURE_ALPHA_SIZE: return b == BaseFormat::alpha || b == BaseFormat::luminance_alpha || b == BaseFormat::rgba ? 8 : 0;
        case GL_TEXTURE_LUMINANCE_SIZE: return b == BaseFormat::luminance || b == BaseFormat::luminance_alpha ? 8 : 0;
        case GL_TEXTURE_INTENSITY_SIZE: return b == BaseFormat::intensity ? 8 : 0;
        default: return 0;
    }
}

template <class T>
void get_level_parameter(GLenum target, GLint level, GLenum pname, T* params) {
    Context* c = immediate_context();
    if (!c) return;
    if (target != GL_TEXTURE_2D) return c->raise(GL_INVALID_ENUM);
    // Levels run from 0 to kMaxTextureLevels - 1. Any level in that range can be queried, defined
    // or not: an undefined one reports width and height 0.
    if (level < 0 || level >= kMaxTextureLevels) return c->raise(GL_INVALID_VALUE);
    const TextureLevel& l = c->bound_texture().levels[static_cast<std::size_t>(level)];
    double v = 0;
    switch (pname) {
        case GL_TEXTURE_WIDTH: v = l.width; break;
        case GL_TEXTURE_HEIGHT: v = l.height; break;
        // Borders are never kept, so 0 is reported for every level.
        case GL_TEXTURE_BORDER: v = 0; break;
        case GL_TEXTURE_INTERNAL_FORMAT: v = l.internal_format; break;
        case GL_TEXTURE_RED_SIZE:
        case GL_TEXTURE_GREEN_SIZE:
        case GL_TEXTURE_BLUE_SIZE:
        case GL_TEXTURE_ALPHA_SIZE:
        case GL_TEXTURE_LUMINANCE_SIZE:
        case GL_TEXTURE_INTENSITY_SIZE: v = component_bits(l, pname); break;
        default: return c->raise(GL_INVALID_ENUM);
    }
    // The pname is checked before the pointer, matching get_parameter's order of errors.
    if (!params) return c->raise(GL_INVALID_VALUE);
    store_value(params[0], v, false);
}

// ---- texture environment

void set_env(GLenum target, GLenum pname, const float* v) {
    // As with texture parameters, the call goes to list_command with all four values before it is
    // checked.
    Context* c = command_context(list_command(ListOp::tex_env, target, pname, v[0], v[1], v[2], v[3]));
    if (!c) return;
    if (target != GL_TEXTURE_ENV) return c->raise(GL_INVALID_ENUM);
    if (pname == GL_TEXTURE_ENV_MODE) {
        const auto mode = static_cast<GLenum>(v[0]);
        if ((mode != GL_MODULATE && mode != GL_DECAL && mode != GL_BLEND && mode != GL_REPLACE) ||
            static_cast<float>(mode) != v[0])
            return c->raise(GL_INVALID_ENUM);
        // A repeated mode returns before before_drawing_state_change. The colour below, in
        // contrast, marks the fragment uniforms on every call.
        if (c->tex_env_mode == mode) return;
        before_drawing_state_change(*c);
        c->tex_env_mode = mode;
    } else if (pname == GL_TEXTURE_ENV_COLOR) {
        uniforms_changed(*c, UniformGroup::fragment);
        for (int i = 0; i < 4; ++i) c->tex_env_color[static_cast<std::size_t>(i)] = clamp_unit(v[i]);
    } else {
        c->raise(GL_INVALID_ENUM);
    }
}

template <class T>
void env_vector(GLenum target, GLenum pname, const T* params) {
    // The colour takes 4 values and the mode 1. Any other pname gets 0 and is rejected in set_env.
    const int n = pname == GL_TEXTURE_ENV_COLOR ? 4 : pname == GL_TEXTURE_ENV_MODE ? 1 : 0;
    if (missing_values(params, n)) return;
    float v[4];
    values_as_floats(params, n, pname == GL_TEXTURE_ENV_COLOR, v);
    set_env(target, pname, v);
}

void env_scalar(GLenum target, GLenum pname, float value) {
    // The colour needs four values, so the single-value forms refuse it.
    if (pname == GL_TEXTURE_ENV_COLOR) return refuse_command(GL_INVALID_ENUM);
    const float v[4] = {value, 0, 0, 0};
    set_env(target, pname, v);
}

template <class T>
void get_env(GLenum target, GLenum pname, T* params) {
    Context* c = immediate_context();
    if (!c) return;
    if (target != GL_TEXTURE_ENV || (pname != GL_TEXTURE_ENV_MODE && pname != GL_TEXTURE_ENV_COLOR))
        return c->raise(GL_INVALID_ENUM);
    if (!params) return c->raise(GL_INVALID_VALUE);
    if (pname == GL_TEXTURE_ENV_MODE) return store_value(params[0], c->tex_env_mode, false);
    for (int i = 0; i < 4; ++i) store_value(params[i], c->tex_env_color[static_cast<std::size_t>(i)], true);
}

// ---- texture co-ordinate generation

void set_tex_gen(GLenum coord, GLenum pname, const float* v) {
    Context* c = command_context(list_command(ListOp::tex_gen, coord, pname, v[0], v[1], v[2], v[3]));
    if (!c) return;
    // GL_S, GL_T, GL_R and GL_Q are consecutive enums, so coord - GL_S indexes tex_gen as 0 to 3.
    if (coord < GL_S || coord > GL_Q) return c->raise(GL_INVALID_ENUM);
    TexGen& g = c->tex_gen[coord - GL_S];
    switch (pname) {
        case GL_TEXTURE_GEN_MODE: {
            const auto mode = static_cast<GLenum>(v[0]);
            // Sphere mapping is accepted only for s and t. Unlike the other setters, the mode is
            // stored and drawing state marked even when it is unchanged.
            const bool ok = mode == GL_OBJECT_LINEAR || mode == GL_EYE_LINEAR ||
                            (mode == GL_SPHERE_MAP && (coord == GL_S || coord == GL_T));
            if (!ok || static_cast<float>(mode) != v[0]) return c->raise(GL_INVALID_ENUM);
            before_drawing_state_change(*c);
            g.mode = mode;
            return;
        }
        case GL_OBJECT_PLANE:
            uniforms_changed(*c, UniformGroup::fragment);
            g.object_plane = {v[0], v[1], v[2], v[3]};
            return;
        case GL_EYE_PLANE: {
            // Kept as the plane times the inverse of the modelview matrix now.
            uniforms_changed(*c, UniformGroup::fragment);
            // Only the modelview matrix current at this call is used. Later changes to it leave
            // the stored plane as it is, and with an identity matrix the plane is stored exactly
            // as given.
            Mat4 inverse;
            invert(c->modelview.top(), inverse);
            // Each stored component is the plane, taken as a row vector, times one column of the
            // inverse.
            for (int col = 0; col < 4; ++col)
                g.eye_plane[static_cast<std::size_t>(col)] = v[0] * inverse.at(0, col) + v[1] * inverse.at(1, col) +
                                                             v[2] * inverse.at(2, col) + v[3] * inverse.at(3, col);
            return;
        }
        default: c->raise(GL_INVALID_ENUM); return;
    }
}

}  // namespace

// ---- objects

void glGenTextures(GLsizei n, GLuint* textures) {
    Context* c = immediate_context();
    if (!c) return;
    // A negative count and a null array with a positive count both raise GL_INVALID_VALUE before
    // any name is given.
    if (n < 0) return c->raise(GL_INVALID_VALUE);
    if (n > 0 && !textures) return c->raise(GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        // Names are not given twice while in use: a name the program bound
        // without generating it is passed over.
        while (c->next_texture_name == 0 || c->textures.count(c->next_texture_name)) ++c->next_texture_name;
        const GLuint name = c->next_texture_name++;
        try {
            // Each name gets its object at once with target 0, so glIsTexture reports it false
            // until it is first bound. If allocation fails, the names already written stay given
            // and in the map.
            c->textures.emplace(name, std::make_unique<TextureObject>());
        } catch (const std::bad_alloc&) {
            return c->raise(GL_OUT_OF_MEMORY);
        }
        textures[i] = name;
    }
}

void glDeleteTextures(GLsizei n, const GLuint* textures) {
    Context* c = immediate_context();
    if (!c) return;
    if (n < 0) return c->raise(GL_INVALID_VALUE);
    if (n > 0 && !textures) return c->raise(GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        const GLuint name = textures[i];
        // Name 0 and unknown names are skipped without an error.
        auto it = name == 0 ? c->textures.end() : c->textures.find(name);
        if (it == c->textures.end()) continue;
        // Deleting the bound texture returns the binding to 0, the default texture. This keeps
        // texture_binding naming an entry of textures, which texture_in_effect's at() relies on.
        if (c->texture_binding == name) {
            bound_texture_changed(*c);
            c->texture_binding = 0;
        }
        if (it->second->es2_name && c->es2_ready) {
            // Clearing the recorded ES 2 binding keeps it from naming a texture that no longer
            // exists.
            if (c->es2_bound_texture == it->second->es2_name) c->es2_bound_texture = 0;
            es2.DeleteTextures(1, &it->second->es2_name);
        }
        c->textures.erase(it);
    }
}

GLboolean glIsTexture(GLuint texture) {
    Context* c = immediate_context();
    // The default texture, name 0, is never reported as a texture.
    if (!c || texture == 0) return GL_FALSE;
    auto it = c->textures.find(texture);
    // A name is a texture once it has been bound.
    return it != c->textures.end() && it->second->target != 0 ? GL_TRUE : GL_FALSE;
}

void glBindTexture(GLenum target, GLuint texture) {
    Context* c = command_context(list_command(ListOp::bind_texture, target, texture));
    if (!c) return;
    if (target != GL_TEXTURE_2D) return c->raise(GL_INVALID_ENUM);
    if (texture != 0) {
        auto it = c->textures.find(texture);
        // Binding a name that was never generated creates its object here. glGenTextures then
        // passes over that name.
        if (it == c->textures.end()) it = c->textures.emplace(texture, std::make_unique<TextureObject>()).first;
        if (it->second->target != 0 && it->second->target != target) return c->raise(GL_INVALID_OPERATION);
        it->second->target = target;
    }
    // Rebinding the bound name marks nothing, though the object's target is still recorded.
    if (c->texture_binding == texture) return;
    bound_texture_changed(*c);
    c->texture_binding = texture;
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    // Integer parameters become floats, so enums and whole numbers keep their values through
    // set_parameter's check.
    parameter_scalar(target, pname, static_cast<float>(param));
}
void glTexParameterf(GLenum target, GLenum pname, GLfloat param) { parameter_scalar(target, pname, param); }
void glTexParameteriv(GLenum target, GLenum pname, const GLint* params) { parameter_vector(target, pname, params); }
void glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params) { parameter_vector(target, pname, params); }
void glGetTexParameteriv(GLenum target, GLenum pname, GLint* params) { get_parameter(target, pname, params); }
void glGetTexParameterfv(GLenum target, GLenum pname, GLfloat* params) { get_parameter(target, pname, params); }
void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* params) {
    get_level_parameter(target, level, pname, params);
}
void glGetTexLevelParameterfv(GLenum target, GLint level, GLenum pname, GLfloat* params) {
    get_level_parameter(target, level, pname, params);
}

// The integer forms convert to float, as the texture parameter forms do.
void glTexEnvi(GLenum target, GLenum pname, GLint param) { env_scalar(target, pname, static_cast<float>(param)); }
void glTexEnvf(GLenum target, GLenum pname, GLfloat param) { env_scalar(target, pname, param); }
void glTexEnviv(GLenum target, GLenum pname, const GLint* params) { env_vector(target, pname, params); }
void glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params) { env_vector(target, pname, params); }
void glGetTexEnviv(GLenum target, GLenum pname, GLint* params) { get_env(target, pname, params); }
void glGetTexEnvfv(GLenum target, GLenum pname, GLfloat* params) { get_env(target, pname, params); }

void glTexGeni(GLenum coord, GLenum pname, GLint param) { glTexGenf(coord, pname, static_cast<float>(param)); }
void glTexGenf(GLenum coord, GLenum pname, GLfloat param) {
    // Only the mode can be set from a single value. The planes need four.
    if (pname != GL_TEXTURE_GEN_MODE) return refuse_command(GL_INVALID_ENUM);
    const float v[4] = {param, 0, 0, 0};
    set_tex_gen(coord, pname, v);
}
void glTexGenfv(GLenum coord, GLenum pname, const GLfloat* params) {
    if (missing_values(params, 1)) return;
    float v[4] = {params[0], 0, 0, 0};
    // Only the planes read four values. Any other pname reads one, with the rest padded with
    // zeros.
    if (pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE) std::copy(params, params + 4, v);
    set_tex_gen(coord, pname, v);
}

// ---- the texture drawing uses

TextureInEffect texture_in_effect(const Context& c) {
    TextureInEffect use;
    if (!c.is_on(Capability::texture_2d)) return use;
    // Binding 0 draws the default texture. Any other binding must name an entry of textures, which
    // glDeleteTextures keeps true by unbinding.
    const TextureObject& t =
        c.texture_binding == 0 ? c.default_texture : *c.textures.at(c.texture_binding);
    // The same TextureObject can be drawn natively on one implementation and padded on another,
    // depending on whether that implementation samples sizes other than powers of two.
    use.sampling = sampling_of(t, c.limits.any_size_textures);
    if (use.sampling == Sampling::none) return use;
    use.base = t.levels[0].base;
    // Only GL_REPEAT repeats. GL_CLAMP and GL_CLAMP_TO_EDGE both clamp the padded co-ordinates.
    use.repeat_s = t.wrap_s == GL_REPEAT;
    use.repeat_t = t.wrap_t == GL_REPEAT;
    // Level 0's size is the one used, because padded sampling reads only level 0.
    use.width = t.levels[0].width;
    use.height = t.levels[0].height;
    return use;
}

}  // namespace orvex_gl
