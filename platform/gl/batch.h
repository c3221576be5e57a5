// Vertices gathered between glBegin and glEnd, and across pairs, until the
// state they are drawn with changes: then one ES 2 draw sends them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/matrix.h"

namespace orvex_gl {

struct Context;

// One vertex with the current attributes it was given.
struct BatchVertex {
    float position[4];
    float normal[3];
    float color[4];
    float texcoord[4];
};

enum class PrimitiveClass : std::uint8_t { none, points, lines, triangles };

struct Batch {
    std::vector<BatchVertex> vertices;
    // With flat shading: for each vertex, the position of its primitive's
    // provoking vertex, whose lighting the whole primitive takes.
    std::vector<Vec4> lit_positions;
    bool flat = false;
    // A vertex's texture co-ordinates have a q other than 1.
    bool projective = false;
    // The complete primitives, as points, lines or triangles of vertices.
    std::vector<std::uint32_t> indices;
    PrimitiveClass kind = PrimitiveClass::none;
    // The first vertex of the primitive between glBegin and glEnd.
    std::size_t primitive_start = 0;
    std::vector<std::uint16_t> short_indices;  // the indices as a draw sends them
    // Two-sided lighting: the triangles facing the viewer, those facing away,
    // and those that cannot be told apart before clipping.
    std::vector<std::uint32_t> by_facing[3];

    bool empty() const { return indices.empty(); }
};

// The primitive mode's class; none for a value that is not a mode.
PrimitiveClass primitive_class(unsigned mode);

// The class a primitive of the mode is drawn as: triangles become lines or
// points under glPolygonMode.
PrimitiveClass drawn_class(const Context& c, unsigned mode);

// glEnd: the primitive's vertices (from primitive_start) become indices of
// points, lines or triangles, as OpenGL 1.1 decomposes the mode; with flat
// shading each primitive gets its own vertices carrying the provoking
// vertex's colour and normal. An incomplete primitive is dropped.
void end_primitive(Context& c, unsigned mode);

// Draws the complete primitives and empties the batch; the vertices of a
// primitive still open stay.
void flush_batch(Context& c);

}  // namespace orvex_gl
