#include "content/scenes/room_building.h"

#include "content/screens/online/building_hud.h"
#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/heat_panel.h"
#include "game/online/trackbuild/mp_nodes.h"

namespace vx {
namespace {

/// The builder holds the map's camera beyond the track, so it looks back at it.
constexpr float kMapPitch = 110;

}  // namespace

void equipRoomBuilder(MultiplayerTrackBuildingController& builder, MultiplayerController& room) {
    const BuildSite site = addBuildSite(Corridor::Room);
    room.boudaryParent = site.trackBounds;
    site.overviewCamera->object().setAngles({kMapPitch, 0, 0});

    Object& scripts = builder.object();
    scripts.name = builder.rules.objectName;
    addTrackTools(scripts);
    if (builder.rules.asksForHeat) scripts.add<HeatPanel>();
    if (!builder.rules.closesOnPlacing) scripts.add<MP_Nodes>();
    builder.LanePieceModel = lanePiece();
    builder.PitPieceModel = pitPiece();
    builder.SectorPieceModel = sectorPiece();
    builder.gridPieceModel = candidateCell();
    builder.zoomCamera = site.zoomCamera;
    builder.mainCamera = site.overviewCamera;
    kit::canvas("BuildingCanvas", {buildingHud(builder, room)}, -1);
}

}  // namespace vx
