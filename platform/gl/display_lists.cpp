// Display lists: names, compilation, execution, deletion.
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/gl/context.h"
#include "platform/gl/display_list.h"
#include "platform/gl/gl.h"
#include "platform/gl/texture_images.h"

namespace orvex_gl {

namespace {

// glCallLists' offsets of each type, read from `lists`.
bool offset_size(GLenum type, std::size_t& size) {
    // GL_2_BYTES, GL_3_BYTES and GL_4_BYTES give the stride of each offset in bytes. Any other
    // type leaves `size` untouched and is rejected.
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE: size = 1; return true;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT:
        case GL_2_BYTES: size = 2; return true;
        case GL_3_BYTES: size = 3; return true;
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT:
        case GL_4_BYTES: size = 4; return true;
        default: return false;
    }
}

std::uint32_t offset_at(const std::uint8_t* p, GLenum type) {
    switch (type) {
        // Signed types are sign-extended before becoming unsigned: a GL_BYTE of 0xFF gives -1,
        // stored as 0xFFFFFFFF, so adding it to the base wraps round to base - 1.
        case GL_BYTE: return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
        case GL_UNSIGNED_BYTE: return p[0];
        case GL_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
        }
        case GL_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case GL_INT:
        case GL_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case GL_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            // Floats are truncated toward zero. Negatives, NaN and values from 2^32 up give 0,
            // which keeps the conversion defined; for example 3.7 gives 3 and -1.0 gives 0.
            return v >= 0.0f && v < 4294967296.0f ? static_cast<std::uint32_t>(v) : 0;
        }
        // The byte sequences: the first byte most significant.
        case GL_2_BYTES: return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
        case GL_3_BYTES: return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        // Only GL_4_BYTES reaches here, because callers check the type with offset_size first.
        default: return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                        static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
}

