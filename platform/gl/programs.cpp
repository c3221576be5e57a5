/*
 * Compiles and links the ES 2 program for a shader key and caches it. build turns the generated
 * sources into a program with fixed attribute locations, then records every uniform's location
 * under the names uniform_name gives. ProgramCache::get builds each key once and keeps the last
 * key for repeated draws. Every call goes through the es2 table, so a context has to be current.
 */
#include "platform/gl/programs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl/es2_functions.h"
#include "platform/gl/shader_source.h"

namespace orvex_gl {

namespace {

const char* const kNames[] = {
    "u_mvp",           "u_modelview",       "u_normal_matrix",   "u_texture_matrix",  "u_light_model_ambient",
    "u_front_ambient", "u_front_diffuse",   "u_front_specular",  "u_front_emission",  "u_front_shininess",
    "u_back_ambient",  "u_back_diffuse",    "u_back_specular",   "u_back_emission",   "u_back_shininess",
    "u_tex_env_color", "u_alpha_ref",       "u_fog_color",       "u_fog_params",      "u_point_size",
    "u_sampler",       "u_texture_size",    "u_tex_gen_object0", "u_tex_gen_object1", "u_tex_gen_object2",
    "u_tex_gen_object3", "u_tex_gen_eye0",  "u_tex_gen_eye1",    "u_tex_gen_eye2",    "u_tex_gen_eye3",
    "u_lit_alpha",
};
// Keeps the name table in step with the enum: one name for each uniform before light_first.
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<std::size_t>(Uniform::light_first));

const char* const kLightFields[kLightUniforms] = {"ambient",        "diffuse",       "specular",
                                                  "position",       "spot_direction", "spot_exponent",
                                                  "spot_cos_cutoff", "attenuation"};

GLuint compile(GLenum type, const std::string& source) {
    const GLuint shader = es2.CreateShader(type);
    if (!shader) return 0;
    const char* text = source.c_str();
    es2.ShaderSource(shader, 1, &text, nullptr);
    es2.CompileShader(shader);
    GLint ok = GL_FALSE;
    es2.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        es2.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "orvex_gl: a generated %s shader did not compile: %s\n",
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        es2.DeleteShader(shader);
        return 0;
    }
    return shader;
}

std::unique_ptr<Program> build(const ShaderKey& key) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_shader_source(key));
    // The fragment shader is compiled only after the vertex one succeeds; if either fails,
    // whatever was made is deleted and null returned.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragment_shader_source(key)) : 0;
    if (!vertex || !fragment) {
        if (vertex) es2.DeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = es2.CreateProgram();
    es2.AttachShader(program, vertex);
    es2.AttachShader(program, fragment);
    // Attribute bindings take effect only at link time, so they come before LinkProgram; they
    // match the Attribute enum.
    es2.BindAttribLocation(program, a_position, "a_position");
    es2.BindAttribLocation(program, a_normal, "a_normal");
    es2.BindAttribLocation(program, a_color, "a_color");
    es2.BindAttribLocation(program, a_texcoord, "a_texcoord");
    es2.BindAttribLocation(program, a_lit_position, "a_lit_position");
    es2.LinkProgram(program);
    // The program keeps what it needs of its shaders.
    es2.DeleteShader(vertex);
    es2.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    es2.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        es2.GetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "orvex_gl: a generated program did not link: %s\n", log);
        es2.DeleteProgram(program);
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->es2_name = program;
    // A uniform the key's shaders do not use gets location -1 from ES 2.
    for (int u = 0; u < kUniformCount; ++u) p->locations[static_cast<std::size_t>(u)] = es2.GetUniformLocation(program, uniform_name(u));
    return p;
}

}  // namespace

const char* uniform_name(int uniform) {
    // Example: light_first + 11 is light 1, field 3, named u_light1_position; indices past the 64
    // light uniforms give an empty string.
    if (uniform < static_cast<int>(Uniform::light_first)) return kNames[uniform];
    // Built on the first call and never changed after, so the returned pointers stay valid.
    static const std::vector<std::string> light_names = [] {
        std::vector<std::string> names;
        for (int light = 0; light < 8; ++light)
            for (const char* field : kLightFields) names.push_back("u_light" + std::to_string(light) + "_" + field);
        return names;
    }();
    const std::size_t i = static_cast<std::size_t>(uniform - static_cast<int>(Uniform::light_first));
    return i < light_names.size() ? light_names[i].c_str() : "";
}

Program* ProgramCache::get(const ShaderKey& key) {
    // Fast path for the key used last; it is off while last_ is null, as after a refused key,
    // release or forget.
    if (last_ && key == last_key_) return last_;
    auto it = programs_.find(key);
    if (it == programs_.end()) {
        // A key ES 2 refused stays in the cache as null: it is not built again.
        it = programs_.emplace(key, build(key)).first;
    }
    last_key_ = key;
    // Programs live behind unique_ptr, so last_ survives a rehash of the map until release or
    // forget clears it.
    last_ = it->second.get();
    return last_;
}

void ProgramCache::release() {
    for (auto& [key, program] : programs_)
        if (program) es2.DeleteProgram(program->es2_name);
    // Clearing the map and nulling last_ together means get cannot return a deleted program.
    programs_.clear();
    last_ = nullptr;
}

}  // namespace orvex_gl
