// The matrix stacks: modes, loading and multiplying, the transformations
// and projections of OpenGL 1.1. Double-precision arguments are used in
// single precision, as the desktop library uses them.
#include <cstring>
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"

namespace orvex_gl {

namespace {

// Replaces the top of the current stack.
void set_top(Context& c, const Mat4& m) {
    // An unchanged top returns early, so neither before_drawing_state_change nor the transform
    // version bump happens. The texture matrix calls before_drawing_state_change only while 2D
    // texturing is on, but every change bumps the version.
    MatrixStack& stack = c.matrices();
    if (stack.top() == m) return;
    if (c.matrix_mode != GL_TEXTURE || c.is_on(Capability::texture_2d)) before_drawing_state_change(c);
    stack.top() = m;
    ++c.uniform_versions[static_cast<std::size_t>(UniformGroup::transform)];
}

// Goes through set_top, so a product equal to the current top, such as one with the identity,
// changes nothing.
void multiply_top(Context& c, const Mat4& m) { set_top(c, multiply(c.matrices().top(), m)); }

Mat4 matrix_of(const GLdouble* m) {
    Mat4 r;
    // The 16 values are taken in the given order, doubles narrowed to float.
    for (int i = 0; i < 16; ++i) r.m[static_cast<std::size_t>(i)] = static_cast<float>(m[i]);
    return r;
}
Mat4 matrix_of(const GLfloat* m) {
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[static_cast<std::size_t>(i)] = m[i];
    return r;
}

// The raw bytes of the sixteen floats, the form in which a list records a matrix argument.
std::vector<std::uint8_t> blob_of(const Mat4& m) {
    std::vector<std::uint8_t> b(sizeof m.m);
    std::memcpy(b.data(), m.m.data(), sizeof m.m);
    return b;
}

// glLoadMatrix and glMultMatrix, in either precision.
template <class T>
void matrix_argument(const T* m, bool load) {
    Context* c = current_context();
    if (!c) return;
    // A null matrix raises GL_INVALID_VALUE before any list recording, so it is never recorded.
    if (!m) return c->raise(GL_INVALID_VALUE);
    const Mat4 given = matrix_of(m);
    // The list stores the matrix already narrowed to float; a true result means the command was
    // only recorded.
    if (compiling(*c) && record_in_list(*c, ListCommand{load ? ListOp::load_matrix : ListOp::mult_matrix}, blob_of(given)))
        return;
    if (c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    load ? set_top(*c, given) : multiply_top(*c, given);
}

void ortho_or_frustum(bool frustum, float l, float r, float b, float t, float n, float f) {
    Context* c = command_context(list_command(frustum ? ListOp::frustum : ListOp::ortho, l, r, b, t, n, f));
    if (!c) return;
    // Degenerate extents raise GL_INVALID_VALUE; a frustum also needs positive near and far, so
    // glFrustum(-1, 1, -1, 1, 0, 10) is refused while glOrtho allows a negative near.
    if (l == r || b == t || n == f || (frustum && (n <= 0.0f || f <= 0.0f))) return c->raise(GL_INVALID_VALUE);
    multiply_top(*c, frustum ? frustum_matrix(l, r, b, t, n, f) : ortho_matrix(l, r, b, t, n, f));
}

}  // namespace

void glMatrixMode(GLenum mode) {
    Context* c = command_context(list_command(ListOp::matrix_mode, mode));
    if (!c) return;
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) return c->raise(GL_INVALID_ENUM);
    // Only selects which stack c.matrices() returns; no drawing state changes here.
    c->matrix_mode = mode;
}

void glLoadIdentity() {
    if (Context* c = command_context(list_command(ListOp::load_identity))) set_top(*c, identity_matrix());
}

void glPushMatrix() {
    Context* c = command_context(list_command(ListOp::push_matrix));
    if (!c) return;
    MatrixStack& stack = c->matrices();
    // depth counts the matrices on the stack, top included, so the top sits at depth - 1; with
    // depth 2 the copy goes to slot 2 and becomes the new top.
    if (stack.depth >= kMatrixStackDepth) return c->raise(GL_STACK_OVERFLOW);
    stack.matrices[static_cast<std::size_t>(stack.depth)] = stack.top();
    ++stack.depth;
}

void glPopMatrix() {
    Context* c = command_context(list_command(ListOp::pop_matrix));
    if (!c) return;
    MatrixStack& stack = c->matrices();
    // The last matrix cannot be popped: depth 1 raises GL_STACK_UNDERFLOW.
    if (stack.depth <= 1) return c->raise(GL_STACK_UNDERFLOW);
    const Mat4 below = stack.matrices[static_cast<std::size_t>(stack.depth - 2)];
    // The matrix below is written into the current top through set_top before the depth drops, so
    // the change checks and version bump run only when the two differ.
    set_top(*c, below);
    --stack.depth;
}

void glLoadMatrixf(const GLfloat* m) { matrix_argument(m, true); }
void glLoadMatrixd(const GLdouble* m) { matrix_argument(m, true); }
void glMultMatrixf(const GLfloat* m) { matrix_argument(m, false); }
void glMultMatrixd(const GLdouble* m) { matrix_argument(m, false); }

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (Context* c = command_context(list_command(ListOp::translate, x, y, z)))
        multiply_top(*c, translation_matrix(x, y, z));
}
void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    // Double forms narrow to float and call the float form, which records the list command with
    // float values.
    glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (Context* c = command_context(list_command(ListOp::rotate, angle, x, y, z)))
        multiply_top(*c, rotation_matrix(angle, x, y, z));
}
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    glRotatef(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    if (Context* c = command_context(list_command(ListOp::scale, x, y, z))) multiply_top(*c, scale_matrix(x, y, z));
}
void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    glScalef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    ortho_or_frustum(false, static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t),
                     static_cast<float>(n), static_cast<float>(f));
}

void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    ortho_or_frustum(true, static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t),
                     static_cast<float>(n), static_cast<float>(f));
}

}  // namespace orvex_gl
