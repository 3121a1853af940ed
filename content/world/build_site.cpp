/*
 * Sets up the scene that track is built in, and hands back references to the parts that other code
 * needs. addBuildSite lays out the named objects, the land and two cameras; addTrackTools then
 * equips a script object with the prefabs for laying pieces and boundaries, without laying any
 * itself.
 */
#include "content/world/build_site.h"

#include "content/world/build_markers.h"
#include "content/world/pieces.h"
#include "content/world/scenery.h"
#include "content/world/sky.h"
#include "game/track/builder_view.h"
#include "game/track/create_boundary.h"

namespace vx {
namespace {

constexpr Hex kAreaCenter{-6, 11};
/// The middle of the ten corridors, taken together.
constexpr Vec3 kOverviewCenter{0.335f, 0, 0.14f};
constexpr float kCameraHeight = 0.5f;

// The camera hangs 0.5 above `over` and sees 1 deep, so anything more than 0.5 below `over` is cut
// off.
Camera& addTopCamera(Object& eye, Vec3 over, float size) {
    Camera& camera = eye.setPosition(over + kUp * kCameraHeight).setAngles({90, 0, 0}).add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.farPlane = 1;
    camera.background = Camera::Background::Color;
    return camera;
}

}  // namespace

BuildSite addBuildSite(Corridor corridor) {
    BuildSite site;
    site.track = createObject("Track").setPosition(corridor == Corridor::Room ? kRoomTrackOrigin : kTrackOrigin);
    site.trackBounds = addBuildAreas(corridor);
    site.nodePosition = createObject("nodePosition").setPosition(piecePosition(kAreaCenter));
    addOuterGrid();
    createObject("blockedArea");
    addCurbPreview();
    createObject("Sky").add<Environment>(sunnyDay());
    // Sunk a little, so that the grass does not flicker through surfaces at piece height.
    addGrass().setPosition(piecePosition(kAreaCenter) - kUp * 0.0004f).setLocalScale(1 / kRaceScale);
    site.zoomCamera = addTopCamera(createObject("ZoomCamera", kMainCameraTag), piecePosition({-1, 0}), normalZoomLevel);
    site.overviewCamera = addTopCamera(createObject("OverviewCamera"), kOverviewCenter, 0.25f);
    site.overviewCamera->narrowestAspect = 1.4f;
    site.overviewCamera->showsShadows = false;
    site.overviewCamera->depth = 1;
    // The values are two corners. On a 16:9 screen the picture's aspect is 0.2 * 16 / (0.3 * 9),
    // about 1.19, which is below narrowestAspect.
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

}  // namespace vx
