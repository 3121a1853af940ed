/*
 * Builds the lane piece, the sector piece and the boundary tile as prefabs. Lane and sector pieces
 * share the same seven cells, road mesh, highlights and root collider; the sector piece adds an
 * arch, a timing board and a trigger. The cells carry colliders on kCellLayer, and a boundary tile
 * looks for these when it is created, to choose and turn its curb. So the road has to be in place
 * before the tiles beside it.
 */
#include "content/world/pieces.h"

#include <fmt/format.h>

#include "content/models/palette.h"
#include "content/world/road.h"
#include "content/world/timing_board.h"
#include "engine/scene/scene.h"
#include "game/track/layers.h"
#include "game/track/piece_geometry.h"

namespace vx {
namespace {

// Objects are placed at building scale, so race lengths are divided by kRaceScale here and below;
// the numbers inside the pieceMesh drawings are not.
constexpr float kCellColliderRadius = 0.4f / kRaceScale;
// The centre has to come first: buildLanePiece skips the first entry to get the six end spots.
constexpr std::array<Hex, 7> kLaneCells{{{0, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}}};
/// A sector piece's posts stand two cells to either side of its centre.
constexpr Hex kPostCell{2, 0};
constexpr float kSectorBoardHeight = 1.6f;

void addLaneCells(Object& cells) {
    for (const Hex cell : kLaneCells) addCell(cells, cell);
}

/// The road, the highlights and the collider, once the cells are laid.
void finishLanePiece(Object& piece, Object& cells) {
    // Lane and sector pieces both ask for this mesh by the same name, so it must look the same for
    // both.
    const MeshRef road = pieceMesh("lane piece", [](MeshBuilder& mesh) {
        for (const Hex cell : kLaneCells) drawCell(mesh, cell, palette::kTarmac);
    });
    show(cells.addChild("lane_piece_single"), road, {mattMaterial()}, Shadow::None);
    addHighlights(piece, "lane piece", {kLaneCells.begin(), kLaneCells.end()});
    piece.add<Collider>(Sphere{kLanePieceRadius}, kPieceLayer);
}

void buildLanePiece(Object& piece) {
    Object& cells = piece.addChild("cells");
    addLaneCells(cells);
    Object& endSpots = cells.addChild("endSpots");
    for (const Hex cell : std::span(kLaneCells).subspan(1)) endSpots.addChild("spot").setLocalPosition(offsetOf(cell));
    finishLanePiece(piece, cells);
}

void drawSectorArch(MeshBuilder& mesh) {
    constexpr float kShoulder = 1.85f;
    constexpr float kTop = 2.5f;
    const float reach = centerOf(kPostCell).x;
    mesh.bothSides([&] {
        mesh.color(palette::kConcrete).bevelledBox({reach, 0.06f, 0}, {0.34f, 0.12f, 0.34f}, 0.04f);
        mesh.color(palette::kPaint).box({reach, kShoulder / 2, 0}, {0.11f, kShoulder, 0.11f});
        mesh.color(palette::kSkyBlue)
            .prism({{reach - 0.08f, kShoulder, -0.07f},
                    {reach - 0.6f, kTop - 0.13f, -0.07f},
                    {reach - 0.5f, kTop, -0.07f},
                    {reach + 0.08f, kShoulder + 0.07f, -0.07f},
                    {reach + 0.08f, kShoulder, -0.07f}},
                   0.14f);
    });
    // The beam ends at reach - 0.525, between the upper corners of the two braces at reach - 0.6
    // and reach - 0.5.
    mesh.color(palette::kPaint).box({0, kTop - 0.065f, 0}, {2 * reach - 1.05f, 0.11f, 0.11f});
}

void addSectorBoard(Object& body) {
    Object& sign = body.addChild("bigbill", "bigbill").setLocalPosition(kUp * kSectorBoardHeight / kRaceScale);
    sign.add<Collider>(Sphere{0.3f / kRaceScale});
    addTimingBoard(sign, "SECTOR").setLocalPosition(kUp * 0.45f / kRaceScale);
    const MeshRef hanger = pieceMesh("board hanger", [](MeshBuilder& mesh) {
        // The sign hangs at 1.6, so the tube runs from 2.27 to 2.4. The arch's beam begins at
        // 2.38, and the tube's top is hidden in it.
        mesh.color(palette::kSteel).tube({{0, 0.67f, 0}, {0, 0.8f, 0}}, 0.025f, 6);
    });
    show(sign.addChild("hanger"), hanger, {mattMaterial()}, Shadow::None);
}

void buildSectorPiece(Object& piece) {
    Object& body = piece.addChild("body");
    Object& trigger = body.addChild("sectorTrigger").setLocalPosition(kUp * kCellLift);
    trigger.add<Collider>(Sphere{1.3f / kRaceScale}, kPlayerTriggerLayer);
    addSectorBoard(body);
    show(body.addChild("posts"), pieceMesh("sector arch", drawSectorArch), {mattMaterial()});
    markOverhead(body);
    Object& cells = body.addChild("cells");
    addLaneCells(cells);
    // The probes mark the cells under the arch's posts, which lie outside the seven road cells.
    // They have no collider, so they do not count as road.
    for (const float side : {1.f, -1.f}) cells.addChild("probe").setLocalPosition(offsetOf(kPostCell) * side);
    finishLanePiece(piece, cells);
}

/// Gives a boundary tile, once it is placed, the curb that follows the road beside it.
class FittedCurb final : public Component {
    // Looks for the road just once, so the tile must already be in its final place; road laid
    // later does not change its curb.
    void onCreate() override {
        // Turned to its lowest number, every set of sides is one of thirteen, so few meshes serve all tiles.
        const SideSet sides = roadSides();
        // Rotates the six bits to the right. Sides 1 and 2 give 6 (000110); one turn makes 3
        // (000011), the lowest value, so shape is 3 and the child is turned back by 60 degrees.
        const auto turned = [sides](int turns) { return (sides >> turns | sides << (6 - turns)) & 63; };
        int turns = 0;
        // The strict comparison keeps the smallest number of turns when a symmetric shape gives
        // the same value twice.
        for (int i = 1; i < 6; ++i) turns = turned(i) < turned(turns) ? i : turns;
        const SideSet shape = turned(turns);
        Object& tarmac = object().child("Tarmac").setLocalAngles({0, 60.f * static_cast<float>(turns), 0});
        tarmac.get<MeshRenderer>().mesh = pieceMesh(
            fmt::format("curb {}", shape), [shape](MeshBuilder& mesh) { drawCurb(mesh, {}, shape, Verge::Gravel); });
    }

