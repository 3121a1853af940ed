// The canvas of the races with strat parts, levels 6 to 8: the scenes differ only in what they pass in.
#pragma once

#include "content/kit/kit.h"
#include "content/sounds/sounds.h"

namespace vx {

class DS_L6_GameController;
class StratParts;

struct StratRaceScreens {
    /// The plates on the left of the head-up display.
    kit::Widgets standing;
    /// The end panel's main button, and what the panel plays.
    kit::Widget endButton;
    Sound endSound = Sound::Lose;
    /// Panels over all the others.
    kit::Widgets extras;
    /// Beneath the winner's balance.
    kit::Widgets winnerNotes;
    /// What leaving gives up besides the race, in the question before it; empty for the race alone.
    std::string leaving;
};

void addStratRaceCanvas(DS_L6_GameController& level, StratParts& parts, StratRaceScreens screens);

}  // namespace vx
