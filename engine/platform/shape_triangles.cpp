/*
 * Builds each layer of a shape from rings, copies of one outline traced at different distances
 * from the edge. Bands between neighbouring rings carry the colour changes, such as the fade at an
 * edge, and a fan fills the middle. A partial fill then cuts the layer's finished triangles,
 * leaving what was in the list before them alone. All colours are multiplied by alpha before they
 * reach a vertex, so blending towards zero fades evenly.
 */
#include "engine/platform/shape_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Half the fringe's width: it runs from this far outside the edge to this far inside.
constexpr float kFringe = 0.5f;

using Ring = std::vector<FlatVertex>;

/// Anticlockwise.
std::vector<Vec2> cornersOf(const DrawShape& shape) {
    const auto [low, high] = shape.rect;
    if (shape.outline == Outline::Hexagon) {
        // At 100 high and 115.47 wide both terms give 28.87, and all six sides are equally long.
        // Other proportions take the smaller term, so the points stay within the box.
        const float point = std::min(shape.rect.width() / 4, shape.rect.height() * 0.2887f);
        const float middle = shape.rect.center().y;
        return {{low.x + point, low.y},   {high.x - point, low.y}, {high.x, middle},
                {high.x - point, high.y}, {low.x + point, high.y}, {low.x, middle}};
    }
    // The limit leaves the bottom and top edges at least a tenth of the width. A positive slant
    // shifts the top to the right, a negative one to the left.
    const float slant = std::clamp(shape.slant, -shape.rect.width() * 0.9f, shape.rect.width() * 0.9f);
    const float right = std::max(slant, 0.f);
    const float left = std::max(-slant, 0.f);
    return {{low.x + left, low.y}, {high.x - right, low.y}, {high.x - left, high.y}, {low.x + right, high.y}};
}

/// A shape's outline, which can be traced at any distance inside or outside it, always with the same number of points.
class Contour {
public:
    /// `widestOutset` decides how finely the corners are divided.
    Contour(const DrawShape& shape, float widestOutset) : rect_(shape.rect) {
        const std::vector<Vec2> corners = cornersOf(shape);
        std::vector<Vec2> normals;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec2 along = glm::normalize(corners[(i + 1) % corners.size()] - corners[i]);
            // Points outwards because the corners run anticlockwise: the bottom edge runs along
            // (1, 0) and gets (0, -1).
            normals.emplace_back(along.y, -along.x);
            // Ends as the distance from the centre to the nearest edge, 20 for a box of 100 by 40.
            deepest_ = std::min(deepest_, glm::dot(corners[i] - rect_.center(), normals.back()));
        }
        // A radius of 50 on that box becomes 20, which rounds its short ends fully.
        radius_ = std::min(std::max(shape.radius, 0.f), deepest_);
        // A second loop, since each corner needs the normals of both its edges and the first
        // corner uses the last normal.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            addCorner(corners[i], normals[(i + corners.size() - 1) % corners.size()], normals[i], widestOutset);
        }
    }

    float deepest() const { return deepest_; }

    Ring ring(float inset, Vec4 color) const {
        // Any further in, the ring would turn inside out.
        inset = std::min(inset, deepest_);
        // Up to the radius, the arc's centre stays put and only the arc shrinks: radius 10 at
        // inset 3 gives an arc of 7. Deeper insets move the centre inwards and leave a sharp
        // corner.
        const float core = std::max(radius_, inset);
        Ring ring;
        ring.reserve(points_.size());
        for (const Point& point : points_) {
            const Vec2 position = point.corner + point.inward * core + point.normal * (core - inset);
            // Positions outside the rectangle get coordinates beyond 0 to 1.
            const Vec2 uv = (position - rect_.min) / rect_.size();
            ring.push_back({position, {uv.x, 1 - uv.y}, color});
        }
        return ring;
    }

private:
    struct Point {
        Vec2 corner;
        /// Leads one pixel away from both edges.
        Vec2 inward;
        // From the arc's centre to its edge. At an undivided corner it is the opposite of
        // `inward`, and so longer than one.
        Vec2 normal;
    };

    void addCorner(Vec2 corner, Vec2 before, Vec2 after, float widestOutset) {
        // For a right angle between normals (0, -1) and (1, 0) this is (-1, 1): one pixel from
        // each edge, though 1.41 long.
        const Vec2 inward = -(before + after) / (1 + glm::dot(before, after));
        // Too small an arc to see, so one point does. With `normal` opposite to `inward`, the core
        // cancels out in `ring` and the point moves by the inset alone.
        if (radius_ + widestOutset < 1) return points_.push_back({corner, inward, -inward});
        const float start = std::atan2(before.y, before.x);
        const float turn = std::acos(std::clamp(glm::dot(before, after), -1.f, 1.f));
        // Grows with the root of the radius: a right angle at radius 16 gives 5.65, so 6 steps and
        // 7 points.
        const int steps = std::clamp(roundToInt(turn * std::sqrt(radius_ + widestOutset) * 0.9f), 1, 32);
        for (int step = 0; step <= steps; ++step) {
            const float angle = start + turn * step / steps;
            points_.push_back({corner, inward, {std::cos(angle), std::sin(angle)}});
        }
    }

    Rect rect_;
    std::vector<Point> points_;
    float deepest_ = kLargestFloat;
    float radius_ = 0;
};

