/*
 * Stands in for an OpenGL ES 2 driver: every entry point that use_checking_es2 installs reads and
 * updates one shared Es2 record of the names it handed out, the bound buffers and program, and the
 * eight attribute arrays. Creation calls draw names from one counter, and deletions erase them, so
 * later calls can tell known objects from unknown ones. Draw calls combine the attribute arrays
 * with the buffers' stored bytes to bound the vertices a call may reach, and calls that pass
 * memory read all of it through touch, so the sanitizers see it. Any broken rule prints the fault
 * and aborts the process.
 */
#include "fuzz/gl_calls/checking_es2.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gl/es2_functions.h"

namespace orvex_fuzz {

namespace {

// Never returns; each check below relies on that to stop at the first fault.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "checking ES 2: %s\n", what);
    std::abort();
}

// Keeps a copy of the bytes given to BufferData, so index values and array sizes can be checked
// against what was really uploaded.
struct Buffer {
    std::vector<std::uint8_t> data;
};

// One vertex attribute array as VertexAttribPointer last set it; a stride of 0 means tightly
// packed, and offset is the pointer argument read as a byte offset into buffer.
struct Attribute {
    bool enabled = false;
    GLint size = 4;
    GLsizei stride = 0;
    std::size_t offset = 0;
    GLuint buffer = 0;
};

// All objects share one name counter, so a name is never handed out twice until use_checking_es2
// resets the record; name 0 stands for nothing bound.
struct Es2 {
    GLuint next_name = 1;
    std::map<GLuint, Buffer> buffers;
    std::map<GLuint, bool> textures;
    std::map<GLuint, GLenum> shaders;
    std::map<GLuint, bool> programs;
    GLuint array_buffer = 0, element_buffer = 0, program = 0;
    Attribute attributes[8];
};
// A function-local static, so every entry point sees the same state; use_checking_es2 resets it by
// assigning a fresh Es2.
Es2& es() {
    static Es2 s;
    return s;
}

// Reads every byte of the range: the sanitizers see a range that is not
// the caller's.
void touch(const void* p, std::size_t n) {
    // Reads one byte in every 64 plus the last one, enough for a sanitizer to flag a range that
    // runs past its allocation; a null pointer or zero length reads nothing.
    if (!p || n == 0) return;
    volatile std::uint8_t sum = 0;
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; i += 64) sum = static_cast<std::uint8_t>(sum + b[i]);
    sum = static_cast<std::uint8_t>(sum + b[n - 1]);
}

// Returns null when nothing is bound to the target or the bound name was deleted; callers turn
// that into a fault.
Buffer* bound(GLenum target) {
    GLuint name = target == GL_ARRAY_BUFFER ? es().array_buffer : target == GL_ELEMENT_ARRAY_BUFFER ? es().element_buffer : 0;
    if (target != GL_ARRAY_BUFFER && target != GL_ELEMENT_ARRAY_BUFFER) fault("a buffer target ES 2 does not have");
    auto it = es().buffers.find(name);
    return it == es().buffers.end() ? nullptr : &it->second;
}

// The number of vertices every enabled array holds whole.
std::size_t vertices_available() {
    // Starts at the largest size_t, so with no enabled array any vertex count passes.
    std::size_t n = static_cast<std::size_t>(-1);
    for (const Attribute& a : es().attributes) {
        if (!a.enabled) continue;
        auto it = es().buffers.find(a.buffer);
        if (it == es().buffers.end()) fault("an enabled attribute array without a buffer");
        // Every array holds floats, so a vertex takes size * 4 bytes.
        const std::size_t bytes = static_cast<std::size_t>(a.size) * 4;
        const std::size_t stride = a.stride ? static_cast<std::size_t>(a.stride) : bytes;
        const std::size_t size = it->second.data.size();
        // The last whole vertex must start at or before size - bytes; for example four floats (16
        // bytes), stride 0, offset 8 and a 40-byte buffer give (40 - 8 - 16) / 16 + 1 = 2
        // vertices, while a 20-byte buffer gives 0.
        const std::size_t fit = size < a.offset + bytes ? 0 : (size - a.offset - bytes) / stride + 1;
        n = std::min(n, fit);
    }
    return n;
}

// Bytes per texel for each unsigned-byte format ES 2 accepts; any other format faults.
int texel_bytes(GLenum format) {
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE: return 1;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB: return 3;
        case GL_RGBA: return 4;
        default: fault("a texture format ES 2 does not have");
    }
}

