// Immediate mode: glBegin and glEnd, and the vertex attributes between them.
// The current normal, colour and texture co-ordinates persist from vertex to
// vertex and from one glBegin/glEnd pair to the next; each vertex is
// gathered with them into the batch.
#include <cstdint>
#include <limits>

#include "platform/gl/context.h"
#include "platform/gl/gl.h"
#include "platform/gl/values.h"

namespace orvex_gl {

namespace {

// The batch is sent when it holds this many vertices at a glEnd.
constexpr std::size_t kBatchVertices = 32768;

// Integer colour and normal components map to [-1, 1] as OpenGL 1.1
// converts them: (2c + 1) / (2^b - 1).
float color_of(GLint v) { return color_from_integer(v); }
// Unsigned bytes map to [0, 1] as c / 255 rather than by the signed formula above: 255 gives 1.0,
// 128 about 0.502, 0 gives 0.0.
float color_of(GLubyte v) { return static_cast<float>(v) / 255.0f; }
float color_of(GLfloat v) { return v; }
float color_of(GLdouble v) { return static_cast<float>(v); }
// Signed integer normals share the colour conversion, so GLint normals land in [-1, 1] like GLint
// colours.
float normal_of(GLint v) { return color_from_integer(v); }
// The signed-byte form of the same formula, worked in double: 127 gives 255/255 = 1.0, -128 gives
// -255/255 = -1.0, and 0 gives 1/255, about 0.0039, not zero.
float normal_of(GLbyte v) { return static_cast<float>((2.0 * v + 1.0) / 255.0); }
float normal_of(GLfloat v) { return v; }
float normal_of(GLdouble v) { return static_cast<float>(v); }
// Positions and texture co-ordinates are not normalised: an integer keeps its value, so 3 becomes
// 3.0f.
float coordinate_of(GLint v) { return static_cast<float>(v); }
float coordinate_of(GLfloat v) { return v; }
float coordinate_of(GLdouble v) { return static_cast<float>(v); }

// Each vertex is a full copy of the current normal, colour and texture co-ordinates, so a later
// attribute call cannot alter a vertex already added.
void vertex(float x, float y, float z, float w) {
    Context* c = current_context();
    if (!c) return;
    // While a list is being compiled, a true result from compile_only means the vertex was only
    // recorded and is not run now.
    if (c->compiling_list != 0 && compile_only(*c, list_command(ListOp::vertex, x, y, z, w))) return;
    // Outside glBegin and glEnd a vertex does nothing.
    if (!c->inside_begin_end()) return;
    BatchVertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = w;
    v.normal[0] = c->current_normal[0];
    v.normal[1] = c->current_normal[1];
    v.normal[2] = c->current_normal[2];
    v.color[0] = c->current_color[0];
    v.color[1] = c->current_color[1];
    v.color[2] = c->current_color[2];
    v.color[3] = c->current_color[3];
    v.texcoord[0] = c->current_texcoord[0];
    v.texcoord[1] = c->current_texcoord[1];
    v.texcoord[2] = c->current_texcoord[2];
    v.texcoord[3] = c->current_texcoord[3];
    // The vertex joins the context's shared batch; glBegin's primitive_start marks where the
    // current primitive's vertices begin within it.
    c->batch.vertices.push_back(v);
}

// Only the current normal changes; the call works inside or outside glBegin and glEnd and reaches
// the batch with the next vertex.
void normal(float x, float y, float z) {
    Context* c = current_context();
    if (!c) return;
    if (c->compiling_list != 0 && compile_only(*c, list_command(ListOp::normal, x, y, z))) return;
    c->current_normal = {x, y, z};
}

void texcoord(float s, float t, float r, float q) {
    Context* c = current_context();
    if (!c) return;
    if (c->compiling_list != 0 && compile_only(*c, list_command(ListOp::texcoord, s, t, r, q))) return;
    c->current_texcoord = {s, t, r, q};
    // The flag is set on the batch and never cleared here: glTexCoord4f(0, 0, 0, 2) sets it, while
    // calls with q = 1 leave it as it was, whether or not a primitive is open.
    if (q != 1.0f) c->batch.projective = true;
}

// Sets the current colour only; the material follows it lazily through track_color_material when
// colour material is on.
void color(float r, float g, float b, float a) {
    Context* c = current_context();
    if (!c) return;
    if (c->compiling_list != 0 && compile_only(*c, list_command(ListOp::color, r, g, b, a))) return;
    c->current_color = {r, g, b, a};
}

template <class T>
void vertex_v(const T* v, int n) {
    if (missing_values(v, 1)) return;
    // Missing components default as the shorter OpenGL forms do, z = 0 and w = 1, so glVertex2fv
    // of (3, 4) adds (3, 4, 0, 1).
    vertex(coordinate_of(v[0]), coordinate_of(v[1]), n > 2 ? coordinate_of(v[2]) : 0.0f, n > 3 ? coordinate_of(v[3]) : 1.0f);
}
template <class T>
void texcoord_v(const T* v, int n) {
    if (missing_values(v, 1)) return;
    // Texture co-ordinate arrays get the same defaults, r = 0 and q = 1.
    texcoord(coordinate_of(v[0]), coordinate_of(v[1]), n > 2 ? coordinate_of(v[2]) : 0.0f,
             n > 3 ? coordinate_of(v[3]) : 1.0f);
}
template <class T>
void color_v(const T* v, int n) {
    if (missing_values(v, 1)) return;
    // Three components are always read; a three-component array gets alpha 1.
    color(color_of(v[0]), color_of(v[1]), color_of(v[2]), n > 3 ? color_of(v[3]) : 1.0f);
}
template <class T>
void normal_v(const T* v) {
    if (missing_values(v, 1)) return;
    normal(normal_of(v[0]), normal_of(v[1]), normal_of(v[2]));
}

}  // namespace

// Checks run in order: list compilation, nesting, then the mode. drawn_class maps the mode to a
// primitive class, and none means the mode raises GL_INVALID_ENUM. glEnd later resets primitive to
// kNoPrimitive.
void glBegin(GLenum mode) {
    Context* c = current_context();
    if (!c || compile_only(*c, list_command(ListOp::begin, mode))) return;
    // A nested glBegin raises GL_INVALID_OPERATION and leaves the open primitive as it is.
    if (c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    const PrimitiveClass kind = drawn_class(*c, mode);
    if (kind == PrimitiveClass::none) return c->raise(GL_INVALID_ENUM);
    Batch& b = c->batch;
    const bool flat = c->shade_model == GL_FLAT;
    // before_drawing_state_change runs while the batch still holds the old kind and flat flag, so
    // it sees the vertices gathered so far under them; two GL_TRIANGLES pairs with the same shade
    // model skip it and can share one batch.
    if (b.kind != kind || b.flat != flat) before_drawing_state_change(*c);
    b.kind = kind;
    b.flat = flat;
    // Offset of this primitive's first vertex, e.g. 12 when 12 vertices from earlier primitives
    // are still in the batch.
    b.primitive_start = b.vertices.size();
    c->primitive = mode;
}

void glEnd() {
    Context* c = current_context();
    if (!c || compile_only(*c, list_command(ListOp::end))) return;
    if (!c->inside_begin_end()) return c->raise(GL_INVALID_OPERATION);
    end_primitive(*c, c->primitive);
    c->primitive = Context::kNoPrimitive;
    // The size is checked only at glEnd, so one primitive can grow the batch past 32768; a
    // 40000-vertex strip stays whole and is flushed here, while smaller batches stay pending for
    // later primitives.
    if (c->batch.vertices.size() >= kBatchVertices) flush_batch(*c);
}

// Two-component positions get z = 0 and w = 1, three-component ones w = 1; doubles and integers
// convert through coordinate_of.
void glVertex2f(GLfloat x, GLfloat y) { vertex(x, y, 0.0f, 1.0f); }
void glVertex2d(GLdouble x, GLdouble y) { vertex(coordinate_of(x), coordinate_of(y), 0.0f, 1.0f); }
void glVertex2i(GLint x, GLint y) { vertex(coordinate_of(x), coordinate_of(y), 0.0f, 1.0f); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { vertex(x, y, z, 1.0f); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    vertex(coordinate_of(x), coordinate_of(y), coordinate_of(z), 1.0f);
}
void glVertex3i(GLint x, GLint y, GLint z) { vertex(coordinate_of(x), coordinate_of(y), coordinate_of(z), 1.0f); }
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { vertex(x, y, z, w); }
void glVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    vertex(coordinate_of(x), coordinate_of(y), coordinate_of(z), coordinate_of(w));
}
void glVertex4i(GLint x, GLint y, GLint z, GLint w) {
    vertex(coordinate_of(x), coordinate_of(y), coordinate_of(z), coordinate_of(w));
}
void glVertex2fv(const GLfloat* v) { vertex_v(v, 2); }
void glVertex2dv(const GLdouble* v) { vertex_v(v, 2); }
void glVertex2iv(const GLint* v) { vertex_v(v, 2); }
void glVertex3fv(const GLfloat* v) { vertex_v(v, 3); }
void glVertex3dv(const GLdouble* v) { vertex_v(v, 3); }
void glVertex3iv(const GLint* v) { vertex_v(v, 3); }
void glVertex4fv(const GLfloat* v) { vertex_v(v, 4); }
void glVertex4dv(const GLdouble* v) { vertex_v(v, 4); }
void glVertex4iv(const GLint* v) { vertex_v(v, 4); }

// Float normals pass unchanged and doubles are only narrowed, while integer and byte normals are
// normalised into [-1, 1].
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { normal(x, y, z); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) { normal(normal_of(x), normal_of(y), normal_of(z)); }
void glNormal3i(GLint x, GLint y, GLint z) { normal(normal_of(x), normal_of(y), normal_of(z)); }
void glNormal3b(GLbyte x, GLbyte y, GLbyte z) { normal(normal_of(x), normal_of(y), normal_of(z)); }
void glNormal3fv(const GLfloat* v) { normal_v(v); }
void glNormal3dv(const GLdouble* v) { normal_v(v); }
void glNormal3iv(const GLint* v) { normal_v(v); }
void glNormal3bv(const GLbyte* v) { normal_v(v); }

// Texture co-ordinates default r = 0 and q = 1, so only the four-component forms can set the
// batch's projective flag.
void glTexCoord2f(GLfloat s, GLfloat t) { texcoord(s, t, 0.0f, 1.0f); }
void glTexCoord2d(GLdouble s, GLdouble t) { texcoord(coordinate_of(s), coordinate_of(t), 0.0f, 1.0f); }
void glTexCoord2i(GLint s, GLint t) { texcoord(coordinate_of(s), coordinate_of(t), 0.0f, 1.0f); }
void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r) { texcoord(s, t, r, 1.0f); }
void glTexCoord3d(GLdouble s, GLdouble t, GLdouble r) {
    texcoord(coordinate_of(s), coordinate_of(t), coordinate_of(r), 1.0f);
}
void glTexCoord3i(GLint s, GLint t, GLint r) { texcoord(coordinate_of(s), coordinate_of(t), coordinate_of(r), 1.0f); }
void glTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) { texcoord(s, t, r, q); }
void glTexCoord4d(GLdouble s, GLdouble t, GLdouble r, GLdouble q) {
    texcoord(coordinate_of(s), coordinate_of(t), coordinate_of(r), coordinate_of(q));
}
void glTexCoord4i(GLint s, GLint t, GLint r, GLint q) {
    texcoord(coordinate_of(s), coordinate_of(t), coordinate_of(r), coordinate_of(q));
}
void glTexCoord2fv(const GLfloat* v) { texcoord_v(v, 2); }
void glTexCoord2dv(const GLdouble* v) { texcoord_v(v, 2); }
void glTexCoord2iv(const GLint* v) { texcoord_v(v, 2); }
void glTexCoord3fv(const GLfloat* v) { texcoord_v(v, 3); }
void glTexCoord3dv(const GLdouble* v) { texcoord_v(v, 3); }
void glTexCoord3iv(const GLint* v) { texcoord_v(v, 3); }
void glTexCoord4fv(const GLfloat* v) { texcoord_v(v, 4); }
void glTexCoord4dv(const GLdouble* v) { texcoord_v(v, 4); }
void glTexCoord4iv(const GLint* v) { texcoord_v(v, 4); }

