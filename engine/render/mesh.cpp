/*
 * Geometry is built once, on first request, and its bounds are filled in alongside.
 */
#include "engine/render/mesh.h"

namespace vx {

const Geometry& Mesh::geometry() const {
    if (geometry_) return *geometry_;
    geometry_ = build_();
    const std::vector<Vertex>& vertices = geometry_->vertices;
    // Starts from a real vertex, so the box does not take in the origin needlessly.
    if (!vertices.empty()) bounds_ = {vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) bounds_ = bounds_.joined({vertex.position, vertex.position});
    return *geometry_;
}

const Bounds& Mesh::bounds() const {
    geometry();
    return bounds_;
}

}  // namespace vx
