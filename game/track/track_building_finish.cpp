// The single-player builder: handing the closed track to the race, and loading the stored one for a later heat.
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "game/track/lattice.h"
#include "game/track/nodes.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_manager.h"
#include "game/track/track_pieces.h"

namespace vx {

void TrackBuildingController::TrackCompleteUI() {
    DisablePlayerUI();
    btnPlay->setActive(true);
    txtTimer->object().setActive(false);
}

void TrackBuildingController::playGame() {
    // The scene change would be refused, and the track would be left here at race scale.
    if (service().inProgress) return;
    freezeTrack(*trackObj);
    // Scene objects: the race drives the pieces in the order of the track's children, and the last lane closes the
    // loop.
    if (lastLane) lastLane->setSiblingIndex(trackObj->childCount() - 1);
    int number = 0;
    for (const Object* piece : trackObj->childList()) piece->get<TrackPieceSettings>().pieceNumber = ++number;
    object().get<TrackManager>().SaveTrackInfo();
    boundAndPose(*trackObj, kRaceHeight);
    app().DS_Lap = 0;
    LoadingScreenManager::LoadScene(scenes::kBuiltTrackRace);
}

void TrackBuildingController::LoadMyTrack() {
    destroyChildren(*trackObj);
    trackCheck = false;
    service().GetMyTrack({this, &TrackBuildingController::LoadTrackSuccess},
                         {this, &TrackBuildingController::LoadTrackFail});
}

void TrackBuildingController::LoadTrackSuccess(const std::string& trackData) {
    trackCheck = true;
    // The player has restarted the grand prix meanwhile.
    if (isReady) return;
    logInfo(trackData);
    if (!object().get<TrackManager>().loadStoredTrack(Json::parse(trackData))) {
        noTrackMessage->setActive(true);
        return;
    }
    // The track was built in another corridor than the one just drawn, whose tyre walls would stand on the road.
    trackBounds->setActive(false);
    Nodes::self()->isTrackCompleted = true;
    TrackCompleteUI();
    gpUI->setActive(false);
}

void TrackBuildingController::LoadTrackFail(const std::string& errorMessage) {
    logError(errorMessage);
    trackCheck = true;
}

}  // namespace vx
