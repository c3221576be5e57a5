// State values handed back in the type a query asks for, converted as
// OpenGL 1.1 converts them.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

inline void store_value(GLfloat& out, double v, bool) { out = static_cast<GLfloat>(v); }
inline void store_value(GLdouble& out, double v, bool) { out = v; }
inline void store_value(GLint& out, double v, bool color) { out = integer_of(v, color); }
inline void store_value(GLboolean& out, double v, bool) { out = v != 0.0 ? GL_TRUE : GL_FALSE; }

}  // namespace orvex_gl
