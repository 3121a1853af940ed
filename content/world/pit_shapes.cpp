/*
 * Draws the pit piece's road, curbs, gantry, box buildings and barrier into a MeshBuilder. The
 * builder works like a brush: colour and slot hold until they are set again, so the order of calls
 * decides what each shape looks like. Road, curbs and paint take their cells from pit_layout.h and
 * are drawn in the piece's frame; the buildings are drawn about their own origin and placed by the
 * objects that show them.
 */
#include "content/world/pit_shapes.h"

#include <algorithm>

#include "content/models/palette.h"
#include "content/world/pit_layout.h"
#include "content/world/props.h"
#include "content/world/road.h"

namespace vx {
namespace {

using namespace palette;

constexpr float kDrivingHeading = 270;
constexpr float kGantryReach = kRaceCellPitch;

// Within `draw`, the origin is the cell's centre and +z points along `heading`. The lift keeps the
// paint from flickering against the road. The brush's colour is the caller's to set beforehand.
void paintOn(MeshBuilder& mesh, Hex cell, float heading, const std::function<void()>& draw) {
    mesh.at(centerOf(cell) + kUp * kPaintLift, heading, draw);
}

// Points towards +z. Half of it is drawn and mirrored; the stroke is 0.11 deep at the tip and at
// the ends, which trail 0.16 behind.
void drawChevron(MeshBuilder& mesh, float z) {
    mesh.bothSides([&] { mesh.polygon({{0, 0, z}, {0, 0, z + 0.11f}, {0.2f, 0, z - 0.05f}, {0.2f, 0, z - 0.16f}}); });
}

/// Three sides of a parking place, open at the back.
void drawBracket(MeshBuilder& mesh, float length) {
    mesh.patch({0, 0, 0.42f}, {0.58f, 0.045f});
    // The side lines run back from the front line: with a length of 0.34 they reach from 0.42 to
    // 0.08. Their outer edges, at 0.27 + 0.02, end flush with the front line's half width of 0.29.
    mesh.bothSides([&] { mesh.patch({0.27f, 0, 0.42f - length / 2}, {0.04f, length}); });
}

void drawChequers(MeshBuilder& mesh, int columns, int rows, float size) {
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Centres the pattern on the origin: eight columns lie from -3.5 to 3.5 squares.
            const Vec2 place = Vec2(column, row) - Vec2(columns - 1, rows - 1) / 2.f;
            mesh.color((column + row) % 2 ? kPaint : kInk).patch(Vec3(place.x, 0, place.y) * size, Vec2(size));
        }
    }
}

void drawPitLaneArrows(MeshBuilder& mesh) {
    struct Arrow {
        Hex cell;
        float heading;
        Color color;
    };
    // Each heading points to the next cell on the way: 210 from {7, -1} through {7, -2} to {7,
    // -3}, 270 along the lane, then 330 from {2, -3} through {1, -2} to the straight.
    for (const auto& [cell, heading, color] : {Arrow{kPitEntryCell, 210, kGo},
                                               {{7, -2}, 210, kGo},
                                               {{7, -3}, 270, kGo},
                                               {{2, -3}, 330, kPaint},
                                               {{1, -2}, 330, kPaint}}) {
        paintOn(mesh.color(color), cell, heading, [&] {
            // Together the two reach from -0.24 to 0.25, about the middle of the cell.
            drawChevron(mesh, -0.08f);
            drawChevron(mesh, 0.14f);
        });
    }
    for (int q = 3; q <= 6; ++q) paintOn(mesh.color(kGold), {q, -3}, kDrivingHeading, [&] { drawChevron(mesh, 0); });
}

