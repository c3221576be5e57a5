/*
 * Turns the primitives of glBegin/glEnd, gathered in the context's batch, into OpenGL ES 2 draws.
 * end_primitive runs Assembly over a finished primitive's vertices, turning them into points,
 * lines or triangles as indices into the batch. With flat shading, Assembly instead copies
 * vertices so that each carries its provoking vertex's colour and normal. flush_batch draws what
 * is finished through draw, which uploads the vertices, picks the program for the shader key and
 * draws with 16-bit indices, split by facing when two-sided lighting allows. It falls back to
 * unindexed parts when there are too many vertices for 16-bit indices. primitive_start marks where
 * the open primitive's vertices begin.
 */
#include "platform/gl/batch.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/context.h"
#include "platform/gl/es2_functions.h"
#include "platform/gl/programs.h"
#include "platform/gl/shader_key.h"
#include "platform/gl/textures.h"
#include "platform/gl/uniforms.h"

namespace orvex_gl {

namespace {

// An ES 2 draw indexes at most 65536 vertices with 16-bit indices.
constexpr std::size_t kMaxIndexedVertices = 65536;

// How polygons are drawn: both faces' glPolygonMode when they agree, else
// filled.
GLenum polygon_mode(const Context& c) { return c.polygon_mode[0] == c.polygon_mode[1] ? c.polygon_mode[0] : GL_FILL; }

// Collects a primitive's points, lines or triangles as offsets from its first
// vertex, each with the provoking vertex whose colour flat shading gives it.
class Assembly {
public:
    // first_ is the batch's primitive_start at construction; every offset passed in counts from
    // it.
    Assembly(Batch& b, bool flat, Context& c) : b_(b), flat_(flat), c_(c), first_(b.primitive_start) {}

    void point(std::size_t a) { emit(&a, 1, a); }
    void line(std::size_t a, std::size_t b, std::size_t provoking) {
        const std::size_t v[2] = {a, b};
        emit(v, 2, provoking);
    }
    // One polygon of the mode (a triangle, a quad or the polygon), its
    // vertices in order: filled as a fan from its first vertex, or its edges
    // or vertices under glPolygonMode.
    void polygon(const std::size_t* v, std::size_t n, std::size_t provoking) {
        // For example, a quad 0,1,2,3 fills as triangles (0,1,2) and (0,2,3), and under GL_LINE it
        // gives four edges, the last being 3 to 0.
        switch (mode_) {
            case GL_LINE:
                for (std::size_t i = 0; i < n; ++i) line(v[i], v[(i + 1) % n], provoking);
                break;
            case GL_POINT:
                for (std::size_t i = 0; i < n; ++i) emit(&v[i], 1, provoking);
                break;
            default:
                for (std::size_t i = 1; i + 1 < n; ++i) {
                    const std::size_t t[3] = {v[0], v[i], v[i + 1]};
                    emit(t, 3, provoking);
                }
                break;
        }
    }
    // end_primitive sets this only for triangle-class modes, so points and lines are never drawn
    // as polygon edges.
    void set_polygon_mode(GLenum mode) { mode_ = mode; }

    // With flat shading the primitives got vertices of their own, after the
    // ones given: they replace them.
    void finish() {
        // For example, with first_ 10 and one flat triangle given as vertices 10 to 12, the copies
        // land at 13 to 15. Erasing 10 to 12 moves the copies down, and indices of 13 and above
        // drop by 3. With no primitive emitted, every given vertex is erased.
        if (!flat_) return;
        b_.vertices.erase(b_.vertices.begin() + static_cast<std::ptrdiff_t>(first_),
                          b_.vertices.begin() + static_cast<std::ptrdiff_t>(first_ + given()));
        for (std::uint32_t& i : b_.indices)
            if (i >= first_ + given_) i -= static_cast<std::uint32_t>(given_);
    }

private:
    std::size_t given() {
        // The count is fixed on the first emit, before any copy is appended, so it covers only the
        // vertices the program supplied.
        if (given_ == kUnknown) given_ = b_.vertices.size() - first_;
        return given_;
    }

