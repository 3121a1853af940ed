// Collider layers, and what each moving thing reports contacts with. Whatever is left on the default layer, such as a
// dashboard button, is found by queries and pointer presses but touches nothing.
//
//     car.add<Collider>(Sphere{kCarRadius}, kPlayerLayer, kPlayerWatches);
#pragma once

#include "engine/physics/collider.h"

namespace vx {

inline constexpr LayerMask kCellLayer = 1 << 1;
/// Everything tagged "boundry".
inline constexpr LayerMask kCurbLayer = 1 << 2;
inline constexpr LayerMask kPlayerLayer = 1 << 3;
/// Bots and remote cars, all tagged "robo".
inline constexpr LayerMask kRivalLayer = 1 << 4;
/// The "upgradelap" box.
inline constexpr LayerMask kLapLineLayer = 1 << 5;
/// What the player's car alone meets: "garage", "allowlap", "sectorTrigger", "win", "fire", "winCheck" and the
/// destination marker.
inline constexpr LayerMask kPlayerTriggerLayer = 1 << 6;
inline constexpr LayerMask kWaypointLayer = 1 << 7;
/// The sphere around a whole piece while a track is built.
inline constexpr LayerMask kPieceLayer = 1 << 8;
/// The box of a builder's candidate cell.
inline constexpr LayerMask kCandidateLayer = 1 << 9;

inline constexpr LayerMask kPlayerWatches = kCellLayer | kCurbLayer | kRivalLayer | kLapLineLayer | kPlayerTriggerLayer;
inline constexpr LayerMask kWaypointWatches = kCellLayer | kCurbLayer;
inline constexpr LayerMask kBotWatches = kCellLayer | kLapLineLayer | kPlayerLayer | kRivalLayer;
inline constexpr LayerMask kRemoteCarWatches = kCellLayer;
inline constexpr LayerMask kPlacementMarkerWatches = kCandidateLayer;

// Radii in the race.
inline constexpr float kCarRadius = 0.1f;
inline constexpr float kWaypointRadius = 0.1f;

}  // namespace vx
