// The OpenGL ES 2.0 entry points the layer draws with, in one table.
//
// The layer never names an ES 2 function directly: its own OpenGL 1.1
// functions have the same names (glEnable, glClear, ...), so every call down
// goes through this table. Natively it is filled from EGL's
// eglGetProcAddress; a web build fills it with the WebGL functions, a test
// with functions of its own.
#pragma once

#include <GL/gl.h>

namespace orvex_gl {

// ORVEX_ES2_FUNCTIONS(X) expands X(result, name, (parameters)) once per entry
// point; the table's member for glName is `name`.
#define ORVEX_ES2_FUNCTIONS(X)                                                                                  \
    X(void, AttachShader, (GLuint program, GLuint shader))                                                      \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const char* name))                               \
    X(void, BindBuffer, (GLenum target, GLuint buffer))                                                         \
    X(void, BindTexture, (GLenum target, GLuint texture))                                                       \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor))                                                        \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                       \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data))                 \
    X(void, Clear, (GLbitfield mask))                                                                           \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))                              \
    X(void, ClearDepthf, (GLfloat depth))                                                                       \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha))                       \
    X(void, CompileShader, (GLuint shader))                                                                     \
    X(GLuint, CreateProgram, ())                                                                                \
    X(GLuint, CreateShader, (GLenum type))                                                                      \
    X(void, CullFace, (GLenum mode))                                                                            \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                                  \
    X(void, DeleteProgram, (GLuint program))                                                                    \
    X(void, DeleteShader, (GLuint shader))                                                                      \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                                \
    X(void, DepthFunc, (GLenum func))                                                                           \
    X(void, DepthMask, (GLboolean flag))                                                                        \
    X(void, DepthRangef, (GLfloat n, GLfloat f))                                                                \
    X(void, Disable, (GLenum cap))                                                                              \
    X(void, DisableVertexAttribArray, (GLuint index))                                                           \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                              \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))                       \
    X(void, Enable, (GLenum cap))                                                                               \
    X(void, EnableVertexAttribArray, (GLuint index))                                                            \
    X(void, Finish, ())                                                                                         \
    X(void, Flush, ())                                                                                          \
    X(void, FrontFace, (GLenum mode))                                                                           \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                                          \
    X(void, GenTextures, (GLsizei n, GLuint * textures))                                                        \
    X(GLenum, GetError, ())                                                                                     \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                                          \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, char* log))                     \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                                       \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, char* log))                       \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params))                                         \
    X(const GLubyte*, GetString, (GLenum name))                                                                 \
    X(GLint, GetUniformLocation, (GLuint program, const char* name))                                            \
    X(void, LineWidth, (GLfloat width))                                                                         \
    X(void, LinkProgram, (GLuint program))                                                                      \
    X(void, PixelStorei, (GLenum pname, GLint param))                                                           \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                                     \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)) \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))                                         \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const char* const* string, const GLint* length))       \
    X(void, TexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,        \
                         GLint border, GLenum format, GLenum type, const void* pixels))                         \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                                          \
    X(void, TexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,            \
                            GLsizei height, GLenum format, GLenum type, const void* pixels))                    \
    X(void, Uniform1f, (GLint location, GLfloat v0))                                                            \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value))                                  \
    X(void, Uniform1i, (GLint location, GLint v0))                                                              \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value))                                  \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value))                                  \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                                  \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))       \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))       \
    X(void, UseProgram, (GLuint program))                                                                       \
    X(void, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,  \
                                  const void* pointer))                                                          \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))

// Has one member per entry of ORVEX_ES2_FUNCTIONS, each a plain function pointer that starts null,
// so Es2Functions{} is the empty table and a whole table can be copied in one assignment, as
// load_es2_functions does. To add an entry point, add one X line to the list: the member and its
// lookup are both generated from it. The lookup asks for "gl" followed by the name, so the name
// must match the ES 2 function without that prefix. Members are callable only once the table is
// filled; make_current makes no context current until es2_functions_loaded() is true.
struct Es2Functions {
// Each X line becomes one pointer member: X(void, Clear, (GLbitfield mask)) expands to
// `void(*Clear)(GLbitfield mask) = nullptr;`. The parameter list carries its own parentheses,
// which lets the same text also form the cast type `result(*)parameters` when the table is filled.
// Because of the default member initializer, a table declared without braces, like the shared
// `es2`, also starts with every pointer null.
#define ORVEX_ES2_MEMBER(result, name, parameters) result(*name) parameters = nullptr;
    ORVEX_ES2_FUNCTIONS(ORVEX_ES2_MEMBER)
#undef ORVEX_ES2_MEMBER
};

// The table the layer calls; all null until filled.
extern Es2Functions es2;

// Fills the table from `resolve`, which is asked for each function by its
// ES 2 name ("glEnable"). True when every entry point was found; when one is
// missing the table is left empty and the layer draws nothing.
using Es2Resolver = void* (*)(const char* name);
// Each call builds the whole table in a local and assigns it once, so the shared table is either
// fully filled or empty, never partly. A failed call empties a table filled earlier, and a later
// successful one fills it again; es2_functions_loaded reports the result of the last call. A null
// resolver gives false straight away. Lookup stops at the first missing name, so the resolver is
// not asked for the later ones. Returned pointers are cast to the listed signatures without any
// check, so the resolver must return functions of exactly those types.
bool load_es2_functions(Es2Resolver resolve);

// Whether the table is filled.
bool es2_functions_loaded();

}  // namespace orvex_gl
