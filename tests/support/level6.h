#pragma once

#include <initializer_list>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/strat_piece.h"
#include "tests/support/driver.h"

namespace vx {

/// Loads the race of level 6 with one unit of each part in the loadout, and leaves the countdown running.
inline void enterLevel6(Driver& game, std::initializer_list<StratPiece> parts = {}) {
    game.step();
    app().DS_LVL = Mode::StratParts;
    app().DS_Lap = 1;
    app().maxLaps = 4;
    schoolLoadout().clear();
    for (const StratPiece part : parts) schoolLoadout().add(part);
    game.loadScene(scenes::kLevel6);
    game.step();
}

}  // namespace vx
