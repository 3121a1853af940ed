// Exact overlap and ray tests of spheres and turned boxes, in world space. They use no margin, so they hold at the
// track builder's tiny scale too.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace vx {

struct Shape {
    bool isSphere = true;
    Vec3 center = kZero;
    /// A sphere has its radius in all three.
    Vec3 halfSize = kZero;
    Quat rotation = kNoRotation;

    Bounds bounds() const;
};

bool overlaps(const Shape& a, const Shape& b);
/// How far along the ray it enters the shape; none when it misses or starts inside.
std::optional<float> entryDistance(const Ray& ray, const Shape& shape);
/// Whether the ray passes through the bounds or starts inside them.
bool crosses(const Ray& ray, const Bounds& bounds);

}  // namespace vx
