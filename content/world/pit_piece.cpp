/*
 * Builds the pit piece as a tree of objects: cells, boxes, curbs, lap triggers with the gantry,
 * guards and the block at the lane's end. Positions come from pit_layout.h and drawings from
 * pit_shapes.h, so colliders, signs and meshes agree on the same cells. Road and curbs are one
 * mesh each on the parent, while children carry the names, tags and colliders. The drawings are in
 * race units, so a length that has to match them is divided by kRaceScale here.
 */
#include <fmt/format.h>

#include "content/models/liveries.h"
#include "content/models/palette.h"
#include "content/world/pieces.h"
#include "content/world/pit_layout.h"
#include "content/world/pit_shapes.h"
#include "content/world/road.h"
#include "content/world/timing_board.h"
#include "engine/render/text_3d.h"
#include "game/track/layers.h"

namespace vx {
namespace {

/// Half a turn from the way in which cars pass.
constexpr float kCellYaw = 90;
// Indexed by box number, like kPitBoxes, so both need an entry per box: box 3 is orange and lies
// at {4, -2}.
constexpr std::array<std::string_view, 6> kBoxLiveries{"red", "Blue", "green", "orange", "Yellow", "purple"};

constexpr float built(float raceLength) { return raceLength / kRaceScale; }

// The child sits kCellLift above the cell's centre; whatever must stand on the ground below it has
// to take that lift back, as the barrier in addBlock does.
Object& addOn(Object& parent, Hex cell, std::string name, std::string tag = {}) {
    return parent.addChild(std::move(name), std::move(tag)).setLocalPosition(offsetOf(cell) + kUp * kCellLift);
}

void addCells(Object& cells) {
    for (const auto& [cell, name] : pitLaneAndStraight()) {
        Object& object = addCell(cells, cell, name).setLocalAngles({0, kCellYaw, 0});
        if (cell == kPitEntryCell) object.tag = "pit_r";
    }
    show(cells, pieceMesh("pit road", drawPitRoad), {mattMaterial()}, Shadow::None);
}

// `number` runs from 0 to 5 and the object's name keeps it, but the sign counts from one: "Pit_0"
// reads "BOX 1".
void addBox(Object& pits, int number) {
    const bool onLeft = number % 2 == 0;
    const float facing = onLeft ? 180 : 0;
    Object& box = pits.addChild(fmt::format("Pit_{}", number)).setLocalPosition(offsetOf(kPitBoxes[number]));
    Object& stall = box.addChild("stall").setLocalAngles({0, facing, 0});
    show(stall, onLeft ? pieceMesh("garage", drawGarage) : pieceMesh("pit stand", drawPitStand),
         {makeMaterial({.name = "stall", .color = liveryColor(kBoxLiveries[number])}), mattMaterial()});

    // The stall's own turn is taken out again, so that every box's cell ends at kCellYaw in the
    // piece: 180 + (90 - 180) = 90 on the left, 0 + 90 on the right.
    Object& cell = addCell(stall, {}, "garage").setLocalAngles({0, kCellYaw - facing, 0});
    Object& sign = cell.addChild("pit", "pit").addChild("sign");
    // Turns back to the stall's yaw and scales to race units, so that the name places from
    // pit_shapes.h and the text size fit the building's mesh.
    sign.setLocalPose({kUp * -kCellLift, euler(0, facing - kCellYaw, 0), Vec3(built(1))});
    Object& label = sign.addChild("name").setLocalPosition(onLeft ? kGarageNamePlace : kPitStandNamePlace);
    auto& name = label.add<Text3D>(fmt::format("BOX {}", number + 1), 0.11f, palette::kPaint, Font::Title);
    name.fitInto = {onLeft ? 0.76f : 0.56f, 0.14f};
    name.rich = false;
}

void addCurbs(Object& curbs) {
    for (const Hex cell : kPitCurbs) {
        Object& curb = curbs.addChild("pit_collider", "boundry").setLocalPosition(offsetOf(cell) - kUp * 0.0016f);
        curb.add<Collider>(Box{Vec3(0.01f)}, kCurbLayer);
    }
    // Wider than a curb, to stop a crashing car short of the lap line.
    for (const Hex cell : kGatePosts) {
        addOn(curbs, cell, "pit_collider", "boundry").add<Collider>(Sphere{built(0.7f)}, kCurbLayer);
    }
    show(curbs, pieceMesh("pit curbs", drawPitCurbs), {curbMaterial()}, Shadow::None);
}

void addGantry(Object& parent) {
    Object& gantry = parent.addChild("gantry").setLocalPose({offsetOf(kGateCell), euler(0, kFinishHeading, 0)});
    show(gantry, pieceMesh("gantry", drawGantry), {mattMaterial()});
    addTimingBoard(gantry, "LAP").setLocalPosition(kGantryBoardPlace / kRaceScale);
    Object& lights = gantry.addChild("StartLights");
    for (int i = 0; i < kStartLights; ++i) {
        // Lamps start switched off. The gantry's mesh already shows a dark lens at each of these
        // places, which the lit lamp covers.
        Object& lamp = lights.addChild("lamp").setLocalPosition(startLampPlace(i) / kRaceScale).setActive(false);
        show(lamp, pieceMesh("start lamp", drawStartLamp), {glowingMaterial()}, Shadow::None);
    }
    // Reaches only what already hangs below the gantry, so it has to follow the board and the
    // lamps.
    markOverhead(gantry);
}

void addTriggers(Object& triggers) {
    addOn(triggers, kGateCell, "allowlap", "allowlap").add<Collider>(Sphere{built(0.15f)}, kPlayerTriggerLayer);
    addOn(triggers, kGateCell, "sectorTrigger").add<Collider>(Sphere{built(0.15f)}, kPlayerTriggerLayer);
    Object& line = addOn(triggers, kGateCell, "upgradelap", "upgradelap").setLocalAngles({0, kFinishHeading, 0});
    // At the finish heading a car meets the spheres first: they reach 0.15 from the cell's centre,
    // and the line is centred 0.33 beyond it.
    line.setLocalPosition(line.localPosition() + headingVector(kFinishHeading) * built(0.33f));
    line.add<Collider>(Box{Vec3(2.2f, 1, 0.16f) / kRaceScale}, kLapLineLayer);
    addGantry(triggers);
}

void addBlock(Object& piece) {
    Object& block = addOn(piece, kPitJoinCell, "Block_Pit");
    block.addChild("pit_collider", "boundry").add<Collider>(Sphere{built(0.6f)}, kCurbLayer);
    // 150 is the reverse of 330, the heading of the arrows that lead out of the pit lane.
    Object& barrier = block.addChild("barrier").setLocalPose({kUp * -kCellLift, euler(0, 150, 0)});
    show(barrier, pieceMesh("barrier", drawBarrier), {mattMaterial()});
}

void buildPitPiece(Object& piece) {
    addCells(piece.addChild("cells"));
    Object& pits = piece.addChild("pits");
    for (int number = 0; number < 6; ++number) addBox(pits, number);
    addCurbs(piece.addChild("curbs"));
    addTriggers(piece.addChild("triggers"));
    piece.addChild("firstLaneSpot").setLocalPosition(offsetOf(kFirstLaneCell));
    Object& guards = piece.addChild("guards");
    // Boxes count here too, unlike in addCells.
    for (const Hex cell : pitPieceCells())
        addOn(guards, cell, "blockedCell", "blockedCell").add<Collider>(Sphere{0.01f});
    piece.addChild("blockedArea");
    addBlock(piece);
    addHighlights(piece, "pit piece", pitPieceCells());
    piece.add<Collider>(Sphere{0.05f}, kPieceLayer);
}

}  // namespace

Prefab pitPiece() { return {"pitPiece", buildPitPiece}; }

}  // namespace vx