// Replays one recorded command through the layer's own OpenGL 1.1 entry points, so a replayed call
// behaves as the direct call would. Each word is read in the union member it was stored as.
void execute(Context& c, const DisplayList& list, const ListCommand& k) {
    const auto& w = k.w;
    auto blob = [&]() -> const std::vector<std::uint8_t>& { return list.blobs[k.blob]; };
    // Returns a pointer to word `from` onward. std::array keeps its words contiguous, so the
    // vector forms of light, material, fog and texture calls read up to four floats straight from
    // the command.
    auto floats = [&](std::size_t from) { return &w[from].f; };
    switch (k.op) {
        case ListOp::enable: glEnable(w[0].u); break;
        case ListOp::disable: glDisable(w[0].u); break;
        case ListOp::hint: glHint(w[0].u, w[1].u); break;
        case ListOp::alpha_func: glAlphaFunc(w[0].u, w[1].f); break;
        case ListOp::blend_func: glBlendFunc(w[0].u, w[1].u); break;
        case ListOp::depth_func: glDepthFunc(w[0].u); break;
        case ListOp::depth_mask: glDepthMask(static_cast<GLboolean>(w[0].u)); break;
        case ListOp::depth_range: glDepthRange(w[0].f, w[1].f); break;
        case ListOp::color_mask:
            glColorMask(static_cast<GLboolean>(w[0].u), static_cast<GLboolean>(w[1].u), static_cast<GLboolean>(w[2].u),
                        static_cast<GLboolean>(w[3].u));
            break;
        case ListOp::cull_face: glCullFace(w[0].u); break;
        case ListOp::front_face: glFrontFace(w[0].u); break;
        case ListOp::shade_model: glShadeModel(w[0].u); break;
        case ListOp::polygon_mode: glPolygonMode(w[0].u, w[1].u); break;
        case ListOp::polygon_offset: glPolygonOffset(w[0].f, w[1].f); break;
        case ListOp::line_width: glLineWidth(w[0].f); break;
        case ListOp::point_size: glPointSize(w[0].f); break;
        case ListOp::clear: glClear(w[0].u); break;
        case ListOp::clear_color: glClearColor(w[0].f, w[1].f, w[2].f, w[3].f); break;
        case ListOp::clear_depth: glClearDepth(w[0].f); break;
        case ListOp::viewport: glViewport(w[0].i, w[1].i, w[2].i, w[3].i); break;
        case ListOp::scissor: glScissor(w[0].i, w[1].i, w[2].i, w[3].i); break;
        case ListOp::draw_buffer: glDrawBuffer(w[0].u); break;
        case ListOp::read_buffer: glReadBuffer(w[0].u); break;
        case ListOp::matrix_mode: glMatrixMode(w[0].u); break;
        case ListOp::load_identity: glLoadIdentity(); break;
        case ListOp::push_matrix: glPushMatrix(); break;
        case ListOp::pop_matrix: glPopMatrix(); break;
        case ListOp::load_matrix:
        case ListOp::mult_matrix: {
            GLfloat m[16];
            std::memcpy(m, blob().data(), sizeof m);
            k.op == ListOp::load_matrix ? glLoadMatrixf(m) : glMultMatrixf(m);
            break;
        }
        case ListOp::translate: glTranslatef(w[0].f, w[1].f, w[2].f); break;
        case ListOp::rotate: glRotatef(w[0].f, w[1].f, w[2].f, w[3].f); break;
        case ListOp::scale: glScalef(w[0].f, w[1].f, w[2].f); break;
        case ListOp::ortho: glOrtho(w[0].f, w[1].f, w[2].f, w[3].f, w[4].f, w[5].f); break;
        case ListOp::frustum: glFrustum(w[0].f, w[1].f, w[2].f, w[3].f, w[4].f, w[5].f); break;
        case ListOp::begin: glBegin(w[0].u); break;
        case ListOp::end: glEnd(); break;
        case ListOp::vertex: glVertex4f(w[0].f, w[1].f, w[2].f, w[3].f); break;
        case ListOp::normal: glNormal3f(w[0].f, w[1].f, w[2].f); break;
        case ListOp::texcoord: glTexCoord4f(w[0].f, w[1].f, w[2].f, w[3].f); break;
        case ListOp::color: glColor4f(w[0].f, w[1].f, w[2].f, w[3].f); break;
        case ListOp::light: glLightfv(w[0].u, w[1].u, floats(2)); break;
        case ListOp::light_model: glLightModelfv(w[0].u, floats(1)); break;
        case ListOp::material: glMaterialfv(w[0].u, w[1].u, floats(2)); break;
        case ListOp::color_material: glColorMaterial(w[0].u, w[1].u); break;
        case ListOp::fog: glFogfv(w[0].u, floats(1)); break;
        case ListOp::bind_texture: glBindTexture(w[0].u, w[1].u); break;
        case ListOp::tex_parameter: glTexParameterfv(w[0].u, w[1].u, floats(2)); break;
        case ListOp::tex_image: replay_image(c, false, blob()); break;
        case ListOp::tex_sub_image: replay_image(c, true, blob()); break;
        case ListOp::tex_env: glTexEnvfv(w[0].u, w[1].u, floats(2)); break;
        case ListOp::tex_gen: glTexGenfv(w[0].u, w[1].u, floats(2)); break;
        // Nested calls go through execute_list, which counts depth and ignores names that have no
        // list.
        case ListOp::call_list: execute_list(c, w[0].u); break;
        case ListOp::call_lists: {
            const auto& offsets = blob();
            // The blob holds four bytes per offset, already converted at compile time. The base is
            // read now, so a glListBase issued after compiling changes which lists run.
            for (std::size_t i = 0; i + 4 <= offsets.size(); i += 4) {
                std::uint32_t offset;
                std::memcpy(&offset, &offsets[i], 4);
                execute_list(c, c.list_base + offset);
            }
            break;
        }
        case ListOp::list_base: glListBase(w[0].u); break;
        // A call that failed while compiling raises its error only now, once each time the list
        // runs.
        case ListOp::error: c.raise(w[0].u); break;
    }
}

}  // namespace

bool record_in_list(Context& c, const ListCommand& command) {
    c.compiled.commands.push_back(command);
    return c.compile_mode == GL_COMPILE;
}

