/*
 * Runs level 2 with its banners shown from the start; a win moves the selector on before the next
 * briefing is opened.
 */
#include "game/race/control/ds_l2_game_controller.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"

namespace vx {

void DS_L2_GameController::onRaceStart() {
    LessonDisplay::onRaceStart();
    showAdvert();
    showBanners(true);
}

void DS_L2_GameController::Repeat_Btn(int LapNo) { startLevel(scenes::kLevel2, LapNo); }

void DS_L2_GameController::Winner_Next_Level_Btn(int /*i*/) {
    app().moveOnAfterWin(app().sceneMode());
    toNextBriefing();
}

}  // namespace vx
