/*
 * Picks the scene that follows a garage and loads it once the profile is saved.
 */
#include "game/menu/garage/garage_actions.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"

namespace vx {
void GarageActions::Race_Btn() {
    // Reading the flag also clears it, so it steers one exit only.
    if (std::exchange(app().MainMenu_Garage, false)) return LoadLevel(scenes::kMainMenu);
    LoadLevel(rulesOf(app().DS_LVL).privateRooms() ? scenes::kPrivateRooms : scenes::kHeatBuilding);
}

void GarageActions::LoadLevel(int LevelNo) {
    app().Save();
    LoadingScreenManager::LoadScene(LevelNo);
}

}  // namespace vx
