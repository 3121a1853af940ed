/*
 * Lays out where track pieces may be placed. Each corridor line is filled in cell by cell;
 * `groundOf` takes the cells near it and `fenceOf` the ring just outside, which gets both
 * colliders and tyre stacks. `addBuildAreas` creates the corridors inactive, and a `Fence` does
 * this work when its corridor is first shown. `addOuterGrid` is separate and makes a wide ring of
 * tiles.
 */
#include <algorithm>
#include <set>

#include "content/models/palette.h"
#include "content/world/pit_layout.h"
#include "content/world/props.h"
#include "content/world/road.h"
#include "content/world/scenery.h"
#include "content/world/site_plan.h"
#include "content/world/track_plans.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

constexpr Color kEarth = Color::hex(0xA98F68);
constexpr Color kEarthSeam = Color::hex(0x957B57);

// The distance in hex steps is the largest difference along the three axes, the third being q + r.
// From (0, 0) to (2, -1) they are 2, 1 and 1, so 2 steps.
int stepsBetween(Hex a, Hex b) {
    return std::max({std::abs(a.q - b.q), std::abs(a.r - b.r), std::abs(a.q + a.r - b.q - b.r)});
}

std::vector<Hex> ringAround(Hex center, int distance) {
    std::vector<Hex> ring;
    // Starts at one corner of the ring and walks its six sides, `distance` steps each, which
    // relies on `kHexSteps` going round in order. Distance 1 gives 6 cells; distance 0 gives none.
    Hex cell = center + Hex{kHexSteps[4].q * distance, kHexSteps[4].r * distance};
    for (const Hex step : kHexSteps) {
        for (int i = 0; i < distance; ++i) ring.push_back(cell = cell + step);
    }
    return ring;
}

// `corners` must not be empty. Consecutive corners are joined by always taking the step that
// leaves the least distance, and a corner equal to the last cell adds nothing.
std::vector<Hex> cellsAlong(const std::vector<Hex>& corners) {
    std::vector<Hex> cells{corners.front()};
    for (const Hex corner : corners) {
        while (cells.back() != corner) {
            const auto remaining = [&](Hex step) { return stepsBetween(cells.back() + step, corner); };
            cells.push_back(cells.back() + std::ranges::min(kHexSteps, {}, remaining));
        }
    }
    return cells;
}

/// The cells at exactly `distance` from the line. Those on and beside the pit piece, which guards itself, are left out.
std::vector<Hex> fenceOf(const std::vector<Hex>& corners, int distance) {
    const std::vector<Hex> line = cellsAlong(corners);
    // Rings of neighbouring cells overlap, and the set drops the duplicates.
    std::set<Hex> fence;
    for (const Hex center : line) {
        for (const Hex cell : ringAround(center, distance)) fence.insert(cell);
    }
    const std::vector<Hex> pit = pitPieceCells();
    std::erase_if(fence, [&](Hex cell) {
        const auto stepsAway = [cell](Hex other) { return stepsBetween(cell, other); };
        // A ring around one cell of the line crosses the corridor near its other cells. The second
        // test removes those, so only the outer edge remains.
        return stepsAway(std::ranges::min(pit, {}, stepsAway)) <= 1 ||
               stepsAway(std::ranges::min(line, {}, stepsAway)) < distance;
    });
    return {fence.begin(), fence.end()};
}

/// The cells nearer to the line than `distance`, and those on and beside the pit piece.
std::vector<Hex> groundOf(const std::vector<Hex>& corners, int distance) {
    std::set<Hex> ground;
    for (const Hex center : cellsAlong(corners)) {
        ground.insert(center);
        for (int ring = 1; ring < distance; ++ring) {
            for (const Hex cell : ringAround(center, ring)) ground.insert(cell);
        }
    }
    for (const Hex cell : pitPieceCells()) {
        // Adding the neighbours is enough to cover the pit piece itself as well, since its cells
        // adjoin one another.
        for (const Hex step : kHexSteps) ground.insert(cell + step);
    }
    return {ground.begin(), ground.end()};
}

/// In race units from the pit piece, a little below the road.
Vec3 spotOf(Hex cell) { return offsetOf(cell, kSnapRowStep) * kRaceScale - kUp * 0.012f; }