    SideSet roadSides() const {
        const Pose& pose = object().pose();
        SideSet sides = 0;
        for (const Ref<Object>& cell : overlapSphere(pose.position, kCellPitch * pose.scale.x, kCellLayer)) {
            // In the tile's own frame each side owns 60 degrees: heading 90 gives 1.5, cut to bit
            // 1. The remainder brings 360 back to side 0, and two cells on one side still set a
            // single bit.
            sides |= 1u << static_cast<int>(headingOf(pose.toLocal(cell->position())) / 60) % 6;
        }
        return sides;
    }
};

void buildBoundaryTile(Object& tile) {
    // The tile is sunk by this much when it is placed.
    constexpr float kSink = 0.0016f;
    tile.tag = "boundry";
    // Raising the child by the same amount brings the curb back to its level. It starts without a
    // mesh, and FittedCurb finds it by the name "Tarmac" to supply one.
    show(tile.addChild("Tarmac").setLocalPosition(kUp * kSink), {}, {curbMaterial()}, Shadow::None);
    tile.add<FittedCurb>();
}

}  // namespace

Object& addCell(Object& parent, Hex cell, std::string name) {
    // The position is relative to the parent, so the cells move and scale with their piece.
    Object& object = parent.addChild(std::move(name), "wp").setLocalPosition(offsetOf(cell) + kUp * kCellLift);
    object.add<Collider>(Sphere{kCellColliderRadius}, kCellLayer);
    return object;
}

Prefab lanePiece() { return {"lane_piece", buildLanePiece}; }
Prefab sectorPiece() { return {"sectorPiece", buildSectorPiece}; }
Prefab boundaryTile() { return {"boundaryTile", buildBoundaryTile}; }

}  // namespace vx
