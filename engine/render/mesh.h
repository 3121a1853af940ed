// A mesh is triangles in one or more material slots. Its geometry is made on first use, so a game without a window
// never builds it. Renderers that share a MeshRef are drawn together: share one wherever the shape is the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace vx {

struct Vertex {
    Vec3 position = kZero;
    Vec3 normal = kUp;
    Vec2 uv{0, 0};
    /// Multiplies the material's colour.
    Color color;
};

struct Geometry {
    std::vector<Vertex> vertices;
    /// For each material slot, three indices a triangle. Triangle (a, b, c) faces along cross(b - a, c - a), which is
    /// the side from which its corners run clockwise.
    std::vector<std::vector<std::uint32_t>> slots;
};

class Mesh;
using MeshRef = std::shared_ptr<const Mesh>;

class Mesh {
public:
    static MeshRef make(std::function<Geometry()> build) { return std::make_shared<Mesh>(std::move(build)); }

    explicit Mesh(std::function<Geometry()> build) : build_(std::move(build)) {}

    const Geometry& geometry() const;
    /// Builds the geometry.
    const Bounds& bounds() const;

private:
    std::function<Geometry()> build_;
    mutable std::optional<Geometry> geometry_;
    mutable Bounds bounds_;
};

}  // namespace vx
