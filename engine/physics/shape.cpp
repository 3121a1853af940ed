/*
 * Tests spheres and turned boxes by reducing each case to simple geometry: points and rays are
 * turned into a box's own frame, where its sides lie along the axes. The overlap tests count bare
 * contact as touching. Ray tests return a signed entry distance internally, and entryDistance
 * drops the negative ones.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

bool sphereTouchesBox(const Shape& sphere, const Shape& box) {
    // In the box's frame, clamping the sphere's centre gives the nearest point of the box. With
    // half size 1, a centre at (3, 0, 0) has its nearest point at (1, 0, 0), so a radius of 2 just
    // touches.
    const Vec3 local = glm::conjugate(box.rotation) * (sphere.center - box.center);
    return glm::distance(local, glm::clamp(local, -box.halfSize, box.halfSize)) <= sphere.halfSize.x;
}

/// Two boxes are apart exactly when a face normal, or the cross product of two edges, separates them.
bool boxesTouch(const Shape& a, const Shape& b) {
    const glm::mat3 axesA = glm::mat3_cast(a.rotation), axesB = glm::mat3_cast(b.rotation);
    const auto separates = [&](Vec3 axis) {
        const float reach = glm::dot(glm::abs(axis * axesA), a.halfSize) + glm::dot(glm::abs(axis * axesB), b.halfSize);
        // Parallel edges have a cross product near zero, which says nothing about separation, so
        // it is skipped. Other axes need no normalising, as both sides of the comparison grow with
        // the axis length.
        return glm::dot(axis, axis) > 1e-8f && std::abs(glm::dot(axis, b.center - a.center)) > reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separates(glm::cross(axesA[i], axesB[j]))) return false;
        }
    }
    return true;
}

/// Where the ray enters the bounds, negative when it starts inside.
std::optional<float> boundsEntry(const Ray& ray, const Bounds& bounds) {
    float entry = -kLargestFloat, exit = kLargestFloat;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = bounds.min[axis] - ray.origin[axis], high = bounds.max[axis] - ray.origin[axis];
        const float speed = ray.direction[axis];
        // Dividing here could give 0 / 0, so a ray parallel to these two sides is only checked for
        // lying between them.
        if (speed == 0) {
            if (low > 0 || high < 0) return std::nullopt;
            continue;
        }
        // From x = -3 at speed 2 towards bounds of -1 to 1, low is 2 and high is 4: in at 1, out
        // at 2.
        entry = std::max(entry, std::min(low / speed, high / speed));
        exit = std::min(exit, std::max(low / speed, high / speed));
    }
    return entry <= exit && exit >= 0 ? std::optional(entry) : std::nullopt;
}

std::optional<float> sphereEntry(const Ray& ray, const Shape& sphere) {
    // Counts on a direction of length one, so that this is a distance.
    const float along = glm::dot(sphere.center - ray.origin, ray.direction);
    const Vec3 miss = sphere.center - ray.at(along);
    const float halfChordSquared = sphere.halfSize.x * sphere.halfSize.x - glm::dot(miss, miss);
    return halfChordSquared >= 0 ? std::optional(along - std::sqrt(halfChordSquared)) : std::nullopt;
}

std::optional<float> boxEntry(const Ray& ray, const Shape& box) {
    const Quat toLocal = glm::conjugate(box.rotation);
    return boundsEntry({toLocal * (ray.origin - box.center), toLocal * ray.direction}, {-box.halfSize, box.halfSize});
}

}  // namespace

Bounds Shape::bounds() const {
    if (isSphere) return {center - halfSize, center + halfSize};
    return Bounds{-halfSize, halfSize}.transformed({center, rotation});
}

bool overlaps(const Shape& a, const Shape& b) {
    if (a.isSphere && b.isSphere) return glm::distance(a.center, b.center) <= a.halfSize.x + b.halfSize.x;
    if (a.isSphere) return sphereTouchesBox(a, b);
    return b.isSphere ? sphereTouchesBox(b, a) : boxesTouch(a, b);
}

std::optional<float> entryDistance(const Ray& ray, const Shape& shape) {
    const std::optional<float> entry = shape.isSphere ? sphereEntry(ray, shape) : boxEntry(ray, shape);
    // Negative also means a sphere wholly behind the origin.
    return entry && *entry >= 0 ? entry : std::nullopt;
}

bool crosses(const Ray& ray, const Bounds& bounds) { return boundsEntry(ray, bounds).has_value(); }

}  // namespace vx
