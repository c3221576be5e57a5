/*
 * Sends context state to the uniforms of an ES 2 program in three groups: transform, lighting and
 * fragment. set_uniforms compares the version of each group that the program last saw with the
 * context's current version, and resends only the groups that differ. Setter looks up each
 * uniform's location in the program and skips any that is negative, so a program lacking a uniform
 * gets no call for it. Materials, lights and texture generation planes use runs of consecutive
 * uniform indices, reached as a first index plus an offset. ES 2 uniform calls set the program in
 * use, so p must be that program.
 */
#include "platform/gl/uniforms.h"

#include <cmath>
#include <numbers>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// Holds a reference to the program, so the program must outlive the Setter. Locations are indexed
// by a uniform's integer value, and the int overloads let callers add offsets to it.
class Setter {
public:
    Setter(const Program& p) : p_(p) {}

    GLint at(int u) const { return p_.locations[static_cast<std::size_t>(u)]; }
    GLint at(Uniform u) const { return at(static_cast<int>(u)); }

    template <class U>
    void vec4(U u, const Vec4& v) const {
        if (at(u) >= 0) es2.Uniform4fv(at(u), 1, v.data());
    }
    template <class U>
    void vec3(U u, const Vec3& v) const {
        if (at(u) >= 0) es2.Uniform3fv(at(u), 1, v.data());
    }
    template <class U>
    void scalar(U u, float v) const {
        if (at(u) >= 0) es2.Uniform1f(at(u), v);
    }
    void mat4(Uniform u, const Mat4& m) const {
        if (at(u) >= 0) es2.UniformMatrix4fv(at(u), 1, GL_FALSE, m.m.data());
    }
    bool reads(Uniform u) const { return at(u) >= 0; }

private:
    const Program& p_;
};

// A material uses five consecutive uniforms from ambient onward: ambient, diffuse, specular,
// emission, then shininess. The front and back runs must both follow that order.
void set_material(const Setter& s, const Material& m, Uniform ambient) {
    const int a = static_cast<int>(ambient);
    s.vec4(a, m.ambient);
    s.vec4(a + 1, m.diffuse);
    s.vec4(a + 2, m.specular);
    s.vec4(a + 3, m.emission);
    s.scalar(a + 4, m.shininess);
}

Vec3 normalized(const Vec3& v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The negated comparison catches both a zero length and a NaN one, returning the vector
    // unchanged instead of dividing by it.
    if (!(length > 0.0f)) return v;
    return {v[0] / length, v[1] / length, v[2] / length};
}

void set_light(const Setter& s, const Light& l, int index) {
    // Each light takes kLightUniforms consecutive slots, so light 2 begins at light_first + 2 *
    // kLightUniforms.
    const int base = static_cast<int>(Uniform::light_first) + index * kLightUniforms;
    // A negative location for the position slot means the program leaves the light out, so all of
    // its uniforms are skipped.
    if (s.at(base + 3) < 0) return;  // the light is off in this program
    s.vec4(base, l.ambient);
    s.vec4(base + 1, l.diffuse);
    s.vec4(base + 2, l.specular);
    // A positional light as a point, a directional one as a unit direction.
    const Vec4& p = l.position;
    if (p[3] != 0.0f) {
        // Dividing by w turns (2, 4, 6, 2) into the point (1, 2, 3, 1).
        s.vec4(base + 3, Vec4{p[0] / p[3], p[1] / p[3], p[2] / p[3], 1.0f});
    } else {
        // Normalizing turns (0, 0, 2, 0) into (0, 0, 1, 0).
        const Vec3 d = normalized(Vec3{p[0], p[1], p[2]});
        s.vec4(base + 3, Vec4{d[0], d[1], d[2], 0.0f});
    }
    s.vec3(base + 4, normalized(l.spot_direction));
    s.scalar(base + 5, l.spot_exponent);
    // The cutoff in degrees becomes its cosine. 180 gives cos(pi), which is -1.
    s.scalar(base + 6, std::cos(l.spot_cutoff * static_cast<float>(std::numbers::pi / 180.0)));
    s.vec3(base + 7, Vec3{l.constant_attenuation, l.linear_attenuation, l.quadratic_attenuation});
}

}  // namespace

void set_uniforms(const Context& c, const Program& p, const TextureInEffect& texture,
                  const std::array<std::uint64_t, kUniformGroups>& seen) {
    const Setter s(p);
    auto changed = [&](UniformGroup g) {
        const auto i = static_cast<std::size_t>(g);
        return seen[i] != c.uniform_versions[i];
    };
    if (changed(UniformGroup::transform)) {
        const Mat4& modelview = c.modelview.top();
        // The combined matrix is projection times modelview.
        s.mat4(Uniform::mvp, multiply(c.projection.top(), modelview));
        s.mat4(Uniform::modelview, modelview);
        // The normal matrix is computed only when the program reads it.
        if (s.reads(Uniform::normal_matrix)) {
            const std::array<float, 9> n = normal_matrix(modelview);
            es2.UniformMatrix3fv(s.at(Uniform::normal_matrix), 1, GL_FALSE, n.data());
        }
        s.mat4(Uniform::texture_matrix, c.texture_matrix.top());
    }
    if (changed(UniformGroup::lighting)) {
        s.vec4(Uniform::light_model_ambient, c.light_model_ambient);
        set_material(s, c.material[0], Uniform::front_ambient);
        set_material(s, c.material[1], Uniform::back_ambient);
        for (int i = 0; i < kMaxLights; ++i) set_light(s, c.lights[static_cast<std::size_t>(i)], i);
        if (s.reads(Uniform::lit_alpha)) {
            // The front and back diffuse alphas, each clamped to [0, 1], go out together as one
            // two-component uniform.
            const GLfloat alpha[2] = {clamp_unit(c.material[0].diffuse[3]), clamp_unit(c.material[1].diffuse[3])};
            es2.Uniform2fv(s.at(Uniform::lit_alpha), 1, alpha);
        }
    }
    if (changed(UniformGroup::fragment)) {
        s.vec4(Uniform::tex_env_color, c.tex_env_color);
        // The alpha test compares fixed-point values of the 8-bit colour buffer.
        s.scalar(Uniform::alpha_ref, std::floor(c.alpha_ref * 255.0f + 0.5f));
        s.vec4(Uniform::fog_color, c.fog.color);
        s.vec3(Uniform::fog_params, Vec3{c.fog.density, c.fog.start, c.fog.end});
        s.scalar(Uniform::point_size, c.point_size);
        // The sampler always reads texture unit 0.
        if (s.reads(Uniform::sampler)) es2.Uniform1i(s.at(Uniform::sampler), 0);
        // This is level 0's size, and 0 by 0 when no texture is in effect. Because it goes out
        // only with the fragment group, binding another texture must mark that group, as
        // bound_texture_changed does.
        if (s.reads(Uniform::texture_size)) {
            const GLfloat size[2] = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
            es2.Uniform2fv(s.at(Uniform::texture_size), 1, size);
        }
        // The s, t, r and q planes follow each other from each group's first index.
        for (int i = 0; i < 4; ++i) {
            s.vec4(static_cast<int>(Uniform::tex_gen_object) + i, c.tex_gen[static_cast<std::size_t>(i)].object_plane);
            s.vec4(static_cast<int>(Uniform::tex_gen_eye) + i, c.tex_gen[static_cast<std::size_t>(i)].eye_plane);
        }
    }
}

}  // namespace orvex_gl