    void emit(const std::size_t* v, std::size_t n, std::size_t provoking) {
        if (!flat_) {
            for (std::size_t i = 0; i < n; ++i) b_.indices.push_back(static_cast<std::uint32_t>(first_ + v[i]));
            return;
        }
        given();
        const BatchVertex& p = b_.vertices[first_ + provoking];
        const Vec4 lit{p.position[0], p.position[1], p.position[2], p.position[3]};
        // p refers into b_.vertices, whose push_back may reallocate, so the provoking vertex is
        // copied before the loop.
        const BatchVertex provoking_vertex = p;
        for (std::size_t i = 0; i < n; ++i) {
            BatchVertex copy = b_.vertices[first_ + v[i]];
            std::memcpy(copy.color, provoking_vertex.color, sizeof copy.color);
            std::memcpy(copy.normal, provoking_vertex.normal, sizeof copy.normal);
            b_.indices.push_back(static_cast<std::uint32_t>(b_.vertices.size()));
            b_.vertices.push_back(copy);
            // One lit position is appended per copy, in the same order, all from the provoking
            // vertex's position.
            b_.lit_positions.push_back(lit);
        }
        (void)c_;
    }

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    Batch& b_;
    bool flat_;
    Context& c_;
    std::size_t first_;
    std::size_t given_ = kUnknown;
    GLenum mode_ = GL_FILL;
};

// n counts vertices from the primitive's start. The provoking vertex is the last of each
// primitive, except that GL_POLYGON uses vertex 0 and the edge closing a line loop uses vertex 0.
// Leftovers of an incomplete primitive are skipped: GL_TRIANGLES with 7 vertices gives 2
// triangles.
void assemble(Assembly& a, unsigned mode, std::size_t n) {
    switch (mode) {
        case GL_POINTS:
            for (std::size_t i = 0; i < n; ++i) a.point(i);
            break;
        case GL_LINES:
            for (std::size_t i = 0; i + 1 < n; i += 2) a.line(i, i + 1, i + 1);
            break;
        case GL_LINE_STRIP:
            for (std::size_t i = 0; i + 1 < n; ++i) a.line(i, i + 1, i + 1);
            break;
        case GL_LINE_LOOP:
            if (n < 2) break;
            for (std::size_t i = 0; i + 1 < n; ++i) a.line(i, i + 1, i + 1);
            a.line(n - 1, 0, 0);
            break;
        case GL_TRIANGLES:
            for (std::size_t i = 0; i + 2 < n; i += 3) {
                const std::size_t t[3] = {i, i + 1, i + 2};
                a.polygon(t, 3, i + 2);
            }
            break;
        case GL_TRIANGLE_STRIP:
            // Every other triangle is turned round, so that all face the same way.
            for (std::size_t i = 0; i + 2 < n; ++i) {
                // For example, i = 1 gives (2, 1, 3).
                const std::size_t t[3] = {i % 2 ? i + 1 : i, i % 2 ? i : i + 1, i + 2};
                a.polygon(t, 3, i + 2);
            }
            break;
        case GL_TRIANGLE_FAN:
            for (std::size_t i = 1; i + 1 < n; ++i) {
                const std::size_t t[3] = {0, i, i + 1};
                a.polygon(t, 3, i + 1);
            }
            break;
        case GL_QUADS:
            for (std::size_t i = 0; i + 3 < n; i += 4) {
                const std::size_t q[4] = {i, i + 1, i + 2, i + 3};
                a.polygon(q, 4, i + 3);
            }
            break;
        case GL_QUAD_STRIP:
            for (std::size_t i = 0; i + 3 < n; i += 2) {
                // The order i, i+1, i+3, i+2 walks the quad round its edge: i = 0 gives 0, 1, 3,
                // 2.
                const std::size_t q[4] = {i, i + 1, i + 3, i + 2};
                a.polygon(q, 4, i + 3);
            }
            break;
        case GL_POLYGON:
            if (n >= 3) {
                std::vector<std::size_t> all(n);
                for (std::size_t i = 0; i < n; ++i) all[i] = i;
                a.polygon(all.data(), n, 0);
            }
            break;
        default: break;
    }
}

// After assembly a batch holds the indices of one ES 2 mode only.
GLenum es2_mode(PrimitiveClass kind) {
    return kind == PrimitiveClass::points ? GL_POINTS : kind == PrimitiveClass::lines ? GL_LINES : GL_TRIANGLES;
}

void set_attributes(Context& c, std::size_t lit_offset, bool flat) {
    const GLsizei stride = sizeof(BatchVertex);
    es2.VertexAttribPointer(a_position, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    es2.VertexAttribPointer(a_normal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, normal)));
    es2.VertexAttribPointer(a_color, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    es2.VertexAttribPointer(a_texcoord, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, texcoord)));
    if (flat) {
        // Lit positions sit in the same buffer after all the vertices, at lit_offset, packed as
        // Vec4s. es2_lit_positions tracks whether the array is enabled, so enable and disable are
        // called only on a change.
        es2.VertexAttribPointer(a_lit_position, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4),
                                reinterpret_cast<const void*>(lit_offset));
        if (!c.es2_lit_positions) es2.EnableVertexAttribArray(a_lit_position);
    } else if (c.es2_lit_positions) {
        es2.DisableVertexAttribArray(a_lit_position);
    }
    c.es2_lit_positions = flat;
}

