/*
 * Moves the selector past the level just won, then opens the next briefing.
 */
#include "game/race/control/ds_l5_game_controller.h"

#include "game/app/comunication.h"

namespace vx {

void DS_L5_GameController::Winner_Next_Level_Btn(int /*LevelNo*/) {
    app().moveOnAfterWin(app().sceneMode());
    toNextBriefing();
}

}  // namespace vx
