#include "content/world/build_site.h"

#include "content/models/palette.h"
#include "content/world/pieces.h"
#include "content/world/road.h"
#include "content/world/scenery.h"
#include "game/track/builder_view.h"
#include "game/track/create_boundary.h"
#include "game/track/layers.h"

namespace vx {
namespace {

constexpr Hex kAreaCenter{-6, 11};
constexpr float kCameraHeight = 0.5f;

Camera& addTopCamera(Object& eye, Vec3 over, float size) {
    Camera& camera = eye.setPosition(over + kUp * kCameraHeight).setAngles({90, 0, 0}).add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.farPlane = 1;
    camera.background = Camera::Background::Color;
    return camera;
}

void buildCandidateCell(Object& cell) {
    const MeshRef lamp = pieceMesh("candidate", [](MeshBuilder& mesh) {
        mesh.color(palette::kSkyBlue).polygon(regularPolygon(kUp * 0.1f, kCellRadius * 0.85f, 6));
    });
    show(cell.addChild("lamp"), lamp, {glowingMaterial()}, Shadow::None);
    cell.add<Collider>(Box{{0.006f, 0.2f, 0.006f}}, kCandidateLayer);
}

}  // namespace

BuildSite addBuildSite(Corridor corridor) {
    BuildSite site;
    site.track = createObject("Track").setPosition(corridor == Corridor::Room ? kRoomTrackOrigin : kTrackOrigin);
    site.trackBounds = addBuildAreas(corridor);
    site.nodePosition = createObject("nodePosition").setPosition(piecePosition(kAreaCenter));
    addOuterGrid();
    createObject("blockedArea");
    addGrass().setPosition(piecePosition(kAreaCenter) - kUp * 0.0004f).setLocalScale(1 / kRaceScale);
    site.zoomCamera = addTopCamera(createObject("ZoomCamera", kMainCameraTag), piecePosition({-1, 0}), normalZoomLevel);
    site.overviewCamera = addTopCamera(createObject("OverviewCamera"), piecePosition(kAreaCenter), 0.3f);
    site.overviewCamera->depth = 1;
    site.overviewCamera->viewport = {{0.78f, 0.03f}, {0.98f, 0.33f}};
    return site;
}

TrackManager& addTrackTools(Object& scripts) {
    scripts.add<CreateBoundary>(boundaryTile());
    TrackManager& manager = scripts.add<TrackManager>();
    manager.pitObject = pitPiece();
    manager.laneObject = lanePiece();
    manager.sectorObject = sectorPiece();
    return manager;
}

Prefab candidateCell() { return {"gridPiece", buildCandidateCell}; }

}  // namespace vx
