#include <algorithm>
#include <set>

#include "content/world/pit_layout.h"
#include "content/world/road.h"
#include "content/world/track_plans.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

int stepsBetween(Hex a, Hex b) {
    return std::max({std::abs(a.q - b.q), std::abs(a.r - b.r), std::abs(a.q + a.r - b.q - b.r)});
}

std::vector<Hex> ringAround(Hex center, int distance) {
    std::vector<Hex> ring;
    Hex cell = center + Hex{kHexSteps[4].q * distance, kHexSteps[4].r * distance};
    for (const Hex step : kHexSteps) {
        for (int i = 0; i < distance; ++i) ring.push_back(cell = cell + step);
    }
    return ring;
}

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
    std::set<Hex> fence;
    for (const Hex center : line) {
        for (const Hex cell : ringAround(center, distance)) fence.insert(cell);
    }
    const std::vector<Hex> pit = pitPieceCells();
    std::erase_if(fence, [&](Hex cell) {
        const auto stepsAway = [cell](Hex other) { return stepsBetween(cell, other); };
        return stepsAway(std::ranges::min(pit, {}, stepsAway)) <= 1 ||
               stepsAway(std::ranges::min(line, {}, stepsAway)) < distance;
    });
    return {fence.begin(), fence.end()};
}

void showMarkers(Object& owner, const std::vector<Hex>& cells) {
    const MeshRef markers = lazyMesh([cells](MeshBuilder& mesh) {
        for (const Hex cell : cells) {
            mesh.color(Color::hex(0x2B6B3C))
                .polygon(regularPolygon(piecePosition(cell) - kUp * 0.0002f, kCellPitch / 2, 6));
        }
    });
    show(owner, markers, {mattMaterial()}, Shadow::None);
}

/// Puts up its fence when it is first shown: nine of the ten never are.
class Fence final : public Component {
public:
    Fence(std::vector<Hex> corners, int distance) : corners_(std::move(corners)), distance_(distance) {}

private:
    void onCreate() override {
        const std::vector<Hex> cells = fenceOf(corners_, distance_);
        for (const Hex cell : cells) {
            object()
                .addChild("blockedCell", "blockedCell")
                .setLocalPosition(piecePosition(cell))
                .add<Collider>(Sphere{0.01f});
        }
        showMarkers(object(), cells);
    }

    std::vector<Hex> corners_;
    int distance_;
};

}  // namespace

Object& addBuildAreas(Corridor corridor) {
    Object& areas = createObject("trackBounds");
    for (std::vector<Hex>& corners : corridorLines()) {
        areas.addChild("corridor").setActive(false).add<Fence>(std::move(corners), corridor == Corridor::Room ? 5 : 4);
    }
    return areas;
}

Object& addOuterGrid() {
    Object& grid = createObject("OuterGrid");
    const std::vector<Hex> ring = ringAround({-6, 11}, 27);
    for (const Hex cell : ring) grid.addChild("outerTile").setLocalPosition(piecePosition(cell)).addChild("tile");
    showMarkers(grid.addChild("background"), ring);
    return grid;
}

}  // namespace vx