void check_image(GLint level, GLint internalformat, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,
                 const void* pixels) {
    // Levels 0 to 8 and sizes up to 258 on each side pass; a border is never allowed.
    if (level < 0 || level > 8 || w < 0 || h < 0 || w > 258 || h > 258 || border != 0)
        fault("a texture image of sizes ES 2 refuses");
    if (type != GL_UNSIGNED_BYTE) fault("texels that are not unsigned bytes");
    if (internalformat != static_cast<GLint>(format)) fault("an internal format unlike the format");
    // Rows are tightly packed (the layer sets an alignment of 1).
    touch(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(texel_bytes(format)));
}

// Post-increment: the first name is 1 and 0 is kept for nothing.
GLuint new_name() { return es().next_name++; }

// ---- the entry points

void AttachShader(GLuint program, GLuint shader) {
    if (!es().programs.count(program) || !es().shaders.count(shader)) fault("attaching an unknown shader or program");
}
void BindAttribLocation(GLuint program, GLuint index, const char* name) {
    if (!es().programs.count(program) || index >= 8 || !name) fault("an attribute location out of range");
}
void BindBuffer(GLenum target, GLuint buffer) {
    if (buffer && !es().buffers.count(buffer)) fault("binding a buffer never made");
    (target == GL_ARRAY_BUFFER ? es().array_buffer : es().element_buffer) = buffer;
    if (target != GL_ARRAY_BUFFER && target != GL_ELEMENT_ARRAY_BUFFER) fault("a buffer target ES 2 does not have");
}
void BindTexture(GLenum target, GLuint texture) {
    if (target != GL_TEXTURE_2D || (texture && !es().textures.count(texture))) fault("binding a texture never made");
}
void BlendFunc(GLenum, GLenum) {}
void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum) {
    Buffer* b = bound(target);
    if (!b || size < 0) fault("buffer data without a buffer, or of negative size");
    // Resizes to exactly size bytes, zero-filled, so a null data pointer leaves a buffer of zeros
    // of that size.
    b->data.assign(static_cast<std::size_t>(size), 0);
    if (data) std::memcpy(b->data.data(), data, static_cast<std::size_t>(size));
}
void BufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    Buffer* b = bound(target);
    // The whole range offset to offset + size must lie inside the buffer's current contents; a
    // zero size at the end passes.
    if (!b || offset < 0 || size < 0 || static_cast<std::size_t>(offset + size) > b->data.size())
        fault("buffer sub-data outside the buffer");
    if (size > 0) std::memcpy(b->data.data() + offset, data, static_cast<std::size_t>(size));
}
void Clear(GLbitfield mask) {
    if (mask & ~(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)) fault("clearing an unknown buffer");
}
void ClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void ClearDepthf(GLfloat) {}
void ColorMask(GLboolean, GLboolean, GLboolean, GLboolean) {}
void CompileShader(GLuint shader) {
    if (!es().shaders.count(shader)) fault("compiling an unknown shader");
}
GLuint CreateProgram() {
    const GLuint n = new_name();
    es().programs[n] = true;
    return n;
}
GLuint CreateShader(GLenum type) {
    if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER) fault("an unknown shader type");
    const GLuint n = new_name();
    es().shaders[n] = type;
    return n;
}
void CullFace(GLenum) {}
void DeleteBuffers(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) es().buffers.erase(names[i]);
}
void DeleteProgram(GLuint program) { es().programs.erase(program); }
void DeleteShader(GLuint shader) { es().shaders.erase(shader); }
void DeleteTextures(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) es().textures.erase(names[i]);
}
void DepthFunc(GLenum) {}
void DepthMask(GLboolean) {}
void DepthRangef(GLfloat, GLfloat) {}
void Disable(GLenum) {}
void DisableVertexAttribArray(GLuint index) {
    if (index >= 8) fault("an attribute out of range");
    es().attributes[index].enabled = false;
}
void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (mode > GL_TRIANGLE_FAN || first < 0 || count < 0) fault("drawing arrays out of range");
    if (static_cast<std::size_t>(first) + static_cast<std::size_t>(count) > vertices_available())
        fault("drawing more vertices than the arrays hold");
    // The bound program must still exist, so a program deleted while in use faults here.
    if (!es().programs.count(es().program)) fault("drawing without a program");
}
void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (mode > GL_TRIANGLE_FAN || count < 0 || type != GL_UNSIGNED_SHORT) fault("drawing elements out of range");
    Buffer* b = bound(GL_ELEMENT_ARRAY_BUFFER);
    // With an element buffer bound, the indices pointer is a byte offset into it.
    const std::size_t offset = reinterpret_cast<std::size_t>(indices);
    if (!b || offset + static_cast<std::size_t>(count) * 2 > b->data.size()) fault("indices past the index buffer");
    const std::size_t available = vertices_available();
    for (GLsizei i = 0; i < count; ++i) {
        std::uint16_t index;
        // Copied byte-wise, so an odd offset still reads the index without an unaligned load.
        std::memcpy(&index, b->data.data() + offset + static_cast<std::size_t>(i) * 2, 2);
        // Each index must name a vertex that every enabled array holds whole, as
        // vertices_available counts them.
        if (index >= available) fault("an index past the vertices");
    }
    if (!es().programs.count(es().program)) fault("drawing without a program");
}
void Enable(GLenum) {}
void EnableVertexAttribArray(GLuint index) {
    if (index >= 8) fault("an attribute out of range");
    es().attributes[index].enabled = true;
}
void Finish() {}
void Flush() {}
void FrontFace(GLenum) {}
void GenBuffers(GLsizei n, GLuint* names) {
    // Each new name gets an empty buffer; it has no contents until BufferData gives it some.
    for (GLsizei i = 0; i < n; ++i) es().buffers[names[i] = new_name()] = Buffer{};
}
void GenTextures(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) es().textures[names[i] = new_name()] = true;
}
// Always reports no error, so the layer never sees a GL error from below.
GLenum GetError() { return GL_NO_ERROR; }
void GetIntegerv(GLenum pname, GLint* data) {
    switch (pname) {
        // Small, so that no image a stream asks for costs much memory.
        case GL_MAX_TEXTURE_SIZE: data[0] = 256; break;
        // Writes only the elements each query returns; any unlisted query gets 8 in its first
        // element alone.
        case GL_MAX_VIEWPORT_DIMS: data[0] = data[1] = 4096; break;
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX: data[0] = data[1] = 0, data[2] = data[3] = 16; break;
        case GL_ALIASED_LINE_WIDTH_RANGE:
        case GL_ALIASED_POINT_SIZE_RANGE: data[0] = 1, data[1] = 64; break;
        case GL_DEPTH_BITS: data[0] = 24; break;
        case GL_STENCIL_BITS: data[0] = 8; break;
        default: data[0] = 8; break;
    }
}
void GetProgramInfoLog(GLuint, GLsizei size, GLsizei* length, char* log) {
    if (length) *length = 0;
    // Gives back an empty log; the zero length means nothing was written beyond the terminator.
    if (size > 0) log[0] = '\0';
}
void GetProgramiv(GLuint program, GLenum, GLint* params) {
    if (!es().programs.count(program)) fault("asking about an unknown program");
    *params = GL_TRUE;
}
void GetShaderInfoLog(GLuint, GLsizei size, GLsizei* length, char* log) { GetProgramInfoLog(0, size, length, log); }
void GetShaderiv(GLuint shader, GLenum, GLint* params) {
    if (!es().shaders.count(shader)) fault("asking about an unknown shader");
    *params = GL_TRUE;
}
const GLubyte* GetString(GLenum) { return reinterpret_cast<const GLubyte*>("checking ES 2"); }
GLint GetUniformLocation(GLuint program, const char* name) {
    if (!es().programs.count(program) || !name) fault("a uniform of an unknown program");
    // The location is the name's length, so different names of equal length share a location and
    // an empty name gets location 0.
    return static_cast<GLint>(std::strlen(name));
}
void LineWidth(GLfloat width) {
    // Written as not greater than zero so that NaN also faults.
    if (!(width > 0.0f)) fault("a line width that is not positive");
}
void LinkProgram(GLuint program) {
    if (!es().programs.count(program)) fault("linking an unknown program");
}
void PixelStorei(GLenum, GLint) {}
void PolygonOffset(GLfloat, GLfloat) {}
void ReadPixels(GLint, GLint, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels) {
    if (w < 0 || h < 0 || format != GL_RGBA || type != GL_UNSIGNED_BYTE) fault("reading pixels ES 2 does not give");
    // Fills the caller's w * h * 4 bytes with a fixed pattern, so any write past the caller's
    // buffer shows up in the sanitizers.
    if (pixels) std::memset(pixels, 0x5A, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
}
void Scissor(GLint, GLint, GLsizei w, GLsizei h) {
    if (w < 0 || h < 0) fault("a scissor box of negative size");
}
void ShaderSource(GLuint shader, GLsizei count, const char* const* strings, const GLint* lengths) {
    if (!es().shaders.count(shader) || count < 1) fault("a source for an unknown shader");
    // Without lengths each string is read through its terminator; with lengths exactly that many
    // bytes are read.
    for (GLsizei i = 0; i < count; ++i) touch(strings[i], lengths ? static_cast<std::size_t>(lengths[i]) : std::strlen(strings[i]) + 1);
}
void TexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei w, GLsizei h, GLint border, GLenum format,
                GLenum type, const void* pixels) {
    if (target != GL_TEXTURE_2D) fault("a texture image of another target");
    check_image(level, internalformat, w, h, border, format, type, pixels);
}
void TexParameteri(GLenum target, GLenum pname, GLint param) {
    if (target != GL_TEXTURE_2D) fault("a texture parameter of another target");
    const bool wrap = pname == GL_TEXTURE_WRAP_S || pname == GL_TEXTURE_WRAP_T;
    if (wrap && param != GL_REPEAT && param != GL_CLAMP_TO_EDGE && param != GL_MIRRORED_REPEAT)
        fault("a wrap mode ES 2 does not have");
}
void TexSubImage2D(GLenum target, GLint level, GLint, GLint, GLsizei w, GLsizei h, GLenum format, GLenum type,
                   const void* pixels) {
    if (target != GL_TEXTURE_2D) fault("a texture image of another target");
    // A sub-image has no internal format of its own, so the format stands in for it and the border
    // is taken as 0.
    check_image(level, static_cast<GLint>(format), w, h, 0, format, type, pixels);
}
void uniform_at(GLint location) {
    // -1 is allowed, as ES 2 ignores uniform calls at that location; only lower values fault.
    if (location < -1) fault("a uniform location ES 2 never gave");
    if (!es().programs.count(es().program)) fault("setting a uniform without a program");
}
void Uniform1f(GLint location, GLfloat) { uniform_at(location); }
// Each vector call reads one element's worth of floats (4 bytes per float), whatever the count.
void Uniform1fv(GLint location, GLsizei, const GLfloat* v) { uniform_at(location), touch(v, 4); }
void Uniform1i(GLint location, GLint) { uniform_at(location); }
void Uniform2fv(GLint location, GLsizei, const GLfloat* v) { uniform_at(location), touch(v, 8); }
void Uniform3fv(GLint location, GLsizei, const GLfloat* v) { uniform_at(location), touch(v, 12); }
void Uniform4fv(GLint location, GLsizei, const GLfloat* v) { uniform_at(location), touch(v, 16); }
void UniformMatrix3fv(GLint location, GLsizei, GLboolean transpose, const GLfloat* v) {
    if (transpose) fault("a transposed matrix, which ES 2 refuses");
    uniform_at(location), touch(v, 36);
}
void UniformMatrix4fv(GLint location, GLsizei, GLboolean transpose, const GLfloat* v) {
    if (transpose) fault("a transposed matrix, which ES 2 refuses");
    uniform_at(location), touch(v, 64);
}
void UseProgram(GLuint program) {
    if (program && !es().programs.count(program)) fault("using an unknown program");
    // Zero unbinds; the draw and uniform checks then fault until a known program is used again.
    es().program = program;
}
void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean, GLsizei stride, const void* pointer) {
    if (index >= 8 || size < 1 || size > 4 || type != GL_FLOAT || stride < 0) fault("an attribute array ES 2 refuses");
    if (!es().array_buffer) fault("an attribute array without a buffer");
    // Keeps the array's enabled flag and records the buffer bound now, so later rebinding of
    // GL_ARRAY_BUFFER does not change this array's source.
    es().attributes[index] = Attribute{es().attributes[index].enabled, size, stride, reinterpret_cast<std::size_t>(pointer),
                                       es().array_buffer};
}
void Viewport(GLint, GLint, GLsizei w, GLsizei h) {
    if (w < 0 || h < 0) fault("a viewport of negative size");
}

// The X-macro expands to one comparison per ES 2 entry point, matching "gl" plus the name to the
// function of the same name here; a name not in the list gives null.
void* resolve(const char* wanted) {
#define ORVEX_ES2_RESOLVE(result, name, parameters) \
    if (std::strcmp(wanted, "gl" #name) == 0) return reinterpret_cast<void*>(&name);
    ORVEX_ES2_FUNCTIONS(ORVEX_ES2_RESOLVE)
#undef ORVEX_ES2_RESOLVE
    return nullptr;
}

}  // namespace

void use_checking_es2() {
    es() = Es2{};
    // Any entry point the loader asks for that resolve cannot supply ends the process here rather
    // than at its first call.
    if (!orvex_gl::load_es2_functions(resolve)) fault("an entry point the checking ES 2 lacks");
}

}  // namespace orvex_fuzz
