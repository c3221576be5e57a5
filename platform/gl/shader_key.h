// The state a generated shader pair depends on. Everything else the
// shaders read is a uniform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvex_gl {

struct Context;
enum class PrimitiveClass : std::uint8_t;

struct ShaderKey {
    // Lighting: the enabled lights, which of them are positional (w not 0)
    // and which are spot lights (cut-off not 180).
    bool lighting = false;
    std::uint8_t lights = 0;
    std::uint8_t positional = 0;
    std::uint8_t spot = 0;
    bool local_viewer = false;
    bool two_side = false;
    // Triangles known to face away, lit as back faces: the back material and
    // the normal reversed.
    bool back_face = false;
    bool normalize = false;
    // Colour material: 0 off, else 1 ambient, 2 diffuse, 3 specular, 4 emission,
    // 5 ambient and diffuse; the faces as 1 front, 2 back, 3 both.
    std::uint8_t color_material = 0;
    std::uint8_t color_material_faces = 0;
    // Texturing: 0 off, else 1 + the base format; the environment mode as
    // 0 modulate, 1 replace, 2 decal, 3 blend; padded sampling and, for it,
    // whether s and t repeat (else they clamp).
    std::uint8_t texture = 0;
    std::uint8_t tex_env = 0;
    bool padded = false;
    // Co-ordinates divided by q: a q other than 1 given, generated or made by
    // the texture matrix.
    bool projective = false;
    bool repeat_s = false;
    bool repeat_t = false;
    // Texture co-ordinate generation: a bit for each of s, t, r, q, and two
    // bits each for the mode (0 object linear, 1 eye linear, 2 sphere map).
    std::uint8_t tex_gen = 0;
    std::uint8_t tex_gen_modes = 0;
    // Alpha test: 0 off (GL_ALWAYS), else 1 + the function's offset from GL_NEVER.
    std::uint8_t alpha_test = 0;
    // Fog: 0 off, 1 linear, 2 exp, 3 exp2.
    std::uint8_t fog = 0;
    bool flat = false;
    bool points = false;

    bool operator==(const ShaderKey&) const = default;
};

// The key for drawing `kind` in the context's present state.
ShaderKey shader_key(const Context& c, PrimitiveClass kind);

struct ShaderKeyHash {
    std::size_t operator()(const ShaderKey& k) const;
};

}  // namespace orvex_gl
