// 4 by 4 matrices of floats, column-major as OpenGL keeps them, and the
// matrices OpenGL 1.1 builds. Products and factors are formed in single
// precision, as the desktop library forms them.
#pragma once

#include <array>

namespace orvex_gl {

using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    bool operator==(const Mat4&) const = default;
};

Mat4 identity_matrix();
// a x b: b applied first.
Mat4 multiply(const Mat4& a, const Mat4& b);
Vec4 transform(const Mat4& a, const Vec4& v);
// The upper 3 by 3 part applied to a direction.
Vec3 transform_direction(const Mat4& a, const Vec3& v);
// The inverse; false (and the identity) for a singular matrix.
bool invert(const Mat4& a, Mat4& inverse);
// The matrix that takes normals from object to eye co-ordinates: the
// transpose of the inverse of the upper 3 by 3 part, column-major.
std::array<float, 9> normal_matrix(const Mat4& modelview);

Mat4 translation_matrix(float x, float y, float z);
Mat4 scale_matrix(float x, float y, float z);
// A rotation by `degrees` about the axis (x, y, z), which is normalised; a
// zero axis gives the identity.
Mat4 rotation_matrix(float degrees, float x, float y, float z);
Mat4 ortho_matrix(float left, float right, float bottom, float top, float near_val, float far_val);
Mat4 frustum_matrix(float left, float right, float bottom, float top, float near_val, float far_val);

}  // namespace orvex_gl