void appendBand(FlatTriangles& out, const Ring& outer, const Ring& inner) {
    // Joins points by index, so both rings must come from the same contour.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        out.insert(out.end(), {outer[i], outer[next], inner[next], outer[i], inner[next], inner[i]});
    }
}

void appendFan(FlatTriangles& out, const Ring& ring) {
    // Fills convex outlines only; fewer than three points add nothing.
    for (std::size_t i = 2; i < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i - 1], ring[i]});
}

/// The parts of the triangles on the side of `point` to which `normal` points.
FlatTriangles cut(const FlatTriangles& triangles, Vec2 point, Vec2 normal) {
    FlatTriangles kept;
    Ring polygon;
    for (std::size_t first = 0; first < triangles.size(); first += 3) {
        polygon.clear();
        for (std::size_t i = 0; i < 3; ++i) {
            const FlatVertex& a = triangles[first + i];
            const FlatVertex& b = triangles[first + (i + 1) % 3];
            const float sideA = glm::dot(a.position - point, normal);
            const float sideB = glm::dot(b.position - point, normal);
            if (sideA >= 0) polygon.push_back(a);
            if ((sideA >= 0) == (sideB >= 0)) continue;
            // The share of the way from a to b where the edge crosses the line: distances 3 and -1
            // give 0.75. The signs differ here, so the divisor is never zero.
            const float t = sideA / (sideA - sideB);
            polygon.push_back(
                {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t)});
        }
        // Losing one corner leaves four points, which become two triangles.
        appendFan(kept, polygon);
    }
    return kept;
}

/// From twelve o'clock.
FlatTriangles cutClockwise(const FlatTriangles& triangles, Vec2 center, float amount) {
    // Square to the hand, on the side it has already swept. At a quarter the hand points right and
    // this is (0, 1), which keeps what lies above the centre.
    const Vec2 behindHand{-std::cos(amount * 2 * kPi), std::sin(amount * 2 * kPi)};
    FlatTriangles rightHalf = cut(triangles, center, {1, 0});
    if (amount <= 0.5f) return cut(rightHalf, center, behindHand);
    // Past half a turn the part shown is no longer convex, so the right half stays whole and only
    // the left one is cut by the hand.
    const FlatTriangles rest = cut(cut(triangles, center, {-1, 0}), center, behindHand);
    rightHalf.insert(rightHalf.end(), rest.begin(), rest.end());
    return rightHalf;
}

FlatTriangles cutToFill(const FlatTriangles& triangles, const Rect& rect, Fill fill) {
    // Each straight cut reads just one component, as the other is zero in its normal. At 0.3 of a
    // width of 200, filling from the left keeps the first 60.
    const Vec2 filled = rect.size() * fill.amount;
    switch (fill.kind) {
        case Fill::Kind::FromLeft: return cut(triangles, rect.min + filled, {-1, 0});
        case Fill::Kind::FromRight: return cut(triangles, rect.max - filled, {1, 0});
        case Fill::Kind::FromBottom: return cut(triangles, rect.min + filled, {0, -1});
        case Fill::Kind::FromTop: return cut(triangles, rect.max - filled, {0, 1});
        case Fill::Kind::Clockwise: return cutClockwise(triangles, rect.center(), fill.amount);
    }
    return {};
}

/// Cuts the triangles from `first` on down to the part that the shape's fill shows.
void applyFill(FlatTriangles& out, std::size_t first, const DrawShape& shape) {
    // Cutting a full shape at its rectangle would take off the fringe that lies outside it.
    if (shape.fill.amount >= 1) return;
    const FlatTriangles shown = cutToFill({out.begin() + first, out.end()}, shape.rect, shape.fill);
    out.resize(first);
    out.insert(out.end(), shown.begin(), shown.end());
}

