// State values handed back in the type a query asks for, converted as
// OpenGL 1.1 converts them.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace orvex_gl {

// A float as an integer: colours (and normals) map [-1, 1] linearly onto
// the whole integer range; other values round to the nearest integer, kept
// inside the range.
inline GLint integer_of(double v, bool color) {
    if (std::isnan(v)) return 0;
    const double x = color ? std::clamp(v, -1.0, 1.0) * 2147483647.0 : std::round(v);
    return static_cast<GLint>(std::clamp(x, -2147483648.0, 2147483647.0));
}

// A value clamped to [0, 1], as OpenGL clamps colours, depths and
// references; not a number becomes 0.
inline float clamp_unit(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }
inline double clamp_unit(double v) { return v >= 0.0 ? (v <= 1.0 ? v : 1.0) : 0.0; }

// A colour component given as an integer: [-2^31, 2^31 - 1] maps onto
// [-1, 1], as OpenGL 1.1 converts it.
inline float color_from_integer(GLint v) { return static_cast<float>((2.0 * v + 1.0) / 4294967295.0); }

// The first `n` (at most four) values of a vector call as floats; integers
// that are colour components mapped as such, the others taken as they are.
template <class T>
void values_as_floats(const T* params, int n, bool color, float out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = 0.0f;
    for (int i = 0; i < n && i < 4; ++i) {
        if constexpr (std::is_same_v<T, GLint>) {
            out[i] = color ? color_from_integer(params[i]) : static_cast<float>(params[i]);
        } else {
            out[i] = static_cast<float>(params[i]);
        }
    }
}

inline void store_value(GLfloat& out, double v, bool) { out = static_cast<GLfloat>(v); }
inline void store_value(GLdouble& out, double v, bool) { out = v; }
inline void store_value(GLint& out, double v, bool color) { out = integer_of(v, color); }
inline void store_value(GLboolean& out, double v, bool) { out = v != 0.0 ? GL_TRUE : GL_FALSE; }

}  // namespace orvex_gl
