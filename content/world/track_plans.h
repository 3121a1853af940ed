// The places of the fixed tracks' pieces, and of the build areas, counted from the pit piece.
#pragma once

#include <vector>

#include "content/world/tracks.h"

namespace vx {

struct SchoolPlan {
    /// The centres of the pieces after the pit, in driving order.
    std::vector<Hex> pieces;
    /// Of the two sector pieces, so that their posts stand off the road.
    std::array<float, 2> sectorYaws{};
    float trackYaw = kRaceYaw;
};

/// Level 1 has no pieces.
SchoolPlan schoolPlan(TrackName name);
/// The centres of the pieces after the pit, in building order: the first lane piece, then from the line onwards.
std::vector<Hex> readyMadePlan(int index);
/// For each build area, the corners of the line that its corridor follows, from the finish line round to the pit.
std::vector<std::vector<Hex>> corridorLines();

}  // namespace vx
