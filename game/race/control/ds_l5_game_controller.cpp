#include "game/race/control/ds_l5_game_controller.h"

#include "game/app/comunication.h"

namespace vx {

void DS_L5_GameController::Winner_Next_Level_Btn(int LevelNo) {
    // Level 6 has three laps, after the first crossing of the line.
    app().moveOnAfterWin(app().sceneMode());
    app().maxLaps = 4;
    startLevel(LevelNo);
}

}  // namespace vx
