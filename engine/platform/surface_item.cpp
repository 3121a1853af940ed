/*
 * Boils one slot of a mesh down to values for drawing: a kind that neighbours must share to go out
 * in one call, an instance that may differ, and a sphere for culling. A frustum then tests that
 * sphere without looking at the mesh again.
 */
#include "engine/platform/surface_item.h"

#include <algorithm>

namespace vx {
namespace {

// Gloss counts only on a lit material. An odd number of negative scales turns the winding round;
// two cancel out, as (-1, -1, 1) has the product 1.
unsigned featuresOf(const Material& material, const Pose& pose) {
    unsigned features = 0;
    if (material.texture) features |= SurfaceKind::kTextured;
    if (!material.unlit) features |= SurfaceKind::kLit;
    if (!material.unlit && material.gloss > 0) features |= SurfaceKind::kGlossy;
    if (material.isSeeThrough()) features |= SurfaceKind::kSeeThrough;
    if (material.doubleSided) features |= SurfaceKind::kDoubleSided;
    if (material.decal) features |= SurfaceKind::kDecal;
    if (pose.scale.x * pose.scale.y * pose.scale.z < 0) features |= SurfaceKind::kInverted;
    return features;
}

}  // namespace

SurfaceItem makeSurfaceItem(const Mesh& mesh, int slot, const Material& material, const Pose& pose) {
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const Bounds& bounds = mesh.bounds();
    return {
        .kind = {&mesh,
                 slot,
                 material.texture.get(),
                 {material.tiling.x, material.tiling.y, material.offset.x, material.offset.y},
                 featuresOf(material, pose)},
        .instance = {{axes[0] * pose.scale.x, axes[1] * pose.scale.y, axes[2] * pose.scale.z, pose.position},
                     material.color,
                     material.emission.withAlpha(material.gloss)},
        .center = pose.position + axes * (pose.scale * bounds.center()),
        .radius = glm::length(pose.scale * bounds.size()) / 2,
    };
}

Frustum::Frustum(const Mat4& viewProjection) {
    // The transpose gives access to rows. A point is inside when -w <= x <= w, so row 3 plus or
    // minus another row is a plane with its positive side inwards.
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
    // With normals of length 1, the dot product in touches() is a distance in world units,
    // comparable with a radius.
    for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool Frustum::touches(const SurfaceItem& item) const {
    return std::ranges::all_of(planes_,
                               [&](Vec4 plane) { return glm::dot(plane, Vec4(item.center, 1)) >= -item.radius; });
}

}  // namespace vx