void paintGradient(Ring& ring, const DrawShape& shape) {
    for (FlatVertex& vertex : ring) {
        const float t = shape.gradient == Gradient::LeftToRight ? vertex.uv.x : vertex.uv.y;
        vertex.color = glm::mix(premultiplied(shape.color), premultiplied(shape.endColor), std::clamp(t, 0.f, 1.f));
    }
}

bool hasBorder(const DrawShape& shape) { return shape.borderWidth > 0 && shape.borderColor.a > 0; }

}  // namespace

bool isOpaque(const DrawShape& shape) {
    return shape.color.a >= 1 && !shape.texture && (shape.gradient == Gradient::None || shape.endColor.a >= 1);
}

// Half-transparent (1, 0.5, 0) becomes (0.5, 0.25, 0, 0.5).
Vec4 premultiplied(Color color) { return Vec4(color.r, color.g, color.b, 1) * std::clamp(color.a, 0.f, 1.f); }

void appendShadow(FlatTriangles& out, const DrawShape& shape) {
    if (shape.shadowColor.a <= 0) return;
    const std::size_t first = out.size();
    const float blur = std::max(shape.shadowBlur, kFringe);
    const Contour contour(shape, blur / 2);
    const float innermost = std::min(blur, contour.deepest());
    const Vec4 color = premultiplied(shape.shadowColor);

    // Across the blur, and how dark the shadow is there.
    constexpr std::array<Vec2, 3> kFalloff{{{0.3f, 0.14f}, {0.7f, 0.86f}, {1, 1}}};
    // With a blur of 10 in a large enough shape, the rings lie at -10, -4, 4 and 10, with
    // strengths of 0, 0.14, 0.86 and 1.
    Ring outer = contour.ring(-blur, Vec4(0));
    for (Vec2 stop : kFalloff) {
        Ring inner = contour.ring(lerp(-blur, innermost, stop.x), color * stop.y);
        appendBand(out, outer, inner);
        outer = std::move(inner);
    }
    // An opaque body hides the middle, which is then left out, unless the offset could slide the
    // hole out from under it.
    if (!isOpaque(shape) || glm::length(shape.shadowOffset) > innermost) appendFan(out, outer);
    // Cut before the offset is added, so the shadow's cut lines up with the body's and then moves
    // along with it.
    applyFill(out, first, shape);
    for (std::size_t i = first; i < out.size(); ++i) out[i].position += shape.shadowOffset;
}

void appendBody(FlatTriangles& out, const DrawShape& shape) {
    if (shape.color.a <= 0 && (shape.gradient == Gradient::None || shape.endColor.a <= 0)) return;
    const std::size_t first = out.size();
    const Contour contour(shape, 0);
    // The body's own fringe would show around a solid border.
    const float inset = hasBorder(shape) && shape.borderColor.a >= 1 ? kFringe : 0;
    // Normally the fringe runs from -0.5 to 0.5; under a solid border it runs from 0 to 1.
    Ring inner = contour.ring(inset + kFringe, premultiplied(shape.color));
    if (shape.gradient != Gradient::None) paintGradient(inner, shape);
    appendBand(out, contour.ring(inset - kFringe, Vec4(0)), inner);
    appendFan(out, inner);
    applyFill(out, first, shape);
}

void appendBorder(FlatTriangles& out, const DrawShape& shape) {
    if (!hasBorder(shape)) return;
    const std::size_t first = out.size();
    const Contour contour(shape, 0);
    // A border thinner than a pixel is a fainter one of a whole pixel.
    const float width = std::max(shape.borderWidth, 1.f);
    // A border 0.4 wide is drawn one pixel wide at 0.4 of its colour.
    const Vec4 color = premultiplied(shape.borderColor) * std::min(shape.borderWidth, 1.f);
    // A border 3 wide is solid from 0.5 to 2.5 and fades out at -0.5 and 3.5. At a width of 1 the
    // two solid rings coincide, so the band between them is skipped.
    const Ring outer = contour.ring(kFringe, color);
    const Ring inner = contour.ring(width - kFringe, color);
    appendBand(out, contour.ring(-kFringe, Vec4(0)), outer);
    if (width > 1) appendBand(out, outer, inner);
    appendBand(out, inner, contour.ring(width + kFringe, Vec4(0)));
    applyFill(out, first, shape);
}

void appendQuad(FlatTriangles& out, const Rect& rect, Color color) {
    const Vec4 tint = premultiplied(color);
    appendFan(out, {{rect.min, {0, 1}, tint},
                    {{rect.max.x, rect.min.y}, {1, 1}, tint},
                    {rect.max, {1, 0}, tint},
                    {{rect.min.x, rect.max.y}, {0, 0}, tint}});
}

}  // namespace vx
