// What levels 3 to 5 tell the player while the race runs: the level's goal, and what to do about it just now.
#pragma once

#include "content/kit/kit.h"

namespace vx {

/// The card of driving-school level 3, 4 or 5, below the plates in the top right corner.
kit::Widget adviceCard(int level);

}  // namespace vx
