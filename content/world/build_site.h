// What every building scene stands on.
//
//     const BuildSite site = addBuildSite(Corridor::Room);
//     Object& scripts = createObject("Scripts");
//     addTrackTools(scripts);
//     builder.gridPieceModel = candidateCell();
#pragma once

#include "content/world/build_markers.h"
#include "content/world/tracks.h"
#include "engine/render/camera.h"
#include "game/track/track_manager.h"

namespace vx {

struct BuildSite {
    /// Empty.
    Ref<Object> track;
    /// Its ten children are hidden: showing one fences and landscapes that corridor.
    Ref<Object> trackBounds;
    /// The middle of the build area.
    Ref<Object> nodePosition;
    /// Fills the screen and is tagged "MainCamera", so pieces are dragged under it. Both cameras look straight down.
    Ref<Camera> zoomCamera;
    /// Shows the whole corridor, in the `overviewMap` of the screen.
    Ref<Camera> overviewCamera;
};

/// "Track", "trackBounds", "OuterGrid", "blockedArea", the land and the two cameras.
BuildSite addBuildSite(Corridor corridor);
/// Gives `scripts` a `TrackManager` and a `CreateBoundary`, with their prefabs.
TrackManager& addTrackTools(Object& scripts);

}  // namespace vx
