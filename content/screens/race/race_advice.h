// What levels 3 to 5 tell the player while the race runs: the level's goal, and what to do about it just now.
#pragma once

#include "content/screens/race/coach_card.h"

namespace vx {

Advice robotRaceAdvice();
Advice fuelAdvice();
Advice pitStopAdvice();

}  // namespace vx
