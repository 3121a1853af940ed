// The fire that spreads along level 2's track.
#pragma once

#include <optional>

#include "content/world/tracks.h"

namespace vx {

class Fire_Controller;

/// It begins on the grid and takes the lap cell by cell, in driving order. The pit lane never burns.
Fire_Controller& addSpreadingFire(const SchoolTrack& school, TrackName name);
/// To the front of the fire; none while nothing burns.
std::optional<float> distanceToFire(const Fire_Controller& fire, Vec3 from);

}  // namespace vx
