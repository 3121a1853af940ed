#pragma once

#include "game/app/comunication.h"

namespace vx {

/// Into the balance, and into the statistics from which the service pays the same.
inline void payLevelReward(float credits) {
    app().VorlixCredits += credits;
    app().gameStats.level_reward = credits;
}

}  // namespace vx