void drawBoxFloor(MeshBuilder& mesh) {
    const Vec3 lift = kUp * kPaintLift;
    // The ring is white in slot 0, so that the stall's material gives it the racer's colour. The
    // dashes go to slot 1, which stays selected afterwards: callers must choose their slot again.
    mesh.slot(0).color(kWhite);
    mesh.skin({regularPolygon(lift, kCellRadius * 0.94f, 6), regularPolygon(lift, kCellRadius * 0.8f, 6)},
              Shading::Flat);
    mesh.slot(1).color(kPaint).at(lift, 90, [&] {
        mesh.bothSides([&] {
            for (const float z : {-0.24f, 0.24f}) mesh.patch({0.26f, 0, z}, {0.12f, 0.03f});
        });
    });
}

}  // namespace

void drawPitRoad(MeshBuilder& mesh) {
    for (const Hex cell : pitPieceCells()) {
        // Both tests are needed: {-2, -1} has a negative r as well, but belongs to the straight
        // and stays tarmac. The boxes count as pit lane.
        const bool inPitLane = cell.r < 0 && cell.q >= 0;
        drawCell(mesh, cell, inPitLane ? kPitLane : kTarmac);
    }
    for (const Hex cell : kGridCells)
        paintOn(mesh.color(kPaint), cell, kDrivingHeading, [&] { drawBracket(mesh, 0.34f); });
    drawPitLaneArrows(mesh);
    paintOn(mesh, kGateCell, kFinishHeading, [&] { drawChequers(mesh, 8, 4, kRaceCellPitch / 8); });
}

void drawPitCurbs(MeshBuilder& mesh) {
    // With the cells of the neighbouring pieces that every track has.
    std::vector<Hex> road = pitPieceCells();
    for (const Hex step : kHexSteps) road.push_back(kFirstLaneCell + step);
    const auto draw = [&](Hex curb) {
        SideSet sides = 0;
        // Bit `side` is set where the cell across that side is road. Comparing the count with zero
        // keeps it a single bit even if a cell is listed twice.
        for (int side = 0; side < 6; ++side) sides |= (std::ranges::count(road, curb + kHexSteps[side]) > 0) << side;
        const bool behindBoxes = curb.r == -5;
        // Row -5 borders the garages' row -4. Without sides it is a flat concrete slab with no
        // ridge.
        drawCurb(mesh, curb, behindBoxes ? 0 : sides, Verge::Concrete);
    };
    std::ranges::for_each(kPitCurbs, draw);
    std::ranges::for_each(kGatePosts, draw);
}

// Lamps are 0.24 apart with lamp 2 in the middle, so 0 is at -0.48 and 4 at 0.48. The integer
// halving centres the row only for an odd number of lamps.
Vec3 startLampPlace(int lamp) { return {0.24f * static_cast<float>(lamp - kStartLights / 2), 1.7f, -0.1f}; }

// A little wider and deeper than the dark lens in drawGantry, so that it hides the lens when lit.
void drawStartLamp(MeshBuilder& mesh) { mesh.ellipsoid(kZero, {0.082f, 0.082f, 0.03f}, 10); }

void drawGantry(MeshBuilder& mesh) {
    mesh.bothSides([&] {
        mesh.color(kAccent).bevelledBox({kGantryReach, 0.16f, 0}, {0.26f, 0.32f, 0.3f}, 0.04f);
        mesh.color(kPaint).box({kGantryReach, 1.1f, 0}, {0.12f, 1.6f, 0.14f});
        mesh.color(kAccent).box({kGantryReach, 2.15f, 0}, {0.14f, 0.6f, 0.16f});
    });
    constexpr Vec3 kBeam{0, 1.885f, 0};
    mesh.color(kPanel).box(kBeam, {2 * kGantryReach, 0.15f, 0.12f});
    for (const float yaw : {0.f, 180.f}) {
        // drawChequers lies flat, so it is tilted upright, 0.004 in front of the beam's face, once
        // for each side. Two rows of 0.071 make 0.142, which fits the beam's height of 0.15.
        mesh.at(kBeam, yaw,
                [&] { mesh.within({{0, 0, -0.064f}, euler(-90, 0, 0)}, [&] { drawChequers(mesh, 28, 2, 0.071f); }); });
    }
    mesh.color(kInk).box({0, 1.7f, -0.03f}, {1.26f, 0.22f, 0.12f});
    for (int lamp = 0; lamp < kStartLights; ++lamp) {
        mesh.color(Color::hex(0x4A2228)).ellipsoid(startLampPlace(lamp), {0.075f, 0.075f, 0.015f}, 8);
    }
}

