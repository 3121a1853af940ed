// Every scene is one function, in a file of its own beside this one.
#pragma once

namespace vx {

class Runtime;

/// Defines every scene of the game under its index and name.
void defineScenes(Runtime& game);

void buildMainMenuScene();
void buildLoadingScene();
void buildLevel1Scene();
void buildTutorialScene();
void buildLevel2Scene();
void buildLevel3Scene();
void buildLevel4Scene();
void buildLevel5Scene();
void buildSchoolGarageScene();
void buildLevel6Scene();
void buildBuiltTrackRaceScene();
void buildReplayScene();
void buildTrackBuildingScene();
void buildHeatBuildingScene();
void buildOnlineRaceScene();
void buildTicketRaceScene();
void buildGarageScene();
void buildPrivateRoomsScene();
void buildTicketRoomsScene();
void buildEventLobbyScene();
void buildBettingRoomsScene();
void buildSpectatorScene();

}  // namespace vx
