/*
 * Builds indexed triangle geometry from simple shapes. Box and prism end in flat polygons, while
 * tubes, lathes and lofts become rings of points that `skin` joins; all of them reach the geometry
 * through `addVertex` and `addTriangle`. Those two apply the current colour, slot, uv map and
 * frame, so settings must be made before the shape they are for. `within` restores the frame
 * afterwards but leaves the other settings as the drawing left them. Faces are wound clockwise as
 * seen from the front, and the normals follow from that.
 */
#include "content/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace vx {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

float fraction(std::size_t part, std::size_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

/// Twice the area, along the normal. It is sound where corners coincide, as at the tip of a cone.
Vec3 areaVector(const Polygon& corners) {
    // A fan of cross products from corner 0: a unit square gives two vectors of length 1, so 2 in
    // all. Fewer than three corners give zero.
    Vec3 sum = kZero;
    for (std::size_t i = 2; i < corners.size(); ++i) {
        sum += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    }
    return sum;
}

Vec3 unitOr(Vec3 vector, Vec3 fallback) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : fallback;
}

// The power is taken of the absolute value, since a negative base with a fractional exponent gives
// NaN.
float signedPower(float value, float exponent) { return std::copysign(std::pow(std::abs(value), exponent), value); }

}  // namespace

// Corners follow rising headings, in degrees, so the polygon faces up. Radius 0 gives coinciding
// corners, which `lathe` uses for a tip.
Polygon regularPolygon(Vec3 center, float radius, int corners, float firstCorner) {
    Polygon outline;
    for (int i = 0; i < corners; ++i) {
        outline.push_back(center + headingVector(firstCorner + 360 * fraction(i, corners)) * radius);
    }
    return outline;
}

