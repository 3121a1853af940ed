/*
 * Equips a room's track builder with its board, cameras, piece models and canvas. `addRoomBuilder`
 * makes the component first, because the builder's own `rules` decide the object's name and which
 * helpers it gets.
 */
#include "content/scenes/room_building.h"

#include "content/screens/online/room_building_hud.h"
#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/heat_panel.h"
#include "game/online/trackbuild/mp_nodes.h"

namespace vx {
namespace {

/// The builder holds the map's camera beyond the track, so it has to look back at it.
void tiltBack(Object& eye) {
    // Tilted by 20 degrees, the line of sight meets the ground 0.364 times the height away. From a
    // height of 30 the camera moves 10.9 forward and looks back, so the middle of its view stays
    // on the same spot.
    constexpr float kTilt = 20;
    const float beyond = eye.position().y * std::tan(glm::radians(kTilt));
    eye.setPosition(eye.position() + kForward * beyond).setAngles({90 + kTilt, 0, 0});
}

}  // namespace

void equipRoomBuilder(MultiplayerTrackBuildingController& builder, MultiplayerController& room) {
    const BuildSite site = addBuildSite(Corridor::Room);
    room.boudaryParent = site.trackBounds;
    tiltBack(site.overviewCamera->object());

    Object& scripts = builder.object();
    scripts.name = builder.rules.objectName;
    addTrackTools(scripts);
    // The helpers depend on the mode: one is added only if the rules ask for a heat, the other
    // only if placing a piece does not close.
    if (builder.rules.asksForHeat) scripts.add<HeatPanel>();
    if (!builder.rules.closesOnPlacing) scripts.add<MP_Nodes>();
    builder.LanePieceModel = lanePiece();
    builder.PitPieceModel = pitPiece();
    builder.SectorPieceModel = sectorPiece();
    builder.gridPieceModel = pinnedCandidateCell();
    builder.zoomCamera = site.zoomCamera;
    builder.mainCamera = site.overviewCamera;
    kit::canvas("BuildingCanvas", {roomBuildingHud(builder, room)}, -1);
}

}  // namespace vx
