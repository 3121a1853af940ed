// How far a car gets in a move and how fast it glides, where a room's pieces lie, and from these the least time in
// which a lap of a room's track can be driven. The game races by these figures, and the server holds each room's race
// to them.
#pragma once

#include <compare>
#include <optional>
#include <span>

namespace vx::trackLaps {

/// A cell of the hexagonal lattice, counted from the pit piece: `q` along +x and `r` along the building heading 30.
struct LatticeCell {
    int q = 0;
    int r = 0;

    constexpr LatticeCell operator+(LatticeCell other) const { return {q + other.q, r + other.r}; }
    constexpr auto operator<=>(const LatticeCell&) const = default;
};

/// Between neighbouring cells, and between the rows that pieces snap to, while a track is built.
inline constexpr float kCellPitch = 0.01792f;
inline constexpr float kSnapRowStep = 0.01554489f;
/// A track is raced this many times as large as it is built.
inline constexpr float kRaceScale = 59;
/// No piece of a room's track is laid farther than this from the origin on either axis.
inline constexpr float kBoardReach = 100;
/// Where the pit piece lies while a room's track is built.
inline constexpr float kPitX = 0.2688f;
inline constexpr float kPitZ = kSnapRowStep;

/// A move crosses one cell for each gear, and no gear is above this.
inline constexpr int kTopGear = 5;
/// A car glides at 1 + gear / `kGearsPerGlideUnit` race units a second, in a room's race at most `kRoomGlideTopSpeed`.
inline constexpr float kGearsPerGlideUnit = 1.5f;
inline constexpr float kRoomGlideTopSpeed = 5;

/// The gate on the pit piece, the only way to the finish line, and the cells just past it.
inline constexpr LatticeCell kGateCell{-2, 0};
inline constexpr LatticeCell kPastTheLine[] = {{-3, 0}, {-2, -1}};
/// The piece before the pit, on which every room's track closes.
inline constexpr LatticeCell kFirstLanePiece{9, 0};

/// The ready-made tracks of the rooms, by the index that a room names.
inline constexpr int kReadyMadeTracks = 3;
/// The centres of a ready-made track's pieces after the pit, in building order: the first lane piece, then from the
/// line onwards.
std::span<const LatticeCell> readyMadePlan(int index);

/// The cell of a piece that stands at that building position.
LatticeCell cellAt(float x, float z);
/// Whether the pit piece may have road on the cell. It covers more than the road, never less, and it leaves the gate
/// the only way from the cells past the line to the rest of the pit.
bool mayBePitRoad(LatticeCell cell);

/// Of a track of the pit and lane pieces there: the fewest cells that a car crosses in a lap, from the gate round to
/// it again, over every cell of the pieces and the pit, however the curbs and the car's heading would lead it. None
/// when no way leads round.
std::optional<int> leastLapCells(std::span<const LatticeCell> lanePieces);
/// Gliding at the top gear's speed all the way: no lap over that many cells takes less.
float leastLapSeconds(int cells);

}  // namespace vx::trackLaps