MeshBuilder& MeshBuilder::color(Color color) {
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::slot(int slot) {
    slot_ = slot;
    return *this;
}

MeshBuilder& MeshBuilder::uv(UvMap map) {
    uv_ = std::move(map);
    return *this;
}

MeshBuilder& MeshBuilder::uv(Vec2 point) {
    return uv([point](Vec3, float) { return point; });
}

void MeshBuilder::within(const Pose& frame, const std::function<void()>& draw) {
    const auto outer = std::tuple(frame_, normalFrame_, mirrored_);
    frame_ *= frame.matrix();
    // Normals take the rotation but the inverse scale, which keeps them upright on a stretched
    // surface. No component of the scale may therefore be 0.
    normalFrame_ *= glm::mat3(Pose{kZero, frame.rotation, 1.f / frame.scale}.matrix());
    // An odd number of negative scales turns the winding round; a mirror within a mirror cancels
    // out.
    mirrored_ ^= frame.scale.x * frame.scale.y * frame.scale.z < 0;
    draw();
    std::tie(frame_, normalFrame_, mirrored_) = outer;
}

void MeshBuilder::at(Vec3 position, float yaw, const std::function<void()>& draw) {
    within({position, euler(0, yaw, 0)}, draw);
}

// `draw` runs twice, so any colour, slot or map it changes is still set when the mirrored pass
// begins.
void MeshBuilder::bothSides(const std::function<void()>& draw) {
    draw();
    within({.scale = {-1, 1, 1}}, draw);
}

std::uint32_t MeshBuilder::addVertex(Vec3 position, Vec3 normal, float around) {
    // The uv map sees the position before the frame is applied, so a mirrored or moved copy gets
    // the same picture. A normal of no length becomes up.
    geometry_.vertices.push_back({frame_ * Vec4(position, 1), unitOr(normalFrame_ * normal, kUp),
                                  uv_ ? uv_(position, around) : Vec2(0), color_});
    return static_cast<std::uint32_t>(geometry_.vertices.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vertices = geometry_.vertices;
    const Vec3 middle = vertices[b].position;
    // Drops triangles with two corners in exactly the same place, such as half of each quad at the
    // pole of a lathe. Their vertices remain, so indices stay valid.
    if (vertices[a].position == middle || middle == vertices[c].position) return;
    if (vertices[a].position == vertices[c].position) return;
    // Slots are created on demand, with those below: a first triangle in slot 1 also makes an
    // empty slot 0.
    if (geometry_.slots.size() <= slot_) geometry_.slots.resize(slot_ + 1);
    if (mirrored_) std::swap(b, c);
    geometry_.slots[slot_].insert(geometry_.slots[slot_].end(), {a, b, c});
}

// Each call adds its own vertices with one shared normal, which gives hard edges. The fan from the
// first corner needs a convex outline.
void MeshBuilder::polygon(const Polygon& corners) {
    const Vec3 normal = areaVector(corners);
    const auto first = static_cast<std::uint32_t>(geometry_.vertices.size());
    for (const Vec3 corner : corners) addVertex(corner, normal);
    for (std::uint32_t i = 2; i < corners.size(); ++i) addTriangle(first, first + i - 1, first + i);
}

void MeshBuilder::polygon(const Polygon& corners, std::span<const Color> colors) {
    const std::size_t first = geometry_.vertices.size();
    polygon(corners);
    // Overwrites the current colour corner by corner; `colors` needs at least one entry for each
    // corner.
    for (std::size_t i = 0; i < corners.size(); ++i) geometry_.vertices[first + i].color = colors[i];
}

void MeshBuilder::patch(Vec3 center, Vec2 size) {
    const Vec3 x = kRight * size.x / 2.f;
    const Vec3 z = kForward * size.y / 2.f;
    polygon({center - x - z, center - x + z, center + x + z, center + x - z});
}

void MeshBuilder::picture(Vec3 center, Vec2 size, Vec2 uvMin, Vec2 uvMax) {
    const Vec3 x = kRight * size.x / 2.f;
    const Vec3 y = kUp * size.y / 2.f;
    // The map is swapped only for this quad. It takes the lower left corner to `uvMin` and the
    // upper right to `uvMax`; the quad faces -z.
    UvMap outer = std::exchange(
        uv_, [=](Vec3 corner, float) { return glm::mix(uvMin, uvMax, Vec2(corner - center) / size + 0.5f); });
    polygon({center - x - y, center - x + y, center + x + y, center + x - y});
    uv_ = std::move(outer);
}

void MeshBuilder::box(Vec3 center, Vec3 size) {
    const Vec3 low = center - size / 2.f;
    const Vec3 high = center + size / 2.f;
    prism({{low.x, high.y, low.z}, {low.x, high.y, high.z}, high, {high.x, high.y, low.z}}, size.y);
}

void MeshBuilder::bevelledBox(Vec3 center, Vec3 size, float bevel) {
    const auto ring = [&](float y, float inset) {
        const float x = size.x / 2 - inset;
        const float z = size.z / 2 - inset;
        // The corner cut shrinks with the inset: a bevel of 0.006 cuts 0.006 at the shoulder and
        // 0.0024 round the top.
        const float cut = bevel - inset * 0.6f;
        Polygon corners{{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
                        {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
        for (Vec3& corner : corners) corner += center;
        return corners;
    };
    const Polygon top = ring(size.y / 2, bevel);
    // Bottom, shoulder and top rings. The underside has no face.
    skin({ring(-size.y / 2, 0), ring(size.y / 2 - bevel, 0), top}, Shading::Flat);
    polygon(top);
}

void MeshBuilder::prism(const Polygon& front, float depth) {
    // `front` needs an area, as its normal gives the direction of the depth.
    const Vec3 toBack = -glm::normalize(areaVector(front)) * depth;
    Polygon back = front;
    for (Vec3& corner : back) corner += toBack;
    skin({back, front}, Shading::Flat);
    polygon(front);
    // Reversed only after the skin, which pairs corners by index; the back then faces away from
    // the front.
    std::ranges::reverse(back);
    polygon(back);
}

void MeshBuilder::tube(const std::vector<Vec3>& points, float radius, int sides) {
    std::vector<std::vector<Vec3>> rings;
    Vec3 across = kZero;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // At a bend this is the direction from the previous point to the next, and at the ends
        // that of the single segment. Neighbouring points must differ. The ends of the tube stay
        // open.
        const Vec3 along = glm::normalize(points[std::min(i + 1, points.size() - 1)] - points[i ? i - 1 : 0]);
        // Carrying the last ring's first spoke along keeps the pipe from twisting.
        across = i ? glm::normalize(across - along * glm::dot(across, along)) : unitOr(glm::cross(kUp, along), kRight);
        auto& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = kTurn * fraction(side, sides);
            ring.push_back(points[i] +
                           (across * std::cos(angle) + glm::cross(along, across) * std::sin(angle)) * radius);
        }
    }
    skin(rings, Shading::Smooth);
}

// Points are (radius, height). Where the height rises the surface faces outwards, and where it
// falls at a steady radius it faces the axis, as inside the tyre's lip.
void MeshBuilder::lathe(const std::vector<Vec2>& profile, int sides, Shading shading) {
    std::vector<std::vector<Vec3>> rings;
    for (const Vec2 point : profile) rings.push_back(regularPolygon(kUp * point.y, point.x, sides));
    skin(rings, shading);
}

void MeshBuilder::ellipsoid(Vec3 center, Vec3 radii, int sides, Shading shading) {
    // Twelve sides give six bands of 30 degrees from pole to pole. The unit sphere is then
    // stretched by the frame, so no radius may be 0.
    const int bands = std::max(3, sides / 2);
    std::vector<Vec2> profile{{0, -1}};
    for (int i = 1; i < bands; ++i) {
        const float angle = kTurn / 2 * fraction(i, bands);
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0, 1);
    within({center, kNoRotation, radii}, [&] { lathe(profile, sides, shading); });
}

void MeshBuilder::loft(std::span<const Section> sections, int sides, float squareness) {
    std::vector<std::vector<Vec3>> rings;
    for (const Section& section : sections) {
        auto& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = kTurn * fraction(side, sides);
            // Squareness 0 gives an ellipse, and higher values push the corners out: at 45
            // degrees, 0.35 moves x from 0.71 to 0.80 of the half width.
            const float x = signedPower(std::cos(angle), 1 - squareness);
            const float y = signedPower(std::sin(angle), 1 - squareness);
            ring.emplace_back(section.x + x * section.halfWidth, glm::mix(section.bottom, section.top, (y + 1) / 2),
                              section.z);
        }
    }
    skin(rings, Shading::Smooth);
}

// Needs at least one ring, and as many points in each as in the first. Point i joins point i of
// the next ring, and the last point joins the first.
void MeshBuilder::skin(const std::vector<std::vector<Vec3>>& rings, Shading shading) {
    if (shading == Shading::Smooth) return smoothSkin(rings);
    const std::size_t sides = rings.front().size();
    for (std::size_t ring = 1; ring < rings.size(); ++ring) {
        for (std::size_t side = 0; side < sides; ++side) {
            const std::size_t next = (side + 1) % sides;
            polygon({rings[ring - 1][side], rings[ring - 1][next], rings[ring][next], rings[ring][side]});
        }
    }
}

void MeshBuilder::smoothSkin(const std::vector<std::vector<Vec3>>& rings) {
    const auto sides = static_cast<std::uint32_t>(rings.front().size());
    const auto first = static_cast<std::uint32_t>(geometry_.vertices.size());
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        const auto& before = rings[ring ? ring - 1 : 0];
        const auto& after = rings[std::min(ring + 1, rings.size() - 1)];
        // A ring that is a single point has no direction of its own, and borrows its neighbour's.
        const auto& round = rings[ring][0] != rings[ring][1] ? rings[ring] : ring ? before : after;
        for (std::uint32_t side = 0; side < sides; ++side) {
            // The normal is the direction round the ring crossed with the direction from the ring
            // before to the one after. At the first and last ring the ring itself stands in for
            // the missing neighbour.
            const Vec3 tangent = round[(side + 1) % sides] - round[(side + sides - 1) % sides];
            addVertex(rings[ring][side], glm::cross(tangent, after[side] - before[side]), fraction(side, sides));
        }
    }
    // Stops before the last ring, which has no successor: three rings of four points make rows 0
    // and 4, since 8 + 4 is not below 12.
    for (std::uint32_t row = first; row + sides < geometry_.vertices.size(); row += sides) {
        for (std::uint32_t side = 0; side < sides; ++side) {
            const std::uint32_t next = (side + 1) % sides;
            addTriangle(row + side, row + next, row + sides + next);
            addTriangle(row + side, row + sides + next, row + sides + side);
        }
    }
}

}  // namespace vx