// Sends `count` vertices (and their lit positions) to the vertex buffer.
void upload_vertices(Context& c, const BatchVertex* vertices, const Vec4* lit, std::size_t count) {
    const std::size_t vertex_bytes = count * sizeof(BatchVertex);
    const std::size_t lit_bytes = lit ? count * sizeof(Vec4) : 0;
    es2.BindBuffer(GL_ARRAY_BUFFER, c.vertex_buffer);
    if (lit) {
        // The buffer is sized for both blocks, then filled in two parts.
        es2.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_bytes + lit_bytes), nullptr, GL_STREAM_DRAW);
        es2.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertex_bytes), vertices);
        es2.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertex_bytes), static_cast<GLsizeiptr>(lit_bytes), lit);
    } else {
        es2.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_bytes), vertices, GL_STREAM_DRAW);
    }
    set_attributes(c, vertex_bytes, lit != nullptr);
}

// Makes the program of `key` current, with its uniforms and the texture.
bool use_program(Context& c, const ShaderKey& key, const TextureInEffect& texture) {
    Program* program = c.programs.get(key);
    // Without a program for the key, nothing is drawn.
    if (!program) return false;
    if (c.es2_program != program->es2_name) {
        es2.UseProgram(program->es2_name);
        c.es2_program = program->es2_name;
    }
    // Uniforms are reloaded only when the context's versions differ from those this program last
    // received.
    if (program->uniform_versions != c.uniform_versions) {
        set_uniforms(c, *program, texture, program->uniform_versions);
        program->uniform_versions = c.uniform_versions;
    }
    return true;
}