bool record_in_list(Context& c, ListCommand command, std::vector<std::uint8_t> blob) {
    // The blob's index is taken before the blob is appended, so it equals its position in `blobs`:
    // a list with n blobs numbers them 0 to n-1.
    command.blob = static_cast<std::uint32_t>(c.compiled.blobs.size());
    c.compiled.blobs.push_back(std::move(blob));
    c.compiled.commands.push_back(command);
    return c.compile_mode == GL_COMPILE;
}

void execute_list(Context& c, GLuint name) {
    // Lists nest 64 deep; a call deeper than that, like a call of a name
    // that is not a list, does nothing.
    if (c.replay_depth >= kMaxListNesting) return;
    auto it = c.lists.find(name);
    if (it == c.lists.end()) return;
    const DisplayList& list = it->second;
    // Depth is raised around the whole loop, so every list called from within sees one more level.
    // The limit therefore counts the chain of nested calls, not how many lists run.
    ++c.replay_depth;
    for (const ListCommand& k : list.commands) execute(c, list, k);
    --c.replay_depth;
}

// Names start at 1, so 0, the name glNewList refuses, is never handed out.
GLuint glGenLists(GLsizei range) {
    Context* c = immediate_context();
    if (!c) return 0;
    if (range < 0) {
        c->raise(GL_INVALID_VALUE);
        return 0;
    }
    if (range == 0) return 0;
    // The first run of `range` names in use by neither a list nor an earlier
    // glGenLists, looked for between the runs of names in use, in order.
    const std::uint64_t wanted = static_cast<std::uint64_t>(range);
    std::uint64_t start = 1;
    auto defined = c->lists.begin();
    auto run = c->reserved_lists.begin();
    // Walks the defined names and the reserved runs together in ascending order, treating each
    // defined name as a run of one. Example: lists 1 and 2 defined, 5..7 reserved, range 2. Names
    // 1 and 2 push start to 3; run 5..7 begins at 5 = 3 + 2, so the gap 3..4 fits and is returned.
    for (;;) {
        std::uint64_t first, last;
        if (defined != c->lists.end() && (run == c->reserved_lists.end() || defined->first < run->first)) {
            first = last = (defined++)->first;
        } else if (run != c->reserved_lists.end()) {
            first = run->first;
            last = run->second;
            ++run;
        } else {
            break;
        }
        // Skips items wholly below start, which happens when a defined name lies inside a reserved
        // run already passed.
        if (last < start) continue;
        // The gap from start up to this item holds `range` names, so the search ends.
        if (first >= start + wanted) break;
        start = last + 1;
    }
    // start is 64-bit, so the sum cannot wrap. A run reaching past 0xFFFFFFFF, the largest GLuint,
    // fails with GL_OUT_OF_MEMORY and reserves nothing.
    if (start + wanted - 1 > 0xFFFFFFFFull) {
        c->raise(GL_OUT_OF_MEMORY);
        return 0;
    }
    c->reserved_lists.emplace(static_cast<GLuint>(start), static_cast<GLuint>(start + wanted - 1));
    return static_cast<GLuint>(start);
}

void glNewList(GLuint list, GLenum mode) {
    Context* c = immediate_context();
    if (!c) return;
    if (list == 0) return c->raise(GL_INVALID_VALUE);
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return c->raise(GL_INVALID_ENUM);
    // A glNewList inside another is an error and leaves the list being compiled as it was.
    if (c->compiling_list != 0) return c->raise(GL_INVALID_OPERATION);
    c->compiling_list = list;
    c->compile_mode = mode;
    c->compiled = DisplayList{};
}

void glEndList() {
    Context* c = immediate_context();
    if (!c) return;
    if (c->compiling_list == 0) return c->raise(GL_INVALID_OPERATION);
    // Replaces any list already of this name; the name stays in any reserved run it had.
    c->lists[c->compiling_list] = std::move(c->compiled);
    // The moved-from list is reset so the next compile starts from a known empty state.
    c->compiled = DisplayList{};
    c->compiling_list = 0;
}

