// Turns flat shapes into coloured triangles. Edges are smoothed by a fringe one pixel wide that fades to nothing, which
// leaves the pixels inside as cheap to fill as they can be.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace vx {

struct FlatVertex {
    Vec2 position;
    /// v runs downwards.
    Vec2 uv;
    /// Multiplied by its alpha.
    Vec4 color;
};

/// Three vertices a triangle.
using FlatTriangles = std::vector<FlatVertex>;

/// Whether its body hides what lies beneath.
bool isOpaque(const DrawShape& shape);
Vec4 premultiplied(Color color);

// The layers of a shape, from the back. Each appends nothing when the shape has no such layer.
void appendShadow(FlatTriangles& out, const DrawShape& shape);
void appendBody(FlatTriangles& out, const DrawShape& shape);
void appendBorder(FlatTriangles& out, const DrawShape& shape);

/// A whole picture with hard edges.
void appendQuad(FlatTriangles& out, const Rect& rect, Color color);

}  // namespace vx
