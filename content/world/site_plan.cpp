/*
 * Places props greedily around the circuit: a candidate pose is tested against the road and
 * against the circles claimed so far, and only an accepted one adds its own claims and a Prop.
 * Fixed stands around the pit come first, then rows along the track, the pond and the scattered
 * plants, so earlier calls get first pick of the ground. One generator with a fixed seed serves
 * all random choices, which keeps the plan repeatable but makes it depend on the order of the
 * calls.
 */
#include "content/world/site_plan.h"

#include <algorithm>
#include <cmath>

#include "content/world/props.h"

namespace vx {
namespace {

using DrawProp = decltype(Prop::draw);

class Planner {
public:
    explicit Planner(const Circuit& circuit) : circuit_(circuit) {}

    // Callable on a temporary only, because it moves `props_` out and leaves the planner spent.
    std::vector<Prop> plan() && {
        if (circuit_.pit) surroundPit(*circuit_.pit);
        lineTrack(drawGrandstand, kGrandstandSize, 4, 2.9f, Side::Outside);
        lineTrack(drawHoardings, kHoardingsSize, 14, kPropClearance + 0.1f, Side::Either);
        lineTrack(drawTyreWall, kTyreWallSize, 9, kPropClearance, Side::Either);
        lineTrack(drawFlags, kFlagsSize, 7, 2.6f, Side::Outside);
        lineTrack(drawTents, kTentsSize, 3, 4, Side::Outside);
        // A single try with no fallback: if a road cell or prop is too near, the site has no pond.
        tryAt(drawPond, kPondSize, {circuit_.center() - kForward}, 2.4f);
        scatter(drawBush, 30, 0.3f, 2.2f, 5);
        scatter(drawTree, 44, 0.6f, 4.2f, 9);
        scatter(drawFarTree, 150, 0.9f, 11, 28);
        return std::move(props_);
    }

private:
    enum class Side { Outside, Either };

    // A circle on the ground; `center.y` holds the world's z.
    struct Claim {
        Vec2 center;
        float radius;
    };

    // Measured on the ground to the nearest cell's centre, not to its edge. Comparing squares
    // leaves one root to take at the end.
    float distanceToRoad(Vec3 point) const {
        float nearest = kLargestFloat;
        for (const Vec3& cell : circuit_.cells) {
            const float x = cell.x - point.x;
            const float z = cell.z - point.z;
            nearest = std::min(nearest, x * x + z * z);
        }
        return std::sqrt(nearest);
    }

    bool isClaimed(Vec3 point, float radius) const {
        return std::ranges::any_of(claims_, [&](const Claim& claim) {
            const float x = claim.center.x - point.x;
            const float z = claim.center.y - point.z;
            return x * x + z * z < (claim.radius + radius) * (claim.radius + radius);
        });
    }

    /// Places the prop if all of its footprint is free and at least `clearance` from the road.
    bool tryAt(DrawProp draw, Vec2 size, Pose pose, float clearance) {
        // `size` is half the width and the whole depth, which runs from the pose along its +z. A
        // size of (1, 1) gives steps of ceil(2.5) by ceil(1.25), so 4 by 3 points are tested, no
        // more than 0.8 apart.
        constexpr float kSpacing = 0.8f;
        pose.position.y = 0;
        const Vec2 steps = glm::ceil(Vec2(2 * size.x, size.y) / kSpacing);
        std::vector<Vec3> footprint;
        for (float across = 0; across <= steps.x; ++across) {
            for (float back = 0; back <= steps.y; ++back) {
                const Vec3 point = pose.toWorld({size.x * (2 * across / steps.x - 1), 0, size.y * back / steps.y});
                if (distanceToRoad(point) < clearance || isClaimed(point, 0.1f)) return false;
                // Claims wait until the whole footprint has passed, so a refused pose leaves no
                // trace.
                footprint.push_back(point);
            }
        }
        // Nothing is put up right in front of a building.
        for (const Vec3 point : footprint) claims_.push_back({{point.x, point.z}, size.y > 1 ? 1.1f : 0.5f});
        props_.push_back({draw, pose});
        return true;
    }