void glCallList(GLuint list) {
    Context* c = current_context();
    if (!c || compile_only(*c, list_command(ListOp::call_list, list))) return;
    execute_list(*c, list);
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    Context* c = current_context();
    if (!c) return;
    std::size_t size = 0;
    if (n < 0) return c->raise(GL_INVALID_VALUE);
    // Errors come in this order: negative count, unknown type, then null offsets. A null pointer
    // with n of 0 is accepted, since nothing is read.
    if (!offset_size(type, size)) return c->raise(GL_INVALID_ENUM);
    if (n > 0 && !lists) return c->raise(GL_INVALID_VALUE);
    const auto* bytes = static_cast<const std::uint8_t*>(lists);
    if (compiling(*c)) {
        // The offsets as unsigned 32-bit values, the base added when the list runs.
        std::vector<std::uint8_t> blob;
        try {
            // Sizes the blob at n * 4 bytes. A failed allocation raises GL_OUT_OF_MEMORY and
            // records nothing.
            blob.resize(static_cast<std::size_t>(n) * 4);
        } catch (const std::bad_alloc&) {
            return c->raise(GL_OUT_OF_MEMORY);
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const std::uint32_t offset = offset_at(bytes + i * size, type);
            std::memcpy(&blob[i * 4], &offset, 4);
        }
        // Under GL_COMPILE the call ends here; in compile-and-execute mode it also runs the lists
        // now.
        if (record_in_list(*c, ListCommand{ListOp::call_lists}, std::move(blob))) return;
    }
    // base + offset is unsigned 32-bit arithmetic and wraps: base 10 with a GL_BYTE offset of -1
    // calls list 9.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) execute_list(*c, c->list_base + offset_at(bytes + i * size, type));
}

void glListBase(GLuint base) {
    if (Context* c = command_context(list_command(ListOp::list_base, base))) c->list_base = base;
}

void glDeleteLists(GLuint list, GLsizei range) {
    Context* c = immediate_context();
    if (!c) return;
    if (range < 0) return c->raise(GL_INVALID_VALUE);
    if (range == 0) return;
    // Computed in 64 bits so list + range cannot wrap. For example, list 0xFFFFFFFF with range 2
    // gives end 0x100000001, and only name 0xFFFFFFFF is deleted.
    const std::uint64_t end = static_cast<std::uint64_t>(list) + static_cast<std::uint64_t>(range);  // past the last
    // Deletes the defined lists in [list, end) by walking the ordered map from the first name not
    // below `list`.
    for (auto it = c->lists.lower_bound(list); it != c->lists.end() && it->first < end;) it = c->lists.erase(it);
    // Reserved runs lose the deleted names; a run across the range's edges
    // keeps what lies outside it.
    std::vector<std::pair<GLuint, GLuint>> kept;
    for (auto it = c->reserved_lists.begin(); it != c->reserved_lists.end();) {
        const std::uint64_t first = it->first, last = it->second;
        if (last < list || first >= end) {
            ++it;
            continue;
        }
        // Example: run 3..10 with names 5 and 6 deleted keeps 3..4 here and 7..10 on the next
        // line.
        if (first < list) kept.emplace_back(static_cast<GLuint>(first), static_cast<GLuint>(list - 1));
        if (last >= end) kept.emplace_back(static_cast<GLuint>(end), static_cast<GLuint>(last));
        it = c->reserved_lists.erase(it);
    }
    // Pieces are added after the loop so the loop never visits a piece it has just made.
    for (const auto& [first, last] : kept) c->reserved_lists.emplace(first, last);
}

GLboolean glIsList(GLuint list) {
    Context* c = immediate_context();
    if (!c) return GL_FALSE;
    if (c->lists.count(list)) return GL_TRUE;
    // Finds the run with the greatest first name not above `list`. The name counts as a list when
    // it falls inside that run, so names reserved by glGenLists but never compiled report GL_TRUE.
    auto run = c->reserved_lists.upper_bound(list);
    if (run == c->reserved_lists.begin()) return GL_FALSE;
    --run;
    return list <= run->second ? GL_TRUE : GL_FALSE;
}

}  // namespace orvex_gl
