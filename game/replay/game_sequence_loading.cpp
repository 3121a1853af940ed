// From the heat's number to cars that stand on its track. Whatever goes wrong on the way ends on the end panel.
#include <fmt/format.h>

#include <stdexcept>

#include "contract/web_fields.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/ads_manager.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "game/race/bots/bot_controller.h"
#include "game/replay/game_sequence_manager.h"
#include "game/replay/movement_controller.h"
#include "game/track/lattice.h"
#include "game/track/track_manager.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

// The level number this screen sends to the service when it asks for the history.
constexpr int kGrandPrix = webLevel(Mode::GrandPrix);
constexpr float kBannerStrip = 0.14f;

}  // namespace

// Sends for the recording first and sets up the view while the reply is awaited. Until
// `AfterCreatingTrack` sets `isReady`, `onUpdate` returns at once, so a slow reply costs no replay
// time.
void GameSequenceManager::onStart() {
    service().LoadGameHistory(kGrandPrix, app().ShowDSLVL, {this, &GameSequenceManager::LoadHistorySuccess},
                              {this, &GameSequenceManager::LoadhistoryFail});
    Check_Camera_Offset();
    // The heat screen may have been reached from a podium, behind which time creeps.
    setTimeScale(1);
    // The inverse of the `1 + 2 * value` in `SpeedScrollCall`: a speed of 2 kept from an earlier
    // replay puts the bar at 0.5.
    Speed_ScrollBar->setValueSilently((replaySpeed() - 1) / 2);
    showSpeed();
}

// With a banner the main view starts at 0.14 of the screen's height and the second camera is
// switched on; without one the main view takes the whole height.
void GameSequenceManager::Check_Camera_Offset() {
    const bool banner = app().adsManager->IsAdAvailable;
    const float bottom = banner ? kBannerStrip : 0;
    Main_Camera->viewport = {{0, bottom}, {1, 1}};
    Second_Cam->setActive(banner);
}

void GameSequenceManager::LoadLevel(int level) { LoadingScreenManager::LoadScene(level); }

// A reply marked as failed opens the end panel without changing its message; a status that is
// neither failed nor succeeded takes the general error route.
void GameSequenceManager::LoadHistorySuccess(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] == webFields::kFailed) {
        logWarning("Error: " + reply[webFields::kMessage].text());
        endPanel->setActive(true);
        return;
    }
    if (reply[webFields::kStatus] != webFields::kSucceeded) return LoadhistoryFail(response);
    try {
        sequence = GameSequenceRecorder::Deserialize(reply[webFields::loadRecording::kGameData].text());
    } catch (const std::invalid_argument& fault) {
        logWarning(fault.what());
        return LoadhistoryFail(response);
    }
    // `isPlayable` holds for an empty recording too, so the missing racers need their own test.
    // Both must pass before a car is stood on a recorded pose.
    if (sequence.players.empty() || !sequence.isPlayable()) return LoadhistoryFail(response);
    InitializeLevel();
}

void GameSequenceManager::LoadhistoryFail(const std::string& /*response*/) {
    showEnd("Error Loading History!\nPlease try again later.");
}

void GameSequenceManager::showEnd(const std::string& message) {
    endMessage->text = message;
    endPanel->setActive(true);
}

// Track id 0 stands for the template track, which is ready in this same call. Any other id needs a
// second request, and loading goes on in its callbacks.
void GameSequenceManager::InitializeLevel() {
    logInfo(fmt::format("Starting replay: track {}, level {}, heat {}", sequence.trackID, sequence.level,
                        sequence.subLevel));
    if (sequence.trackID != 0) return LoadTrackWithID(sequence.trackID);

    Object& pieces = instantiate(trackTemplate);
    // Scene objects: the pieces of the recorded track move to "Track" in their driving order.
    for (const Ref<Object>& piece : pieces.children()) piece->setParent(findObject("Track"));
    // The holder may go only now that its pieces hang under "Track".
    destroy(pieces);
    AfterCreatingTrack();
}

void GameSequenceManager::LoadTrackWithID(int trackID) {
    Loading_Panel->setActive(true);
    service().GetTrackWithID(trackID, {this, &GameSequenceManager::LoadTrackSuccess},
                             {this, &GameSequenceManager::LoadTrackFail});
}

void GameSequenceManager::LoadTrackSuccess(const std::string& trackData) {
    if (!object().get<TrackManager>().loadStoredTrack(Json::parse(trackData)[webFields::trackById::kDetail])) {
        return LoadTrackFail("The track of the replay cannot be read");
    }
    Loading_Panel->setActive(false);
    AfterCreatingTrack();
}

void GameSequenceManager::LoadTrackFail(const std::string& errorMessage) {
    logWarning(errorMessage);
    Loading_Panel->setActive(false);
    LoadhistoryFail(errorMessage);
}

// Both track routes meet here. `isReady` is set last, so that the clock starts when the cars are
// standing.
void GameSequenceManager::AfterCreatingTrack() {
    boundAndPose(*findObject("Track"), kRoomRaceHeight);
    for (const std::string& name : sequence.players) {
        // `Deserialize` keeps a name that is listed twice; without this test the second car would
        // replace the first in the map and leave it standing unused.
        if (!playersInGame.contains(name)) addCar(name);
    }
    isReady = true;
}

// A racer without a recorded start stands at the origin, unturned. The rotation is normalized
// because `isPlayable` only asks for a length below 2.
void GameSequenceManager::addCar(const std::string& name) {
    Object& car = instantiate(opponentObject, sequence.initPos.valueOr(name, kZero),
                              glm::normalize(sequence.initRot.valueOr(name, kNoRotation)));
    BotController& bot = car.get<BotController>();
    bot.isReady = false;
    // The player's car is shown as "red" but stays filed under its recorded name, by which the
    // events and `showBots` find it.
    bot.takeName(name == kRecordedPlayer ? "red" : name);
    destroy(car.find<Collider>());
    // Added once the car stands at its start, since the controller takes the present pose as its
    // first goal.
    car.add<MovementController>();
    playersInGame[name] = car;
}

}  // namespace vx
