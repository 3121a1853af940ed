// The guided tutorial's three tracks, as loose cells of one lattice. The car starts each at the same heading.
#pragma once

#include <vector>

#include "game/track/lattice.h"

namespace vx::tutorialTracks {

/// A round pad, for driving straight on and turning.
inline constexpr Hex kPadStart{17, -9};
/// A long strip, for lane changes and gears.
inline constexpr Hex kStripStart{14, 0};
/// A short course with two bends.
inline constexpr Hex kCourseStart{8, 8};
inline constexpr Hex kSectorCell{-5, 13};
inline constexpr Hex kFinishCell{-8, 13};

std::vector<Hex> cells();

}  // namespace vx::tutorialTracks