    void surroundPit(const Pose& pit) {
        const auto place = [&](DrawProp draw, Vec2 size, Vec3 position, float yaw) {
            tryAt(draw, size, {pit.toWorld(position), pit.rotation * euler(0, yaw, 0)}, kPropClearance);
        };
        // Positions are in the pit's frame, and depth runs along each prop's own +z: the paddock's
        // yaw of 180 makes it extend away from the pit. What doesn't fit is left out.
        place(drawGrandstand, kGrandstandSize, {2.6f, 0, 3.1f}, 0);
        place(drawPaddock, kPaddockSize, {3.8f, 0, -5.7f}, 180);
        place(drawTower, kTowerSize, {-1.3f, 0, -4.2f}, 200);
    }

    /// Sets the prop beside a cell, facing it, as close as it fits.
    bool tryBeside(Vec3 cell, DrawProp draw, Vec2 size, float clearance, Side side) {
        const float outwards = headingOf(cell - circuit_.center());
        // All turns are tried at one distance before the next, so standing close wins over facing
        // straight outwards.
        for (float distance = clearance; distance < clearance + 2.6f; distance += 0.4f) {
            for (const float turn : {0.f, 20.f, -20.f, 45.f, -45.f, 180.f, 155.f, 205.f}) {
                // This relies on the inward turns coming last in the list.
                if (side == Side::Outside && turn > 90) break;
                const float yaw = outwards + turn;
                if (tryAt(draw, size, {cell + headingVector(yaw) * distance, euler(0, yaw, 0)}, clearance)) return true;
            }
        }
        return false;
    }

    void lineTrack(DrawProp draw, Vec2 size, int count, float clearance, Side side) {
        const int stride = static_cast<int>(circuit_.cells.size()) / count;
        for (int i = 0; i < count; ++i) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                // Each prop draws from its own stretch of cells, minus the first third, which
                // keeps neighbours apart. With 100 cells and a count of 14 the stride is 7, and
                // prop 2 picks from cells 16 to 20.
                const Vec3 cell = circuit_.cells[i * stride + random_.range(stride / 3, stride)];
                if (tryBeside(cell, draw, size, clearance, side)) break;
            }
        }
    }

    /// Plants between `nearest` and `farthest` from the road, in small groups that grow taller with the distance.
    void scatter(DrawProp draw, int count, float radius, float nearest, float farthest) {
        const auto anyHeading = [&] { return headingVector(random_.range(0.f, 360.f)); };
        Vec3 point = kZero;
        // The cap on attempts ends the loop on crowded ground, with fewer plants than `count`.
        for (int attempt = 0, planted = 0; planted < count && attempt < 12 * count; ++attempt) {
            const Vec3 cell = circuit_.cells[random_.range(0, static_cast<int>(circuit_.cells.size()))];
            // Every fourth attempt starts a group near a random cell; the others step on from the
            // last point, even a refused one. A step of 2.2 radii just clears the 2 that two
            // claims need.
            point = attempt % 4 ? point + anyHeading() * radius * 2.2f
                                : cell + anyHeading() * random_.range(nearest, farthest);
            point.y = 0;
            const float distance = distanceToRoad(point);
            if (distance < nearest || isClaimed(point, radius)) continue;
            const float scale = random_.range(0.7f, 1.1f) + distance * 0.045f;
            claims_.push_back({{point.x, point.z}, radius});
            // Only `drawTree` plants cast shadows.
            props_.push_back({draw, {point, lookRotation(anyHeading()), Vec3(scale)}, draw == drawTree});
            ++planted;
        }
    }

    const Circuit& circuit_;
    Random random_{59};
    std::vector<Claim> claims_;
    std::vector<Prop> props_;
};

}  // namespace

// The middle of the bounding box, so bunched cells don't pull it to one side. There must be at
// least one cell.
Vec3 Circuit::center() const {
    Bounds bounds{cells.front(), cells.front()};
    for (const Vec3 cell : cells) bounds = bounds.joined({cell, cell});
    return bounds.center();
}

std::vector<Prop> planSite(const Circuit& circuit) { return Planner(circuit).plan(); }

}  // namespace vx
