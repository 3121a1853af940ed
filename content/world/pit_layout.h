// Where everything lies on the pit piece. Cars pass it towards -x.
#pragma once

#include <string>
#include <vector>

#include "contract/track_laps.h"
#include "game/track/lattice.h"

namespace vx {

struct PitCell {
    Hex cell;
    std::string name;
};

/// The only way to the finish line, one cell wide so that bots cross it at a heading that they count.
inline constexpr Hex kGateCell{trackLaps::kGateCell.q, trackLaps::kGateCell.r};
/// The heading at which the line is crossed squarely.
inline constexpr float kFinishHeading = 240;
inline constexpr std::array<Hex, 2> kGatePosts{{{-3, 1}, {-1, -1}}};
inline constexpr Hex kPitEntryCell{7, -1};
/// Where the pit lane joins the straight, and "Block_Pit" stands.
inline constexpr Hex kPitJoinCell{0, -1};
inline constexpr Hex kFirstLaneCell{trackLaps::kFirstLanePiece.q, trackLaps::kFirstLanePiece.r};
inline constexpr std::array<Hex, 6> kGridCells{{{1, 0}, {1, 1}, {3, 0}, {3, 1}, {5, 0}, {5, 1}}};
/// The even boxes lie on the left of the pit lane, the odd ones on its right.
inline constexpr std::array<Hex, 6> kPitBoxes{{{4, -4}, {3, -2}, {5, -4}, {4, -2}, {6, -4}, {5, -2}}};
inline constexpr std::array<Hex, 21> kPitCurbs{{{0, -2}, {1, -3}, {1, -1}, {2, -4}, {2, -2}, {2, -1}, {3, -4},
                                                {3, -1}, {4, -5}, {4, -1}, {5, -5}, {5, -1}, {6, -5}, {6, -2},
                                                {6, -1}, {7, -5}, {7, -4}, {8, -4}, {8, -3}, {8, -2}, {8, -1}}};

/// Every cell but the boxes.
std::vector<PitCell> pitLaneAndStraight();
/// Every cell.
std::vector<Hex> pitPieceCells();

}  // namespace vx
