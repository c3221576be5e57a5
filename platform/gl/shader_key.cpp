/*
 * Reduces a context's fixed-function state to the small ShaderKey that selects a generated shader
 * pair, and hashes that key. shader_key reads lighting, texturing, alpha-test and fog state, plus
 * what texture_in_effect reports, and fills each feature's fields only when that feature is on.
 * Two states that differ only in a disabled feature therefore give equal keys. The enum mappers in
 * the anonymous namespace turn GL enums into the small codes described on the key's fields, and
 * ShaderKeyHash folds those fields into one 64-bit value.
 */
#include "platform/gl/shader_key.h"

#include "platform/gl/batch.h"
#include "platform/gl/context.h"
#include "platform/gl/textures.h"

namespace orvex_gl {

namespace {

// The codes match ShaderKey::color_material. Any mode other than the four named ones falls through
// to 5.
std::uint8_t color_material_mode(GLenum mode) {
    switch (mode) {
        case GL_AMBIENT: return 1;
        case GL_DIFFUSE: return 2;
        case GL_SPECULAR: return 3;
        case GL_EMISSION: return 4;
        default: return 5;  // GL_AMBIENT_AND_DIFFUSE
    }
}

// GL_FRONT is 1 and GL_BACK is 2. Any other face becomes 3, so bit tests against 1 or 2, as in
// material_value, match both faces.
std::uint8_t faces(GLenum face) { return face == GL_FRONT ? 1 : face == GL_BACK ? 2 : 3; }

std::uint8_t tex_env_mode(GLenum mode) {
    switch (mode) {
        case GL_REPLACE: return 1;
        case GL_DECAL: return 2;
        case GL_BLEND: return 3;
        default: return 0;  // GL_MODULATE
    }
}

// Sphere map, and any other mode, is 2. Each code takes two bits in tex_gen_modes.
std::uint8_t tex_gen_mode(GLenum mode) { return mode == GL_OBJECT_LINEAR ? 0 : mode == GL_EYE_LINEAR ? 1 : 2; }

}  // namespace

ShaderKey shader_key(const Context& c, PrimitiveClass kind) {
    ShaderKey k;
    k.lighting = c.is_on(Capability::lighting);
    if (k.lighting) {
        for (int i = 0; i < kMaxLights; ++i) {
            if (!c.is_on(light_capability(i))) continue;
            // Bit i marks light i in all three masks; for example, light 2 sets bit value 4. The
            // shift fits the uint8_t masks only while kMaxLights is at most 8.
            const auto bit = static_cast<std::uint8_t>(1u << i);
            k.lights |= bit;
            // A w other than 0 makes the light positional, which gives it distance attenuation in
            // the shader. A cut-off of exactly 180 means no spot cone.
            if (c.lights[static_cast<std::size_t>(i)].position[3] != 0.0f) k.positional |= bit;
            if (c.lights[static_cast<std::size_t>(i)].spot_cutoff != 180.0f) k.spot |= bit;
        }
        k.local_viewer = c.local_viewer;
        k.two_side = c.two_side;
        k.normalize = c.is_on(Capability::normalize);
        if (c.is_on(Capability::color_material)) {
            k.color_material = color_material_mode(c.color_material_mode);
            k.color_material_faces = faces(c.color_material_face);
        }
        // flat is keyed only under lighting, because only the lighting code in the vertex shader
        // reads the lit position.
        k.flat = c.batch.flat;
    }
    const TextureInEffect texture = texture_in_effect(c);
    if (texture.sampling != Sampling::none) {
        // Base formats count from alpha as 0, so an alpha texture gives 1, and 0 stays free to
        // mean no texturing.
        k.texture = static_cast<std::uint8_t>(1 + static_cast<int>(texture.base));
        k.tex_env = tex_env_mode(c.tex_env_mode);
        k.padded = texture.sampling == Sampling::padded;
        // A bottom row of the texture matrix other than (0,0,0,1) yields a q other than 1 even
        // when the given q is 1. In that case the per-fragment division by q is needed.
        const Mat4& tm = c.texture_matrix.top();
        k.projective = c.batch.projective || tm.at(3, 0) != 0.0f || tm.at(3, 1) != 0.0f || tm.at(3, 2) != 0.0f ||
                       tm.at(3, 3) != 1.0f || c.is_on(Capability::texture_gen_q);
        // Repeat flags matter only for padded sampling. Keeping them false otherwise stops
        // unpadded keys from splitting on wrap modes.
        k.repeat_s = k.padded && texture.repeat_s;
        k.repeat_t = k.padded && texture.repeat_t;
        for (int i = 0; i < 4; ++i) {
            if (!c.is_on(static_cast<Capability>(static_cast<std::size_t>(Capability::texture_gen_s) + i))) continue;
            k.tex_gen |= static_cast<std::uint8_t>(1u << i);
            k.tex_gen_modes |= static_cast<std::uint8_t>(tex_gen_mode(c.tex_gen[static_cast<std::size_t>(i)].mode) << (2 * i));
        }
        // Without lighting, the normalize flag is keyed only when some coordinate is generated,
        // since sphere mapping reads the normal.
        if (k.tex_gen != 0 && !k.lighting) k.normalize = c.is_on(Capability::normalize);
    }
    if (c.is_on(Capability::alpha_test) && c.alpha_func != GL_ALWAYS)
        k.alpha_test = static_cast<std::uint8_t>(1 + (c.alpha_func - GL_NEVER));
    if (c.is_on(Capability::fog)) k.fog = c.fog.mode == GL_LINEAR ? 1 : c.fog.mode == GL_EXP ? 2 : 3;
    k.points = kind == PrimitiveClass::points;
    return k;
}

std::size_t ShaderKeyHash::operator()(const ShaderKey& k) const {
    std::uint64_t h = 0;
    // Each group is xored in and then multiplied by the 64-bit FNV prime. Equal keys always hash
    // equally, and keys that collide are told apart by operator==.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    mix(k.lighting);
    mix(k.lights);
    mix(k.positional);
    mix(k.spot);
    // The booleans take one bit each, so a single mix covers all ten flags.
    mix(k.local_viewer | k.two_side << 1 | k.normalize << 2 | k.padded << 3 | k.repeat_s << 4 | k.repeat_t << 5 |
        k.flat << 6 | k.points << 7 | k.projective << 8 | k.back_face << 9);
    mix(k.color_material | k.color_material_faces << 4);
    mix(k.texture | k.tex_env << 4);
    mix(k.tex_gen | k.tex_gen_modes << 4);
    mix(k.alpha_test | k.fog << 4);
    return static_cast<std::size_t>(h);
}

}  // namespace orvex_gl
