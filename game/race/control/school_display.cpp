#include "game/race/control/school_display.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"

namespace vx {

void SchoolDisplay::Main_Menu_Btn() {
    setTimeScale(1);
    Back_Btn();
}

void SchoolDisplay::Back_Btn() { LoadingScreenManager::LoadScene(scenes::kMainMenu); }

void SchoolDisplay::startLevel(int scene, int lap) {
    setTimeScale(1);
    app().DS_Lap = lap;
    LoadingScreenManager::LoadScene(scene);
}

}  // namespace vx
