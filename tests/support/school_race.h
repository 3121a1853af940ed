#pragma once

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "tests/support/driver.h"

namespace vx {

/// Loads level 3, 4 or 5 of the driving school as the menu would.
inline void enterSchoolRace(Driver& game, Mode level) {
    game.step();
    app().DS_LVL = level;
    app().DS_Lap = 1;
    app().maxLaps = 3;
    app().HumanPlayerCarColor = kRed.withAlpha(0.5f);
    game.loadScene(level == Mode::DriveFar  ? scenes::kLevel4
                   : level == Mode::PitStop ? scenes::kLevel5
                                            : scenes::kLevel3);
    game.step();
}

}  // namespace vx
