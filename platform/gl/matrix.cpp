/*
 * Builds and combines the 4 by 4 float matrices of OpenGL 1.1's fixed-function pipeline, all
 * reached through Mat4::at(row, column), which hides the column-major array. Each builder starts
 * from the identity that a default Mat4 holds and overwrites only its own entries. multiply
 * composes the matrices, and transform and transform_direction apply them. Only invert works in
 * double, and normal_matrix relies on it.
 */
#include "platform/gl/matrix.h"

#include <cmath>
#include <numbers>

namespace orvex_gl {

Mat4 identity_matrix() { return Mat4{}; }

// Entry (row, column) is row `row` of a times column `column` of b; the four entries of a's row
// are read once, before the inner loop.
Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        const float a0 = a.at(row, 0), a1 = a.at(row, 1), a2 = a.at(row, 2), a3 = a.at(row, 3);
        for (int column = 0; column < 4; ++column)
            r.at(row, column) = a0 * b.at(0, column) + a1 * b.at(1, column) + a2 * b.at(2, column) + a3 * b.at(3, column);
    }
    return r;
}

// Full product including w, so the translation in column 3 moves v only in proportion to v[3]; a
// point needs w = 1.
Vec4 transform(const Mat4& a, const Vec4& v) {
    Vec4 r{};
    for (int row = 0; row < 4; ++row)
        r[row] = a.at(row, 0) * v[0] + a.at(row, 1) * v[1] + a.at(row, 2) * v[2] + a.at(row, 3) * v[3];
    return r;
}

// Reads only the upper-left 3 by 3 block, so the translation column never moves a direction.
Vec3 transform_direction(const Mat4& a, const Vec3& v) {
    Vec3 r{};
    for (int row = 0; row < 3; ++row) r[row] = a.at(row, 0) * v[0] + a.at(row, 1) * v[1] + a.at(row, 2) * v[2];
    return r;
}

// Gauss-Jordan elimination with partial pivoting, in double.
bool invert(const Mat4& a, Mat4& inverse) {
    // Each row holds a's row in columns 0 to 3 and the identity's row in 4 to 7; the row
    // operations that turn the left half into the identity turn the right half into the inverse.
    double w[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            w[r][c] = a.at(r, c);
            w[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(w[r][c]) > std::fabs(w[pivot][c])) pivot = r;
        // The negated comparison is true for zero and for NaN, and isfinite adds infinities; any
        // such pivot counts as singular.
        if (!(std::fabs(w[pivot][c]) > 0.0) || !std::isfinite(w[pivot][c])) {
            inverse = Mat4{};
            return false;
        }
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(w[c][k], w[pivot][k]);
        const double scale = 1.0 / w[c][c];
        for (int k = 0; k < 8; ++k) w[c][k] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c || w[r][c] == 0.0) continue;
            const double f = w[r][c];
            for (int k = 0; k < 8; ++k) w[r][k] -= f * w[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inverse.at(r, c) = static_cast<float>(w[r][c + 4]);
    return true;
}

std::array<float, 9> normal_matrix(const Mat4& modelview) {
    Mat4 inverse;
    // Whatever invert returns, a singular modelview leaves the identity, so the result is then the
    // identity. With a bottom row of (0, 0, 0, 1), the 4 by 4 inverse's upper block equals the
    // inverse of the upper 3 by 3 block.
    invert(modelview, inverse);
    std::array<float, 9> n{};
    // Column c of the result is row c of the inverse.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inverse.at(c, r);
    return n;
}

Mat4 translation_matrix(float x, float y, float z) {
    Mat4 t;
    t.at(0, 3) = x;
    t.at(1, 3) = y;
    t.at(2, 3) = z;
    return t;
}

Mat4 scale_matrix(float x, float y, float z) {
    Mat4 s;
    s.at(0, 0) = x;
    s.at(1, 1) = y;
    s.at(2, 2) = z;
    return s;
}

Mat4 rotation_matrix(float degrees, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.0f) || !std::isfinite(length)) return Mat4{};
    x /= length;
    y /= length;
    z /= length;
    // Example: 90 degrees about (0, 0, 2) normalises to (0, 0, 1), with s = 1 and c = 0, so r(0,
    // 1) = -1 and r(1, 0) = 1: the x axis turns onto the y axis.
    const float radians = degrees * static_cast<float>(std::numbers::pi / 180.0);
    const float s = std::sin(radians), c = std::cos(radians), one_c = 1.0f - c;
    Mat4 r;
    r.at(0, 0) = x * x * one_c + c;
    r.at(0, 1) = x * y * one_c - z * s;
    r.at(0, 2) = x * z * one_c + y * s;
    r.at(1, 0) = y * x * one_c + z * s;
    r.at(1, 1) = y * y * one_c + c;
    r.at(1, 2) = y * z * one_c - x * s;
    r.at(2, 0) = x * z * one_c - y * s;
    r.at(2, 1) = y * z * one_c + x * s;
    r.at(2, 2) = z * z * one_c + c;
    return r;
}

Mat4 ortho_matrix(float left, float right, float bottom, float top, float near_val, float far_val) {
    Mat4 o;
    o.at(0, 0) = 2.0f / (right - left);
    o.at(1, 1) = 2.0f / (top - bottom);
    o.at(2, 2) = -2.0f / (far_val - near_val);
    o.at(0, 3) = -(right + left) / (right - left);
    o.at(1, 3) = -(top + bottom) / (top - bottom);
    o.at(2, 3) = -(far_val + near_val) / (far_val - near_val);
    return o;
}

Mat4 frustum_matrix(float left, float right, float bottom, float top, float near_val, float far_val) {
    Mat4 f;
    f.at(0, 0) = 2.0f * near_val / (right - left);
    f.at(1, 1) = 2.0f * near_val / (top - bottom);
    f.at(0, 2) = (right + left) / (right - left);
    f.at(1, 2) = (top + bottom) / (top - bottom);
    f.at(2, 2) = -(far_val + near_val) / (far_val - near_val);
    f.at(2, 3) = -(2.0f * far_val * near_val) / (far_val - near_val);
    // Row 3 makes clip w equal to minus eye z; after the divide by w, eye z = -near lands on depth
    // -1 and -far on 1.
    f.at(3, 2) = -1.0f;
    f.at(3, 3) = 0.0f;
    return f;
}

}  // namespace orvex_gl
