/*
 * Registers the game's scenes with the runtime, each as an index, a name and a function that
 * builds it. Nothing is built here, as the functions are only handed over.
 */
#include "content/scenes/scene_table.h"

#include "engine/scene/runtime.h"
#include "game/app/scenes.h"

namespace vx {

void defineScenes(Runtime& game) {
    // A new scene needs a row here, a declaration in the header, and an index and a name in
    // `scenes`. Three indexes share `buildOnlineRaceScene`, yet each is defined separately, under
    // its own name.
    const std::pair<int, std::function<void()>> table[] = {
        {scenes::kMainMenu, buildMainMenuScene},
        {scenes::kLoading, buildLoadingScene},
        {scenes::kLevel1, buildLevel1Scene},
        {scenes::kObjectiveTutorial, buildTutorialScene},
        {scenes::kLevel2, buildLevel2Scene},
        {scenes::kLevel3, buildLevel3Scene},
        {scenes::kLevel4, buildLevel4Scene},
        {scenes::kLevel5, buildLevel5Scene},
        {scenes::kLevel6Garage, buildSchoolGarageScene},
        {scenes::kLevel6, buildLevel6Scene},
        {scenes::kBuiltTrackRace, buildBuiltTrackRaceScene},
        {scenes::kReplay, buildReplayScene},
        {scenes::kTrackBuilding, buildTrackBuildingScene},
        {scenes::kHeatBuilding, buildHeatBuildingScene},
        {scenes::kOnlineRace, buildOnlineRaceScene},
        {scenes::kTicketRooms, buildTicketRoomsScene},
        {scenes::kTicketRace, buildTicketRaceScene},
        {scenes::kBettingRace, buildOnlineRaceScene},
        {scenes::kEventLobby, buildEventLobbyScene},
        {scenes::kEventRace, buildOnlineRaceScene},
        {scenes::kGarage, buildGarageScene},
        {scenes::kPrivateRooms, buildPrivateRoomsScene},
        {scenes::kBettingRooms, buildBettingRoomsScene},
        {scenes::kSpectating, buildSpectatorScene},
    };
    // The name is looked up with `at`, so an index without one fails here, while the scenes are
    // being defined, and not when the scene is opened.
    for (const auto& [index, build] : table) game.defineScene(index, {scenes::kNames.at(index), build});
}

}  // namespace vx
