// The hexagonal lattice of every track. A track is built at scale 1, where a cell's neighbours lie at the headings
// 30 + 60k, and raced 59 times as large and turned by 30 degrees, where they lie at 60k.
#pragma once

#include <array>
#include <compare>

#include "contract/track_laps.h"
#include "engine/scene/object.h"

namespace vx {

/// Between neighbouring cells, while building.
inline constexpr float kCellPitch = trackLaps::kCellPitch;
/// Between rows of cells inside a piece.
inline constexpr float kRowStep = 0.01551918f;
/// Between the rows that whole pieces snap to. It is a little too long, so find cells by distance, never by equality.
inline constexpr float kSnapRowStep = trackLaps::kSnapRowStep;
/// Of a cell above its piece.
inline constexpr float kCellLift = 0.00025424f;
inline constexpr Vec3 kPitPosition{trackLaps::kPitX, 0, trackLaps::kPitZ};
/// Where "Track" stands while it is built alone or laid for a lesson.
inline constexpr Vec3 kTrackOrigin{0.43008f, 0, kSnapRowStep};
/// The same in rooms, for spectators and in replays. Its height cancels `kRoomRaceHeight`, so that every mode races in
/// the same coordinates.
inline constexpr Vec3 kRoomTrackOrigin{0.43008f, 0.00991525f, kSnapRowStep};

inline constexpr float kRaceScale = trackLaps::kRaceScale;
inline constexpr float kRaceYaw = 30;
inline constexpr float kRaceHeight = 0.005f;
inline constexpr float kRoomRaceHeight = 0.59f;
inline constexpr float kRaceCellPitch = kCellPitch * kRaceScale;
/// The world height of cells, cars and waypoints in a race.
inline constexpr float kRaceCellHeight = 0.02f;

/// A place on the lattice, counted from the pit piece: `q` along +x and `r` along the heading 30.
struct Hex {
    int q = 0;
    int r = 0;

    constexpr Hex operator+(Hex other) const { return {q + other.q, r + other.r}; }
    constexpr auto operator<=>(const Hex&) const = default;
};

/// The steps to a cell's neighbours, at the building headings 30, 90, ... 330.
inline constexpr std::array<Hex, 6> kHexSteps{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

constexpr float headingOfStep(int step) { return 30.f + 60.f * static_cast<float>(step); }

/// From the lattice's origin to a cell, at building scale.
constexpr Vec3 offsetOf(Hex cell, float rowStep = kRowStep) {
    return {kCellPitch * (static_cast<float>(cell.q) + static_cast<float>(cell.r) / 2), 0,
            rowStep * static_cast<float>(cell.r)};
}

/// The world position of a piece on that cell while the track is built.
inline Vec3 piecePosition(Hex cell) { return kPitPosition + offsetOf(cell, kSnapRowStep); }

/// Enlarges and turns a finished track for the race.
inline void poseForRace(Object& track, float height = kRaceHeight, float yaw = kRaceYaw) {
    track.setLocalPose({{0, height, 0}, euler(0, yaw, 0), Vec3(kRaceScale)});
}

}  // namespace vx
