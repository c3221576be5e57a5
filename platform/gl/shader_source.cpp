/*
 * Builds the GLSL ES 1.00 vertex and fragment sources for a ShaderKey by string concatenation,
 * emitting only the attributes, uniforms, varyings and code that the key's features need. The
 * vertex shader gets lighting uniforms from lighting_uniforms and one or two lighting functions
 * from light_function. It then writes v_color (and v_back_color when two-sided), texture
 * coordinates and fog depth. The fragment shader redeclares those varyings from the same key
 * fields, lit_alpha_uniform, two_side, projective and fog, so the two sources agree on each
 * varying's name and type. Uniform names follow u_light<i>_<property> and
 * u_front_/u_back_<property>, and whatever sets them must use exactly these names.
 */
#include "platform/gl/shader_source.h"

#include <string>

namespace orvex_gl {

namespace {

// Bit i of lights stands for light i.
bool has_light(const ShaderKey& k, int i) { return (k.lights >> i) & 1; }

// Lit colours take their alpha from the diffuse material: unless colour
// material tracks the diffuse colour, it is the same for every vertex and
// comes to the fragment shader as a uniform, so that only red, green and
// blue are interpolated.
bool lit_alpha_uniform(const ShaderKey& k) {
    // Colour-material codes 2 (diffuse) and 5 (ambient and diffuse) are the only ones that make
    // the diffuse alpha vary per vertex.
    return k.lighting && k.color_material != 2 && k.color_material != 5;
}

// Colour material replaces the material's value of `property` on `face`
// (1 front, 2 back) by the vertex colour.
std::string material_value(const ShaderKey& k, int face, const char* property) {
    // Face 1 is front; any other value reads the back material.
    const char* prefix = face == 1 ? "u_front_" : "u_back_";
    const std::string p = property;
    bool tracked = false;
    // A faces code of 3 matches both face 1 and face 2 here.
    if (k.color_material != 0 && (k.color_material_faces & face)) {
        switch (k.color_material) {
            case 1: tracked = p == "ambient"; break;
            case 2: tracked = p == "diffuse"; break;
            case 3: tracked = p == "specular"; break;
            case 4: tracked = p == "emission"; break;
            case 5: tracked = p == "ambient" || p == "diffuse"; break;
            default: break;
        }
    }
    // For example, code 5 on both faces makes ambient and diffuse read a_color for either face,
    // while specular still reads u_front_specular or u_back_specular.
    return tracked ? std::string("a_color") : prefix + p;
}

// The lighting equation of OpenGL 1.1 for one face, as a function of the
// normal facing the viewer's side and the eye position of the vertex.
std::string light_function(const ShaderKey& k, int face) {
    const std::string name = face == 1 ? "light_front" : "light_back";
    const std::string ambient = material_value(k, face, "ambient"), diffuse = material_value(k, face, "diffuse"),
                      specular = material_value(k, face, "specular"), emission = material_value(k, face, "emission");
    const std::string shininess = face == 1 ? "u_front_shininess" : "u_back_shininess";
    std::string s = "vec4 " + name + "(vec3 n, vec3 eye) {\n";
    // The colour starts as emission plus material ambient times the light-model ambient, before
    // any light is added.
    s += "  vec3 c = " + emission + ".rgb + " + ambient + ".rgb * u_light_model_ambient.rgb;\n";
    for (int i = 0; i < 8; ++i) {
        if (!has_light(k, i)) continue;
        const std::string l = "u_light" + std::to_string(i) + "_";
        s += "  {\n";
        // For a positional light, vp runs from the vertex to the light and is normalised, and d is
        // kept for the attenuation 1/(k0 + k1 d + k2 d²). For example, attenuation (1,0,0) gives 1
        // at any distance.
        if ((k.positional >> i) & 1) {
            s += "    vec3 vp = " + l + "position.xyz - eye;\n";
            s += "    float d = length(vp);\n";
            s += "    vp = vp / d;\n";
            s += "    float att = 1.0 / (" + l + "attenuation.x + " + l + "attenuation.y * d + " + l +
                 "attenuation.z * d * d);\n";
        } else {
            // For a directional light, position.xyz is used as the direction to the light, without
            // normalising here and with no attenuation.
            s += "    vec3 vp = " + l + "position.xyz;\n";
            s += "    float att = 1.0;\n";
        }
        if ((k.spot >> i) & 1) {
            // sd is the cosine between the spot direction and the ray from light to vertex.
            // Outside the cone, att becomes 0 and removes the light's whole term, its ambient part
            // included.
            s += "    float sd = dot(-vp, " + l + "spot_direction);\n";
            s += "    att *= sd >= " + l + "spot_cos_cutoff ? power(max(sd, 0.0), " + l + "spot_exponent) : 0.0;\n";
        }
        s += "    vec3 term = " + ambient + ".rgb * " + l + "ambient.rgb;\n";
        s += "    float ndotl = dot(n, vp);\n";
        // Diffuse and specular are added only when the light is on the normal's side; the light's
        // ambient part applies either way.
        s += "    if (ndotl > 0.0) {\n";
        s += "      term += ndotl * " + diffuse + ".rgb * " + l + "diffuse.rgb;\n";
        // With a local viewer, the direction to the eye is the normalised -eye. Otherwise the
        // viewer is taken as lying far along +z.
        s += k.local_viewer ? "      vec3 h = normalize(vp - normalize(eye));\n"
                            : "      vec3 h = normalize(vp + vec3(0.0, 0.0, 1.0));\n";
        s += "      term += power(max(dot(n, h), 0.0), " + shininess + ") * " + specular + ".rgb * " + l +
             "specular.rgb;\n";
        s += "    }\n";
        s += "    c += att * term;\n";
        s += "  }\n";
    }
    // Alpha is the diffuse alpha alone. When lit_alpha_uniform holds, the caller keeps only .rgb
    // and the alpha comes from u_lit_alpha instead.
    s += "  return vec4(clamp(c, 0.0, 1.0), clamp(" + diffuse + ".a, 0.0, 1.0));\n";
    s += "}\n";
    return s;
}

std::string lighting_uniforms(const ShaderKey& k) {
    std::string s = "uniform vec4 u_light_model_ambient;\n";
    for (const char* face : {"front", "back"}) {
        // Back uniforms are declared for two-sided or back-face keys, and front ones are left out
        // for back-face keys. This matches which light functions vertex_shader_source emits, so no
        // function reads an undeclared uniform.
        if (std::string(face) == "back" && !k.two_side && !k.back_face) continue;
        if (std::string(face) == "front" && k.back_face) continue;
        for (const char* p : {"ambient", "diffuse", "specular", "emission"})
            s += std::string("uniform vec4 u_") + face + "_" + p + ";\n";
        s += std::string("uniform float u_") + face + "_shininess;\n";
    }
    for (int i = 0; i < 8; ++i) {
        if (!has_light(k, i)) continue;
        const std::string l = "u_light" + std::to_string(i) + "_";
        s += "uniform vec4 " + l + "ambient;\nuniform vec4 " + l + "diffuse;\nuniform vec4 " + l + "specular;\n";
        s += "uniform vec4 " + l + "position;\n";
        // Only positional lights read attenuation, and only spot lights read the cone uniforms.
        if ((k.positional >> i) & 1) s += "uniform vec3 " + l + "attenuation;\n";
        if ((k.spot >> i) & 1)
            s += "uniform vec3 " + l + "spot_direction;\nuniform float " + l + "spot_exponent;\nuniform float " + l +
                 "spot_cos_cutoff;\n";
    }
    // x to the power y, with 0 to the power 0 as 1.
    s += "float power(float x, float y) { return y == 0.0 ? 1.0 : pow(x, y); }\n";
    return s;
}

// An eye-space position is needed for lighting, fog depth, and eye-linear or sphere-map generation
// (mode codes 1 and 2). Object-linear generation (0) uses a_position directly.
bool needs_eye_position(const ShaderKey& k) {
    if (k.lighting || k.fog) return true;
    for (int i = 0; i < 4; ++i)
        if (((k.tex_gen >> i) & 1) && ((k.tex_gen_modes >> (2 * i)) & 3) != 0) return true;
    return false;
}

bool uses_sphere_map(const ShaderKey& k) {
    for (int i = 0; i < 4; ++i)
        if (((k.tex_gen >> i) & 1) && ((k.tex_gen_modes >> (2 * i)) & 3) == 2) return true;
    return false;
}

}  // namespace

std::string vertex_shader_source(const ShaderKey& k) {
    std::string s;
    s += "attribute vec4 a_position;\n";
    s += "attribute vec3 a_normal;\n";
    s += "attribute vec4 a_color;\n";
    s += "attribute vec4 a_texcoord;\n";
    // For flat keys, lighting is evaluated at a_lit_position rather than at the vertex's own
    // position, while the normal stays per vertex.
    if (k.flat) s += "attribute vec4 a_lit_position;\n";
    s += "uniform mat4 u_mvp;\n";
    const bool eye = needs_eye_position(k);
    // Normals are needed by lighting and by the sphere map's reflection vector.
    const bool normals = k.lighting || uses_sphere_map(k);
    if (eye) s += "uniform mat4 u_modelview;\n";
    if (normals) s += "uniform mat3 u_normal_matrix;\n";
    // The colour varyings drop alpha when the lit alpha arrives as a uniform.
    // fragment_shader_source declares the same types for the same key.
    const char* color_type = lit_alpha_uniform(k) ? "vec3" : "vec4";
    s += std::string("varying ") + color_type + " v_color;\n";
    if (k.two_side) s += std::string("varying ") + color_type + " v_back_color;\n";
    if (k.texture) {
        s += "uniform mat4 u_texture_matrix;\n";
        // Only projective keys carry q to the fragment shader; otherwise s and t after the texture
        // matrix are enough.
        s += k.projective ? "varying vec4 v_texcoord;\n" : "varying vec2 v_texcoord;\n";
        for (int i = 0; i < 4; ++i) {
            if (!((k.tex_gen >> i) & 1)) continue;
            const int mode = (k.tex_gen_modes >> (2 * i)) & 3;
            // Sphere-map generation (mode 2) needs no plane uniform.
            if (mode == 0) s += "uniform vec4 u_tex_gen_object" + std::to_string(i) + ";\n";
            if (mode == 1) s += "uniform vec4 u_tex_gen_eye" + std::to_string(i) + ";\n";
        }
    }
    if (k.fog) s += "varying float v_fog_depth;\n";
    if (k.points) s += "uniform float u_point_size;\n";
    if (k.lighting) {
        s += lighting_uniforms(k);
        // light_back is called with -n, so each face's function works with the normal turned
        // toward its own side.
        if (!k.back_face) s += light_function(k, 1);
        if (k.two_side || k.back_face) s += light_function(k, 2);
    }
    s += "void main() {\n";
    s += "  gl_Position = u_mvp * a_position;\n";
    if (eye) s += "  vec4 eye = u_modelview * a_position;\n";
    if (normals) {
        s += "  vec3 n = u_normal_matrix * a_normal;\n";
        if (k.normalize) s += "  n = normalize(n);\n";
    }
    if (k.lighting) {
        // The divide by w turns the homogeneous eye position into a 3D one; for example, (2,4,6,2)
        // becomes (1,2,3).
        s += k.flat ? "  vec4 lit = u_modelview * a_lit_position;\n  vec3 lit_eye = lit.xyz / lit.w;\n"
                    : "  vec3 lit_eye = eye.xyz / eye.w;\n";
        const char* part = lit_alpha_uniform(k) ? ".rgb" : "";
        s += std::string(k.back_face ? "  v_color = light_back(-n, lit_eye)" : "  v_color = light_front(n, lit_eye)") +
             part + ";\n";
        if (k.two_side) s += std::string("  v_back_color = light_back(-n, lit_eye)") + part + ";\n";
    } else {
        s += "  v_color = clamp(a_color, 0.0, 1.0);\n";
    }
    if (k.texture) {
        s += "  vec4 tc = a_texcoord;\n";
        if (uses_sphere_map(k)) {
            // For the sphere map, r reflects the unit eye vector about n and m = 2|r + (0,0,1)|,
            // giving s = r.x/m + 0.5 and t = r.y/m + 0.5. For example, r = (0,0,1) gives m = 4 and
            // s = t = 0.5.
            s += "  vec3 u = normalize(eye.xyz);\n";
            s += "  vec3 r = u - 2.0 * n * dot(n, u);\n";
            s += "  float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));\n";
        }
        const char* components[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            if (!((k.tex_gen >> i) & 1)) continue;
            const int mode = (k.tex_gen_modes >> (2 * i)) & 3;
            const std::string c = std::string("tc.") + components[i];
            if (mode == 0) s += "  " + c + " = dot(a_position, u_tex_gen_object" + std::to_string(i) + ");\n";
            if (mode == 1) s += "  " + c + " = dot(eye, u_tex_gen_eye" + std::to_string(i) + ");\n";
            // Only s and t can be sphere-mapped. An r or q set to sphere map keeps its given
            // value.
            if (mode == 2 && i < 2) s += "  " + c + " = r." + components[i] + " / m + 0.5;\n";
        }
        s += k.projective ? "  v_texcoord = u_texture_matrix * tc;\n" : "  v_texcoord = (u_texture_matrix * tc).xy;\n";
    }
    // The fog distance is the absolute eye-space z, not the radial distance.
    if (k.fog) s += "  v_fog_depth = abs(eye.z);\n";
    if (k.points) s += "  gl_PointSize = u_point_size;\n";
    s += "}\n";
    return s;
}

// Declarations mirror vertex_shader_source for the same key. The body then applies the base
// colour, texture environment, fog and alpha test, in that order.
std::string fragment_shader_source(const ShaderKey& k) {
    std::string s;
    // Samplers are lowp unless said otherwise: Mesa then hands texels over
    // as 16-bit floats, converted back to 32 bits in every fragment, which
    // made the grass frame on llvmpipe 5 % slower; in high precision they
    // come as 32-bit floats, as in the desktop library's own shaders.
    s += "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\nprecision highp sampler2D;\n#else\n"
         "precision mediump float;\n#endif\n";
    if (lit_alpha_uniform(k)) {
        s += "varying vec3 v_color;\n";
        if (k.two_side) s += "varying vec3 v_back_color;\n";
        // x holds the front material's diffuse alpha and y the back's.
        s += "uniform vec2 u_lit_alpha;\n";  // front, back
    } else {
        s += "varying vec4 v_color;\n";
        if (k.two_side) s += "varying vec4 v_back_color;\n";
    }
    if (k.texture) {
        s += k.projective ? "varying vec4 v_texcoord;\n" : "varying vec2 v_texcoord;\n";
        s += "uniform sampler2D u_sampler;\n";
        if (k.tex_env == 3) s += "uniform vec4 u_tex_env_color;\n";
        if (k.padded) s += "uniform vec2 u_texture_size;\n";
    }
    if (k.fog) s += "varying float v_fog_depth;\nuniform vec4 u_fog_color;\nuniform vec3 u_fog_params;\n";
    if (k.alpha_test) s += "uniform float u_alpha_ref;\n";
    s += "void main() {\n";
    if (lit_alpha_uniform(k)) {
        // gl_FrontFacing picks the face's colour and alpha. Back-face keys always use the back
        // alpha.
        s += k.two_side    ? "  vec4 color = gl_FrontFacing ? vec4(v_color, u_lit_alpha.x) : vec4(v_back_color, u_lit_alpha.y);\n"
             : k.back_face ? "  vec4 color = vec4(v_color, u_lit_alpha.y);\n"
                           : "  vec4 color = vec4(v_color, u_lit_alpha.x);\n";
    } else {
        s += k.two_side ? "  vec4 color = gl_FrontFacing ? v_color : v_back_color;\n" : "  vec4 color = v_color;\n";
    }
    if (k.texture) {
        if (k.padded) {
            // The image sits inside a ring of one texel that holds what lies
            // beyond its edges (the opposite edge, the border colour or the
            // edge itself), so ES 2's clamped sampling of the ring filters
            // as OpenGL 1.1 does at the edges.
            s += k.projective ? "  vec2 st = v_texcoord.xy / v_texcoord.w;\n" : "  vec2 st = v_texcoord;\n";
            // Repeating coordinates wrap into [0,1) with fract, and clamped ones stay in [0,1]. In
            // both cases the ring texels supply the filtering at the edges.
            s += k.repeat_s ? "  st.x = fract(st.x);\n" : "  st.x = clamp(st.x, 0.0, 1.0);\n";
            s += k.repeat_t ? "  st.y = fract(st.y);\n" : "  st.y = clamp(st.y, 0.0, 1.0);\n";
            // This maps image coordinates onto the inner texels of the padded texture. For a
            // 4-texel width, st.x = 0 gives 1/6 and st.x = 1 gives 5/6, the boundaries between the
            // ring and the image.
            s += "  vec4 t = texture2D(u_sampler, (st * u_texture_size + 1.0) / (u_texture_size + 2.0));\n";
        } else {
            s += k.projective ? "  vec4 t = texture2DProj(u_sampler, v_texcoord);\n"
                              : "  vec4 t = texture2D(u_sampler, v_texcoord);\n";
        }
        // color is false only for alpha textures. alpha is true for alpha, luminance-alpha,
        // intensity and RGBA.
        const int base = k.texture - 1;  // BaseFormat: alpha, luminance, luminance_alpha, intensity, rgb, rgba
        const bool color = base != 0;
        const bool alpha = base == 0 || base == 2 || base == 3 || base == 5;
        switch (k.tex_env) {
            case 0:  // modulate
                if (color && alpha) {
                    // With colour and alpha both in the texture, one multiply covers all four
                    // channels.
                    s += "  color *= t;\n";
                } else {
                    if (color) s += "  color.rgb *= t.rgb;\n";
                    if (alpha) s += "  color.a *= t.a;\n";
                }
                break;
            case 1:  // replace
                if (color) s += "  color.rgb = t.rgb;\n";
                if (alpha) s += "  color.a = t.a;\n";
                break;
            case 2:  // decal: defined for RGB and RGBA only; the others leave the colour
                if (base == 4) s += "  color.rgb = t.rgb;\n";
                if (base == 5) s += "  color.rgb = mix(color.rgb, t.rgb, t.a);\n";
                break;
            case 3:  // blend
                if (color) s += "  color.rgb = mix(color.rgb, u_tex_env_color.rgb, t.rgb);\n";
                // Intensity blends its alpha toward the environment colour's alpha too. Other
                // formats with alpha only modulate it.
                if (base == 3) {
                    s += "  color.a = mix(color.a, u_tex_env_color.a, t.a);\n";
                } else if (alpha) {
                    s += "  color.a *= t.a;\n";
                }
                break;
            default: break;
        }
    }
    if (k.fog) {
        switch (k.fog) {
            // u_fog_params holds density in x, start in y and end in z. For example, with start 10
            // and end 30, a depth of 20 gives f = 0.5.
            case 1: s += "  float f = (u_fog_params.z - v_fog_depth) / (u_fog_params.z - u_fog_params.y);\n"; break;
            case 2: s += "  float f = exp(-u_fog_params.x * v_fog_depth);\n"; break;
            default: s += "  float fd = u_fog_params.x * v_fog_depth;\n  float f = exp(-fd * fd);\n"; break;
        }
        // f = 1 keeps the fragment colour and f = 0 gives the fog colour.
        s += "  color.rgb = mix(u_fog_color.rgb, color.rgb, clamp(f, 0.0, 1.0));\n";
    }
    if (k.alpha_test) {
        // Alpha and reference compared as fixed-point values of the 8-bit
        // colour buffer: the reference converted so by the layer (an integer
        // n), the alpha a as floor(255 a + 0.5), which lies above n exactly
        // when 255 a + 0.5 >= n + 1.
        static const char* const kTests[8] = {"false",          "x < r",  "x >= r && x < r + 1.0", "x < r + 1.0",
                                              "x >= r + 1.0",   "x < r || x >= r + 1.0", "x >= r", "true"};
        s += "  float x = color.a * 255.0 + 0.5;\n  float r = u_alpha_ref;\n";
        // For example, GL_LESS gives alpha_test 2 and the test kTests[1], x < r, and a failing
        // test discards the fragment. Likewise a = 0.5 gives x = 128.0, which passes GL_EQUAL
        // against a reference of 128 because 128 ≤ x < 129.
        s += std::string("  if (!(") + kTests[k.alpha_test - 1] + ")) discard;\n";
    }
    s += "  gl_FragColor = color;\n";
    s += "}\n";
    return s;
}

}  // namespace orvex_gl