// Three-component colours get alpha 1; unsigned bytes are divided by 255, signed integers
// normalised, floats and doubles kept as given.
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { color(r, g, b, 1.0f); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { color(color_of(r), color_of(g), color_of(b), 1.0f); }
void glColor3i(GLint r, GLint g, GLint b) { color(color_of(r), color_of(g), color_of(b), 1.0f); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) { color(color_of(r), color_of(g), color_of(b), 1.0f); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { color(r, g, b, a); }
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) {
    color(color_of(r), color_of(g), color_of(b), color_of(a));
}
void glColor4i(GLint r, GLint g, GLint b, GLint a) { color(color_of(r), color_of(g), color_of(b), color_of(a)); }
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    color(color_of(r), color_of(g), color_of(b), color_of(a));
}
void glColor3fv(const GLfloat* v) { color_v(v, 3); }
void glColor3dv(const GLdouble* v) { color_v(v, 3); }
void glColor3iv(const GLint* v) { color_v(v, 3); }
void glColor3ubv(const GLubyte* v) { color_v(v, 3); }
void glColor4fv(const GLfloat* v) { color_v(v, 4); }
void glColor4dv(const GLdouble* v) { color_v(v, 4); }
void glColor4iv(const GLint* v) { color_v(v, 4); }
void glColor4ubv(const GLubyte* v) { color_v(v, 4); }

}  // namespace orvex_gl
