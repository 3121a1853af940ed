// How the web service counts levels. A mode of the game counts from 0 and the service's level from 1: the level under
// which a mode's statistics, tracks, recordings, rewards and unlocks are filed is its number plus one.
#pragma once

namespace vx::levels {

constexpr int ofMode(int modeNumber) { return modeNumber + 1; }
constexpr int modeNumberOf(int level) { return level - 1; }

}  // namespace vx::levels