void draw_elements(Context& c, const ShaderKey& key, const TextureInEffect& texture, GLenum mode,
                   const std::vector<std::uint32_t>& indices) {
    if (indices.empty() || !use_program(c, key, texture)) return;
    Batch& b = c.batch;
    // draw calls this only when used is at most kMaxIndexedVertices, so each index fits in 16
    // bits.
    b.short_indices.assign(indices.begin(), indices.end());
    es2.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.index_buffer);
    es2.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.short_indices.size() * sizeof(std::uint16_t)),
                   b.short_indices.data(), GL_STREAM_DRAW);
    es2.DrawElements(mode, static_cast<GLsizei>(b.short_indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

// Two-sided lighting without choosing per fragment: the triangles that face
// the viewer and those that face away, found from their vertices' clip
// co-ordinates (the sign of the determinant of their x, y and w, which is the
// sign of their area on the screen), are drawn apart, each with one colour.
// Triangles with a vertex at or behind the eye keep the choice per fragment.
// Drawn apart, the triangles of a batch no longer come in their order: only
// where that cannot show, with the depth test on and blending off.
bool split_by_facing(const Context& c, const ShaderKey& key) {
    return key.two_side && c.batch.kind == PrimitiveClass::triangles && c.is_on(Capability::depth_test) &&
           !c.is_on(Capability::blend);
}

// List 0 receives front-facing triangles, list 1 back-facing ones, and list 2 those with a vertex
// at w <= 0. With w > 0 a positive determinant means counter-clockwise on the screen, so under
// GL_CCW such a triangle goes to list 0.
void sort_by_facing(Context& c, std::vector<std::uint32_t> (&lists)[3]) {
    Batch& b = c.batch;
    const Mat4 mvp = multiply(c.projection.top(), c.modelview.top());
    const bool ccw_front = c.front_face == GL_CCW;
    for (auto& l : lists) l.clear();
    for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
        Vec4 p[3];
        bool in_front = true;
        for (int k = 0; k < 3; ++k) {
            const BatchVertex& v = b.vertices[b.indices[i + static_cast<std::size_t>(k)]];
            p[k] = transform(mvp, Vec4{v.position[0], v.position[1], v.position[2], v.position[3]});
            in_front = in_front && p[k][3] > 0.0f;
        }
        int list = 2;
        if (in_front) {
            const double det = static_cast<double>(p[0][0]) * (static_cast<double>(p[1][1]) * p[2][3] - static_cast<double>(p[2][1]) * p[1][3]) -
                               static_cast<double>(p[0][1]) * (static_cast<double>(p[1][0]) * p[2][3] - static_cast<double>(p[2][0]) * p[1][3]) +
                               static_cast<double>(p[0][3]) * (static_cast<double>(p[1][0]) * p[2][1] - static_cast<double>(p[2][0]) * p[1][1]);
            list = (det > 0.0) == ccw_front ? 0 : 1;
        }
        lists[list].insert(lists[list].end(), b.indices.begin() + static_cast<std::ptrdiff_t>(i),
                           b.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
}

void draw(Context& c, std::size_t used) {
    Batch& b = c.batch;
    const TextureInEffect texture = texture_in_effect(c);
    const ShaderKey key = shader_key(c, b.kind);
    if (texture.sampling != Sampling::none) prepare_texture_for_drawing(c, texture);
    const bool flat = key.flat;
    const GLenum mode = es2_mode(b.kind);
    if (used <= kMaxIndexedVertices) {
        upload_vertices(c, b.vertices.data(), flat ? b.lit_positions.data() : nullptr, used);
        // Without a facing split, the whole batch is one indexed draw.
        if (!split_by_facing(c, key)) return draw_elements(c, key, texture, mode, b.indices);
        sort_by_facing(c, b.by_facing);
        ShaderKey front = key, back = key;
        // The front and back lists are drawn with two-sided lighting off and the side fixed by
        // back_face; list 2 keeps the original key.
        front.two_side = back.two_side = false;
        back.back_face = true;
        draw_elements(c, front, texture, mode, b.by_facing[0]);
        draw_elements(c, back, texture, mode, b.by_facing[1]);
        draw_elements(c, key, texture, mode, b.by_facing[2]);
        return;
    }
    if (!use_program(c, key, texture)) return;
    // More vertices than 16-bit indices reach: the primitives' vertices in
    // order, drawn in parts of whole primitives.
    const std::size_t per = mode == GL_TRIANGLES ? 3 : mode == GL_LINES ? 2 : 1;
    // Each part holds whole primitives and stays under the limit: 65535 vertices for triangles and
    // for points, 65534 for lines.
    const std::size_t part = (kMaxIndexedVertices - 1) / per * per;
    std::vector<BatchVertex> vertices;
    std::vector<Vec4> lit;
    for (std::size_t start = 0; start < b.indices.size(); start += part) {
        const std::size_t end = std::min(b.indices.size(), start + part);
        vertices.clear();
        lit.clear();
        for (std::size_t i = start; i < end; ++i) {
            vertices.push_back(b.vertices[b.indices[i]]);
            // The lit position is fetched through the same index as its vertex.
            if (flat) lit.push_back(b.lit_positions[b.indices[i]]);
        }
        upload_vertices(c, vertices.data(), flat ? lit.data() : nullptr, vertices.size());
        es2.DrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    }
}

}  // namespace

PrimitiveClass primitive_class(unsigned mode) {
    switch (mode) {
        case GL_POINTS: return PrimitiveClass::points;
        case GL_LINES:
        case GL_LINE_LOOP:
        case GL_LINE_STRIP: return PrimitiveClass::lines;
        case GL_TRIANGLES:
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN:
        case GL_QUADS:
        case GL_QUAD_STRIP:
        case GL_POLYGON: return PrimitiveClass::triangles;
        default: return PrimitiveClass::none;
    }
}

PrimitiveClass drawn_class(const Context& c, unsigned mode) {
    const PrimitiveClass kind = primitive_class(mode);
    if (kind != PrimitiveClass::triangles) return kind;
    const GLenum polygons = polygon_mode(c);
    // Under glPolygonMode GL_LINE, triangle-class modes are drawn as lines, and under GL_POINT as
    // points.
    return polygons == GL_LINE ? PrimitiveClass::lines : polygons == GL_POINT ? PrimitiveClass::points : kind;
}

void end_primitive(Context& c, unsigned mode) {
    Batch& b = c.batch;
    const std::size_t n = b.vertices.size() - b.primitive_start;
    Assembly assembly(b, b.flat, c);
    if (primitive_class(mode) == PrimitiveClass::triangles) assembly.set_polygon_mode(polygon_mode(c));
    assemble(assembly, mode, n);
    assembly.finish();
    // Only without flat shading are unused trailing vertices dropped. For example, with
    // primitive_start 0 and GL_TRIANGLES over 5 vertices, the last index is 2, so used is 3 and
    // the vertices shrink to 3. With no index at all, every vertex of the primitive goes.
    if (!b.flat) {
        // Vertices no primitive used (an incomplete one) are dropped when they are last.
        std::size_t used = b.primitive_start;
        for (std::size_t i = b.indices.size(); i > 0 && b.indices[i - 1] >= b.primitive_start; --i)
            used = std::max<std::size_t>(used, b.indices[i - 1] + 1);
        b.vertices.resize(used);
    }
    b.primitive_start = b.vertices.size();
}

void flush_batch(Context& c) {
    Batch& b = c.batch;
    // Inside glBegin/glEnd only the finished primitives are drawn; the open one's vertices are
    // kept.
    const std::size_t used = c.inside_begin_end() ? b.primitive_start : b.vertices.size();
    // When nothing can be drawn, the finished vertices are still discarded below.
    if (!b.indices.empty() && c.es2_ready) draw(c, used);
    // The vertices of a primitive still open move to the front.
    b.vertices.erase(b.vertices.begin(), b.vertices.begin() + static_cast<std::ptrdiff_t>(used));
    b.lit_positions.clear();
    b.indices.clear();
    b.primitive_start = 0;
    // projective is recomputed from the current texture co-ordinate's q, any value other than 1.
    b.projective = c.current_texcoord[3] != 1.0f;
}

}  // namespace orvex_gl
