// Where pieces may lie while a track is built: the lattice snaps, and the eighteen places around a piece. Heights never
// count.
#pragma once

#include <array>

#include "game/track/lattice.h"

namespace vx {

inline constexpr float kLanePieceRadius = 0.0295f;
/// Between two pieces that meet tip to tip, at the headings 30 + 60k.
inline constexpr float kStraightDistance = 0.05376f;
/// Between two pieces that interlock.
inline constexpr float kBentDistance = 0.047421f;
/// The straight headings, each turned by 19 degrees either way, in the order in which they are tried.
inline constexpr std::array kBentHeadings{349, 169, 191, 131, 229, 49, 311, 109, 71, 251, 289, 11};
/// From the pit piece to the three places of the first piece that is placed.
inline constexpr std::array<Vec3, 3> kPitStageOffsets{
    {{-0.0896f, 0, 0.0001f}, {-0.0807f, 0, -0.0154f}, {-0.0716f, 0, -0.0309f}}};
/// The piece before the pit, on which the loop closes.
inline constexpr Hex kFirstLanePieceCell{trackLaps::kFirstLanePiece.q, trackLaps::kFirstLanePiece.r};

enum class Rounding { Nearest, Down };

struct SnapRule {
    Rounding column;
    Rounding row;
};

inline constexpr SnapRule kBuilderSnap{Rounding::Nearest, Rounding::Nearest};
/// Of `DraggablePieceScript`.
inline constexpr SnapRule kDragSnap{Rounding::Down, Rounding::Nearest};
/// Of the node lattice, and of the piece that is dragged in a room.
inline constexpr SnapRule kFloorSnap{Rounding::Down, Rounding::Down};

/// The lattice point of a position, at the same height. Even rows are shifted by half of `xStep`.
Vec3 snapPosition(Vec3 position, SnapRule rule, float xStep = kCellPitch, float zStep = kSnapRowStep);

float levelDistance(Vec3 a, Vec3 b);

/// The lower bound of the bent window differs, by a hair, between its users.
enum class BentWindow { Narrow, Wide };
bool isStraightDistance(float distance);
bool isBentDistance(float distance, BentWindow window);
bool isBentHeading(int degrees);
/// Whether two pieces there would be neighbours, going by their distance alone.
bool isValidLanePiece(Vec3 newLanePosition, Vec3 prevLanePosition);

}  // namespace vx