void drawGarage(MeshBuilder& mesh) {
    constexpr float kWidth = kRaceCellPitch;
    drawBoxFloor(mesh);
    mesh.slot(0).color(kWhite).box({0, 0.66f, 0.66f}, {kWidth - 0.04f, 0.2f, 0.05f});
    mesh.box({0, 0.3f, 1.3f}, {kWidth - 0.1f, 0.1f, 0.02f});
    mesh.box({-0.28f, 0.1f, 1.18f}, {0.3f, 0.2f, 0.14f});
    mesh.patch({0, 0.785f, 0.82f}, {kWidth - 0.2f, 0.16f});

    // The panel's front is at z = 0.63 and kGarageNamePlace at 0.625, just before it. Move them
    // together, or the name sinks into the sign.
    mesh.slot(1).color(kInk).box({0, 0.66f, 0.64f}, {kWidth - 0.24f, 0.14f, 0.02f});
    mesh.color(kPaint).box({0, 0.755f, 1.03f}, {kWidth, 0.05f, 0.74f});
    mesh.box({0, 0.365f, 1.35f}, {kWidth, 0.73f, 0.06f});
    mesh.bothSides([&] { mesh.color(kConcrete).box({kWidth / 2 - 0.025f, 0.365f, 1}, {0.05f, 0.73f, 0.66f}); });
    mesh.color(kConcrete).patch({0, 0.002f, 1}, {kWidth, 0.7f});
    mesh.color(kGlass).box({0.05f, 0.45f, 1.3f}, {0.34f, 0.14f, 0.02f});
    for (const Vec3 feet : {Vec3(-0.3f, 0, 0.72f), Vec3(0.16f, 0, 0.8f)})
        drawMechanic(mesh.slot(0).color(kWhite), feet, 1);
    drawTyreStack(mesh, {0.36f, 0, 0.85f}, 0.072f, 3, kRubber);
    drawTyreStack(mesh, {0.33f, 0, 1.1f}, 0.072f, 4, kRubber);
}

void drawPitStand(MeshBuilder& mesh) {
    drawBoxFloor(mesh);
    mesh.slot(0).color(kWhite).bevelledBox({0, 0.075f, 0.83f}, {0.68f, 0.15f, 0.08f}, 0.012f);
    // Its front is at z = 0.785, just behind kPitStandNamePlace at 0.78.
    mesh.slot(1).color(kInk).box({0, 0.075f, 0.79f}, {0.58f, 0.11f, 0.01f});
    for (const float x : {-0.12f, 0.1f}) drawMechanic(mesh.slot(0).color(kWhite), {x, 0, 0.95f}, 1);
}

void drawBarrier(MeshBuilder& mesh) {
    constexpr int kBlocks = 6;
    for (int i = 0; i < kBlocks; ++i) {
        // Centres the six blocks: they lie from -0.35 to 0.35 and end at 0.42 either way, inside
        // the feet.
        const float x = (static_cast<float>(i) - (kBlocks - 1) / 2.f) * 0.14f;
        mesh.color(i % 2 ? kInk : kGold).box({x, 0.17f, 0}, {0.14f, 0.09f, 0.03f});
    }
    mesh.bothSides([&] { mesh.color(kAccent).bevelledBox({0.44f, 0.12f, 0}, {0.07f, 0.24f, 0.1f}, 0.015f); });
}

}  // namespace vx
