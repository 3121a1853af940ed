/*
 * Leaves a driving-school scene: each way out first sets the app state that goes with its
 * destination and then loads the scene.
 */
#include "game/race/control/school_display.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"

namespace vx {

void backToSchoolList() {
    app().UI_Screen_Name = "DS";
    LoadingScreenManager::LoadScene(scenes::kMainMenu);
}

void toNextBriefing() {
    // Restores normal speed first, so a stopped or slowed clock is not carried along.
    setTimeScale(1);
    app().briefingLevel = schoolLevel(app().DS_LVL);
    backToSchoolList();
}

void SchoolDisplay::Main_Menu_Btn() {
    setTimeScale(1);
    LoadingScreenManager::LoadScene(scenes::kMainMenu);
}

void SchoolDisplay::Back_Btn() { backToSchoolList(); }

void SchoolDisplay::startLevel(int scene, int lap) {
    setTimeScale(1);
    app().DS_Lap = lap;
    LoadingScreenManager::LoadScene(scene);
}

}  // namespace vx
