// ES 2 programs generated for shader keys, built once per context and kept,
// and the uniforms they read.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gl/shader_key.h"

namespace orvex_gl {

// The uniforms of the generated shaders; per-light ones repeat for lights
// 0 to 7 from light_first.
enum class Uniform : int {
    mvp,
    modelview,
    normal_matrix,
    texture_matrix,
    light_model_ambient,
    front_ambient,
    front_diffuse,
    front_specular,
    front_emission,
    front_shininess,
    back_ambient,
    back_diffuse,
    back_specular,
    back_emission,
    back_shininess,
    tex_env_color,
    alpha_ref,
    fog_color,
    fog_params,
    point_size,
    sampler,
    texture_size,
    tex_gen_object,  // four planes, s to q
    tex_gen_eye = tex_gen_object + 4,
    lit_alpha = tex_gen_eye + 4,
    light_first,
};
constexpr int kLightUniforms = 8;  // ambient, diffuse, specular, position, spot direction, spot exponent,
                                   // spot cosine of cut-off, attenuation
constexpr int kUniformCount = static_cast<int>(Uniform::light_first) + 8 * kLightUniforms;

// The uniform names, as the generated shaders declare them.
const char* uniform_name(int uniform);

// Attribute locations of the generated vertex shader.
enum Attribute : GLuint { a_position, a_normal, a_color, a_texcoord, a_lit_position, kAttributeCount };

// The uniforms in groups that change together: the matrices; lights,
// materials and the light model; the rest (alpha reference, fog, texture
// environment colour, point size, texture size, co-ordinate generation).
enum class UniformGroup : std::size_t { transform, lighting, fragment };
constexpr std::size_t kUniformGroups = 3;

struct Program {
    GLuint es2_name = 0;
    std::array<GLint, kUniformCount> locations{};
    // The context's versions of each group when the program's were last set.
    std::array<std::uint64_t, kUniformGroups> uniform_versions{};
};

class ProgramCache {
public:
    // The program for `key`, built on first use; null when ES 2 refused it.
    Program* get(const ShaderKey& key);
    // Deletes every ES 2 program (the context is current).
    void release();
    // Forgets the programs without deleting them (their ES 2 context goes).
    void forget() {
        programs_.clear();
        last_ = nullptr;
    }
    std::size_t size() const { return programs_.size(); }

private:
    std::unordered_map<ShaderKey, std::unique_ptr<Program>, ShaderKeyHash> programs_;
    ShaderKey last_key_{};
    Program* last_ = nullptr;
};

}  // namespace orvex_gl
