#pragma once

#include "engine/core/math.h"

namespace vx {

/// A rectangle along the axes, with y up: `min` is its bottom left corner.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    /// May be empty.
    Rect intersected(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect grown(float margin) const { return {min - margin, max + margin}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace vx
