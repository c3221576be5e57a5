/*
 * Keeps one layer Context per platform key in a map that lives for the whole process, and
 * `current` points at the one the layer draws into, or is null. create_context only adds entries.
 * make_current looks a key up; the first time a context becomes current while the ES 2 table is
 * loaded, it creates the context's two buffers and reads the implementation's limits.
 * destroy_context calls release_es2 only for the current context and merely calls programs.forget
 * on any other, then erases the entry, which ends that Context's lifetime.
 */
#include "platform/gl/contexts.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/programs.h"
#include "platform/gl/textures.h"

namespace orvex_gl {

Context* current = nullptr;

namespace {

std::unordered_map<const void*, std::unique_ptr<Context>>& contexts() {
    // A function-local static is built on first use, so the map exists before any create_context
    // call, whatever the order of static initialisation.
    static std::unordered_map<const void*, std::unique_ptr<Context>> all;
    return all;
}

// Read only inside prepare_es2, so a change reaches contexts prepared afterwards and leaves
// earlier ones as they are.
bool any_size_textures_allowed = true;

bool has_extension(const char* name) {
    const char* all = reinterpret_cast<const char*>(es2.GetString(GL_EXTENSIONS));
    if (!all) return false;
    const std::size_t length = std::strlen(name);
    // Matches whole space-separated names only. A hit counts when it starts the string or follows
    // a space, and ends at a space or the terminator. A longer name that merely begins with `name`
    // is passed over, and the search resumes one character on.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// The ES 2 objects of a context made current the first time, what the
// implementation offers, and the state in which OpenGL 1.1 and ES 2 differ
// at first. The viewport and scissor box start as the surface's size.
void prepare_es2(Context& c) {
    GLuint buffers[2] = {0, 0};
    es2.GenBuffers(2, buffers);
    c.vertex_buffer = buffers[0];
    c.index_buffer = buffers[1];
    Es2Limits& l = c.limits;
    es2.GetIntegerv(GL_MAX_TEXTURE_SIZE, &l.max_texture_size);
    es2.GetIntegerv(GL_MAX_VIEWPORT_DIMS, l.max_viewport);
    const GLenum bit_names[6] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS};
    for (int i = 0; i < 6; ++i) es2.GetIntegerv(bit_names[i], &l.bits[i]);
    GLint range[2] = {1, 1};
    es2.GetIntegerv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    l.line_width_range[0] = static_cast<float>(range[0]);
    l.line_width_range[1] = static_cast<float>(range[1]);
    es2.GetIntegerv(GL_ALIASED_POINT_SIZE_RANGE, range);
    l.point_size_range[0] = static_cast<float>(range[0]);
    l.point_size_range[1] = static_cast<float>(range[1]);
    l.any_size_textures = any_size_textures_allowed && has_extension("GL_OES_texture_npot");
    if (const auto* es2_renderer = reinterpret_cast<const char*>(es2.GetString(GL_RENDERER)))
        l.renderer = std::string("Orvex OpenGL 1.1 layer over ") + es2_renderer;
    es2.GetIntegerv(GL_VIEWPORT, c.viewport);
    es2.GetIntegerv(GL_SCISSOR_BOX, c.scissor);
    // Every vertex carries position, normal, colour and texture co-ordinates.
    for (GLuint a : {a_position, a_normal, a_color, a_texcoord}) es2.EnableVertexAttribArray(a);
    // The layer hands ES 2 tightly packed rows and reads them back so.
    es2.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es2.PixelStorei(GL_PACK_ALIGNMENT, 1);
    c.es2_ready = true;
}

void release_es2(Context& c) {
    if (!c.es2_ready) return;
    c.programs.release();
    release_textures(c);
    GLuint buffers[2] = {c.vertex_buffer, c.index_buffer};
    es2.DeleteBuffers(2, buffers);
    c.vertex_buffer = c.index_buffer = 0;
    c.es2_ready = false;
}

}  // namespace

void create_context(const void* key) {
    if (!key) return;
    auto& all = contexts();
    if (!all.count(key)) all.emplace(key, std::make_unique<Context>());
}

void destroy_context(const void* key) {
    auto& all = contexts();
    auto it = all.find(key);
    if (it == all.end()) return;
    Context& c = *it->second;
    if (&c == current) {
        release_es2(c);
        current = nullptr;
    } else {
        c.programs.forget();
    }
    all.erase(it);
}

void flush_current() {
    if (current) flush_batch(*current);
}

void make_current(const void* key) {
    // Cleared first, so every early return leaves no context current.
    current = nullptr;
    if (!key || !es2_functions_loaded()) return;
    auto& all = contexts();
    auto it = all.find(key);
    if (it == all.end()) return;
    Context& c = *it->second;
    if (!c.es2_ready) prepare_es2(c);
    current = &c;
}

bool has_current_context() { return current != nullptr; }

void use_any_size_textures(bool allowed) { any_size_textures_allowed = allowed; }

}  // namespace orvex_gl
