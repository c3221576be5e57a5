// GLU's projection and viewing matrices, formed in double precision and
// multiplied onto the current matrix.
#include <cmath>
#include <numbers>

#include "platform/gl/gl.h"

namespace orvex_gl {

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble z_near, GLdouble z_far) {
    // Half the vertical angle in radians; for example, fovy 90 gives 45 degrees and a cotangent of
    // 1.
    const double radians = fovy / 2.0 * std::numbers::pi / 180.0;
    const double depth = z_far - z_near;
    const double sine = std::sin(radians);
    // No matrix has these values: nothing is multiplied.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return;
    const double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {};
    // Column-major: m[11] = -1 puts -z into w. With near 1 and far 3, m[10] is -(4)/2 = -2 and
    // m[14] is -2*1*3/2 = -3.
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(z_far + z_near) / depth;
    m[11] = -1.0;
    m[14] = -2.0 * z_near * z_far / depth;
    glMultMatrixd(m);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
    glOrtho(left, right, bottom, top, -1.0, 1.0);
}

void gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble center_x, GLdouble center_y,
               GLdouble center_z, GLdouble up_x, GLdouble up_y, GLdouble up_z) {
    // A zero vector is left unchanged.
    auto normalize = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length == 0.0) return;
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    };
    auto cross = [](const double a[3], const double b[3], double r[3]) {
        r[0] = a[1] * b[2] - a[2] * b[1];
        r[1] = a[2] * b[0] - a[0] * b[2];
        r[2] = a[0] * b[1] - a[1] * b[0];
    };
    double forward[3] = {center_x - eye_x, center_y - eye_y, center_z - eye_z};
    double up[3] = {up_x, up_y, up_z};
    normalize(forward);
    double side[3], true_up[3];
    // If up is parallel to forward, side is zero and stays zero after normalize.
    cross(forward, up, side);
    normalize(side);
    cross(side, forward, true_up);
    // Column-major storage puts side, true_up and -forward in the rows, the inverse of the
    // camera's rotation.
    GLdouble m[16] = {side[0], true_up[0], -forward[0], 0.0, side[1], true_up[1], -forward[1], 0.0,
                      side[2], true_up[2], -forward[2], 0.0, 0.0,     0.0,        0.0,         1.0};
    glMultMatrixd(m);
    // Multiplied after the rotation, so points are moved by -eye first and then rotated.
    glTranslated(-eye_x, -eye_y, -eye_z);
}

}  // namespace orvex_gl