void drawGround(MeshBuilder& mesh, const std::vector<Hex>& cells) {
    for (const Hex cell : cells) {
        // The remainder is shifted to stay positive: a difference of -1 gives shade 2. With three
        // shades, adjoining cells differ.
        const auto shade = static_cast<float>(((cell.q - cell.r) % 3 + 3) % 3);
        // The seam is a larger hexagon slightly below, which shows as a dark line around the
        // smaller one on top.
        mesh.color(kEarthSeam).polygon(regularPolygon(spotOf(cell) - kUp * 0.004f, kCellRadius * 1.03f, 6));
        mesh.color(kEarth.mixed(kWhite, 0.025f * shade)).polygon(regularPolygon(spotOf(cell), kCellRadius * 0.95f, 6));
    }
}

/// Chevrons that show the way round.
void drawWay(MeshBuilder& mesh, const std::vector<Hex>& line) {
    mesh.color(kEarth.mixed(kWhite, 0.45f));
    // Every third cell, leaving out three at each end: a line of 12 cells gets chevrons at 3 and
    // 6. Adding to `i` rather than subtracting from the size avoids wrapping below zero on a short
    // line.
    for (std::size_t i = 3; i + 3 < line.size(); i += 3) {
        mesh.at(spotOf(line[i]) + kUp * 0.004f, headingOf(spotOf(line[i + 1]) - spotOf(line[i])),
                [&] { drawArrowhead(mesh, 0.28f); });
    }
}

void drawBarriers(MeshBuilder& mesh, const std::vector<Hex>& cells) {
    for (const Hex cell : cells) {
        const Color color = (cell.q - cell.r) % 2 == 0 ? palette::kCurbRed : palette::kPaint;
        for (const float heading : {0.f, 120.f, 240.f}) {
            drawTyreStack(mesh, spotOf(cell) + headingVector(heading) * 0.21f, 0.17f, 2, color);
        }
    }
}

/// Bare earth where pieces may lie, tyre stacks where they may not, and the land around.
void landscape(Object& corridor, const std::vector<Hex>& corners, int distance, const std::vector<Hex>& fence) {
    // The land is drawn in race units, and this scale turns them back into those of the build
    // area. Its origin is the pit, which is why the circuit's pit pose below is left at the
    // default.
    Object& land = corridor.addChild("land").setLocalPosition(kPitPosition).setLocalScale(1 / kRaceScale);
    const std::vector<Hex> ground = groundOf(corners, distance);
    // Captures copies, as the mesh is drawn after this function has returned.
    const MeshRef earth = lazyMesh([=](MeshBuilder& mesh) {
        drawGround(mesh, ground);
        drawWay(mesh, cellsAlong(corners));
    });
    show(land, earth, {mattMaterial()}, Shadow::None);
    show(land.addChild("barriers"), lazyMesh([fence](MeshBuilder& mesh) { drawBarriers(mesh, fence); }),
         {mattMaterial()});
    Circuit circuit{.pit = Pose{}};
    for (const Hex cell : ground) circuit.cells.push_back(spotOf(cell));
    addProps(land, std::move(circuit));
}

/// Puts up its fence when it is first shown: nine of the ten never are.
class Fence final : public Component {
public:
    Fence(std::vector<Hex> corners, int distance) : corners_(std::move(corners)), distance_(distance) {}

private:
    void onCreate() override {
        const std::vector<Hex> cells = fenceOf(corners_, distance_);
        // One tiny collider in the middle of each blocked cell. The same cells go to `landscape`,
        // so the stacks stand exactly where pieces are refused.
        for (const Hex cell : cells) {
            object()
                .addChild("blockedCell", "blockedCell")
                .setLocalPosition(piecePosition(cell))
                .add<Collider>(Sphere{0.01f});
        }
        landscape(object(), corners_, distance_, cells);
    }

    std::vector<Hex> corners_;
    int distance_;
};

}  // namespace

Object& addBuildAreas(Corridor corridor) {
    Object& areas = createObject("trackBounds");
    for (std::vector<Hex>& corners : corridorLines()) {
        // Deactivated before the fence is added, so that its `onCreate` waits until the corridor
        // is shown. A distance of 5 leaves four free cells on either side of the line, and 4
        // leaves three.
        areas.addChild("corridor").setActive(false).add<Fence>(std::move(corners), corridor == Corridor::Room ? 5 : 4);
    }
    return areas;
}

Object& addOuterGrid() {
    Object& grid = createObject("OuterGrid");
    // Six sides of 27 steps make 162 tiles.
    const std::vector<Hex> ring = ringAround({-6, 11}, 27);
    for (const Hex cell : ring) grid.addChild("outerTile").setLocalPosition(piecePosition(cell)).addChild("tile");
    return grid;
}

}  // namespace vx
