// Builds geometry from simple solids. The builder is a brush: what is added takes its present colour, material slot,
// texture coordinates and pose.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace vx {

/// Flat and convex, running clockwise as seen from its front.
using Polygon = std::vector<Vec3>;

/// A cut through a body that runs along z.
struct Section {
    float z = 0;
    float halfWidth = 0;
    float bottom = 0;
    float top = 0;
    float x = 0;
};

enum class Shading { Flat, Smooth };

class MeshBuilder {
public:
    /// `around` runs from 0 to 1 round a ring, starting at +x in a loft; it is 0 on flat faces.
    using UvMap = std::function<Vec2(Vec3 position, float around)>;

    MeshBuilder& color(Color color);
    MeshBuilder& slot(int slot);
    MeshBuilder& uv(UvMap map);
    /// One point of the texture for everything: a texture used as a palette.
    MeshBuilder& uv(Vec2 point);

    /// Runs `draw` in a frame within the present one. A negative scale mirrors.
    void within(const Pose& frame, const std::function<void()>& draw);
    void at(Vec3 position, float yaw, const std::function<void()>& draw);
    /// Runs `draw` as it is and mirrored in x.
    void bothSides(const std::function<void()>& draw);

    void polygon(const Polygon& corners);
    /// With one colour a corner.
    void polygon(const Polygon& corners, std::span<const Color> colors);
    /// A level rectangle that faces up.
    void patch(Vec3 center, Vec2 size);
    /// An upright rectangle that faces -z and shows the texture from `uvMin` to `uvMax`.
    void picture(Vec3 center, Vec2 size, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});

    void box(Vec3 center, Vec3 size);
    /// A box whose upright and top edges are cut off. It has no underside.
    void bevelledBox(Vec3 center, Vec3 size, float bevel);
    /// `front` and a copy of it `depth` behind, joined.
    void prism(const Polygon& front, float depth);
    /// An open pipe along the points.
    void tube(const std::vector<Vec3>& points, float radius, int sides = 4);
    /// Turns (radius, height) points, bottom to top, about the y axis. A repeated point makes a crease.
    void lathe(const std::vector<Vec2>& profile, int sides, Shading shading = Shading::Smooth);
    void ellipsoid(Vec3 center, Vec3 radii, int sides, Shading shading = Shading::Smooth);
    /// An open body through rounded sections of rising z. `squareness` 0 is an ellipse and 1 a box.
    void loft(std::span<const Section> sections, int sides, float squareness);
    /// A surface through closed rings of equal length. It faces along cross(round the ring, to the next ring).
    void skin(const std::vector<std::vector<Vec3>>& rings, Shading shading);

    Geometry finish() { return std::move(geometry_); }

private:
    std::uint32_t addVertex(Vec3 position, Vec3 normal, float around = 0);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void smoothSkin(const std::vector<std::vector<Vec3>>& rings);

    Geometry geometry_;
    Color color_;
    std::size_t slot_ = 0;
    UvMap uv_;
    Mat4 frame_{1};
    glm::mat3 normalFrame_{1};
    bool mirrored_ = false;
};

/// The level outline of a regular polygon, facing up, with its first corner at the heading `firstCorner`.
Polygon regularPolygon(Vec3 center, float radius, int corners, float firstCorner = 0);

}  // namespace vx
