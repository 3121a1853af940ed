/*
 * Turns the race messages of the room into changes to the coordinator's state, the cars and the
 * displays. onCreate binds the handlers, and UpdatePlayerIDs has to take effect before StartRace
 * does anything, because that waits for isReady. During the race, moves and laps lead to
 * CalculatePosition, while finishers and dropouts also lead to beginRoundIfDue and endIfDue. The
 * race state is held by MultiplayerGamePlay; this component itself remembers only whether the
 * player's own trial time has come back. TimetrialTime, RaceComplete and OutOfRace ignore a racer
 * already recorded, so a repeated message changes nothing.
 */
#include "game/online/race/multiplayer_game_play_rpcs.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/render/caption.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"

namespace vx {
namespace {

constexpr int kTimeTrialStatus = 2;

// Looks the name up in the room, so a racer who has already left gets no news here. Code that
// still holds the name can call announceAbout instead.
void announce(int actor, const std::string& news) {
    if (const RoomPlayer* racer = rooms().player(actor)) MultiplayerGamePlayRPCs::announceAbout(racer->nickName, news);
}

}  // namespace

void MultiplayerGamePlayRPCs::announceAbout(const std::string& nickName, const std::string& news) {
    // Name and news are escaped together, since both can hold text that another player chose.
    Information_PopUp::Instance()->ShowMessage(escapeTags(nickName + news));
}

void MultiplayerGamePlayRPCs::onCreate() {
    using namespace raceMessages;
    using Self = MultiplayerGamePlayRPCs;
    multiplayerController = object().get<MultiplayerGamePlay>();
    // A reference to the coordinator's own list, not a copy. UpdatePlayerIDs assigns into that
    // same vector, so the reference stays valid when the list arrives.
    const std::vector<int>& racers = multiplayerController->playerIDs;
    kUpdatePlayerIds.receive(*this, &Self::UpdatePlayerIDs, racers);
    kRequestPlayers.receive(*this, &Self::RequestPlayers, racers);
    // Bound to hearTimetrialTime, not to TimetrialTime, so that only a time that came through the
    // room can set hasHeardOwnTime_.
    kTimetrialTime.receive(*this, &Self::hearTimetrialTime, racers);
    kStartRace.receive(*this, &Self::StartRace, racers);
    kStartRaceAtTime.receive(*this, &Self::StartRaceAtTime, racers);
    kPositionUpdate.receive(*this, &Self::PositionUpdate, racers);
    kUpdateTurn.receive(*this, &Self::UpdateTurn, racers);
    kSectorRecordUpdate.receive(*this, &Self::SectorRecordUpdate, racers);
    kUseWeatherStratPart.receive(*this, &Self::UseWeatherStratPart, racers);
    kLapComplete.receive(*this, &Self::LapComplete, racers);
    kRaceComplete.receive(*this, &Self::RaceComplete, racers);
    kOutOfRace.receive(*this, &Self::OutOfRace, racers);
    kTakeOutIdle.receive(*this, &Self::TakeOutIdle, racers);
    kGameEnded.receive(*this, &Self::GameEnded, racers);
    kGameCancelled.receive(*this, &Self::GameCancelled, racers);
}

void MultiplayerGamePlayRPCs::UpdatePlayerIDs(const std::vector<int>& IDs) {
    MultiplayerGamePlay& race = *multiplayerController;
    // The first list wins. A later one, such as a second answer to a request, must not reset the
    // turn or the trial.
    if (race.isReady) return;
    race.playerIDs = IDs;
    const auto own = std::ranges::find(IDs, rooms().localActor());
    // The place in the list: with IDs 4, 7, 9 and local actor 7 it is 1. It is -1 on a client that
    // is not among the racers.
    race.myIndex = own == IDs.end() ? -1 : static_cast<int>(own - IDs.begin());
    OnlineSetup::self()->InitializeTimeTrial();
    race.isReady = true;
    race.IsMyTurn = true;
    // The master made the list before it had heard that these left.
    for (const int actor : IDs) {
        if (!rooms().player(actor)) race.takeOutLeaver(actor);
    }
    // Only the master reports the status, so the service does not get the same call from every
    // client. Without a positive game id there is nothing to report on.
    if (rooms().isMaster() && roomGameId() > 0) service().ChangeGameStatus(roomGameId(), kTimeTrialStatus);
}

void MultiplayerGamePlayRPCs::RequestPlayers(int senderID) {
    // Answers the asker alone.
    raceMessages::kUpdatePlayerIds.sendTo(senderID, multiplayerController->playerIDs);
}

void MultiplayerGamePlayRPCs::TimetrialTime(int senderID, float t) {
    OrderedMap<int, float>& times = multiplayerController->timeTrialTimes;
    // A racer's first time counts. This also stops the player's own time, entered by a direct
    // call, from being entered again when the room sends it back.
    if (times.contains(senderID)) return;
    times[senderID] = t;
    // Equal times start in the order of their arrival, and that must be the same on every client, or two cars share a
    // cell. The player's own time therefore stays last until it has come back from the room.
    const int player = rooms().localActor();
    if (times.contains(player) && !hasHeardOwnTime_) {
        // Erasing and adding again moves the entry to the end. Say player 5 enters 61.2 directly
        // and then 8's 61.2 arrives: the order 5, 8 becomes 8, 5. Had 5's own time come back
        // first, the flag would be set and 5 would stay ahead, as on the other clients. The value
        // is copied before the erase because its entry goes away.
        const float ownTime = times.at(player);
        times.erase(player);
        times[player] = ownTime;
    }
    OnlineDisplay::ins()->UpdateTimetrialResults();
    MultiplayerGamePlay::hideCarOf(senderID);
}

void MultiplayerGamePlayRPCs::hearTimetrialTime(int senderID, float t) {
    // Set here because TimetrialTime returns early when the time is already entered. The |= keeps
    // the flag once set, whoever sends next.
    hasHeardOwnTime_ |= senderID == rooms().localActor();
    TimetrialTime(senderID, t);
}

void MultiplayerGamePlayRPCs::StartRace() {
    MultiplayerGamePlay& race = *multiplayerController;
    // A start is ignored until the list of racers is in, and again once the race runs, so
    // beginRace is not repeated by a second message.
    if (!race.isReady || race.hasRaceBegun_) return;
    race.beginRace();
    logInfo("Tile Num: " + toText(race.NodeNum));
}

void MultiplayerGamePlayRPCs::StartRaceAtTime(int senderID, float time) {
    multiplayerController->StartRaceAt(senderID, time, false);
}

void MultiplayerGamePlayRPCs::PositionUpdate(int senderID, Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle,
                                             const std::string&) {
    MultiplayerGamePlay& race = *multiplayerController;
    // The player's own move comes back too. It goes to the coordinator, as there is no opponent
    // car to move for it.
    if (senderID == rooms().localActor()) return race.takeOwnMove(fromPos, toPos);
    const Ref<MultiplayerOpponent> car = MultiplayerGamePlay::opponent(senderID);
    if (!car) return;
    // The last move of a racer's time trial can arrive after this client's start, which has put that car on the grid.
    // Its own start comes after it.
    const bool isFromTrial = race.hasRaceBegun_ && !race.playerLaps.find(senderID);
    if (isFromTrial) return;
    car->showMove(fromPos, fromAngle, toPos, toAngle);
    // In the trial a move is only shown; progress and positions are left alone until the race has
    // begun.
    if (!race.hasRaceBegun_) return;
    race.noteProgress(senderID, fromPos);
    race.noteProgress(senderID, toPos);
    race.CalculatePosition();
}

void MultiplayerGamePlayRPCs::UpdateTurn(int senderID) { multiplayerController->notePass(senderID); }

void MultiplayerGamePlayRPCs::SectorRecordUpdate(int, float sectorRecord, int sectorNumber) {
    SectorBoard& board = *SectorBoard::ins();
    // The record is offered before the board is refreshed, so the refresh can already show it. Who
    // sent it makes no difference.
    board.offerRecord(sectorNumber, sectorRecord);
    board.UpdateSectorRecords();
}

void MultiplayerGamePlayRPCs::UseWeatherStratPart(int, int gear, int weather) {
    OnlineDisplay::ins()->ChangeWeather(gear, weather);
}

void MultiplayerGamePlayRPCs::LapComplete(int senderID, float time, int lapNum) {
    std::vector<LapInfo>* laps = multiplayerController->playerLaps.find(senderID);
    // A racer with no lap list has no lap to end, and the message is dropped without a warning.
    if (!laps) return;
    // Only a lap of the race that is open can end, and not before it began.
    const bool fits = lapNum >= 0 && lapNum <= app().maxLaps && std::ssize(*laps) <= app().maxLaps + 1 &&
                      !laps->back().isClosed() && time >= laps->back().startTime;
    if (!fits) return logWarning("Rooms: a lap that " + toText(senderID) + " cannot have completed: " + toText(lapNum));
    // The open lap is closed before the next is added, since back() would then mean the new one.
    // With maxLaps 3, laps 0, 1 and 2 each open another, which starts at the very time the last
    // one ended. Lap 3 opens none, so the list ends on a closed lap and any further message fails
    // the check above.
    laps->back().endTime = time;
    if (lapNum < app().maxLaps) laps->push_back({time});
    multiplayerController->CalculatePosition();
    announce(senderID, " completed lap " + toText(lapNum));
}

void MultiplayerGamePlayRPCs::RaceComplete(int senderID) {
    MultiplayerGamePlay& race = *multiplayerController;
    if (race.isDone(senderID)) return;
    // The order of arrival is the order of finishing, so the racer is added before positions are
    // worked out. The isDone test above keeps a racer from being listed twice.
    race.reachOrder.push_back(senderID);
    race.CalculatePosition();
    OnlineCar::ins()->UpdateRaceCompleteDialog();
    announce(senderID, " reached finish line.");
    // The round may have waited only for the finisher.
    race.beginRoundIfDue();
    race.endIfDue();
    race.hideCarOf(senderID);
}

void MultiplayerGamePlayRPCs::OutOfRace(int senderID, const std::string& said) {
    // The text comes from another client, so it is cut to 24 characters before it is stored or
    // shown. The known reasons are shorter, the longest being "Disconnected" with 12, so
    // outOfRaceNews can still match them to their own sentences.
    const std::string reason = shownLine(said, kMostResultCharacters);
    MultiplayerGamePlay& race = *multiplayerController;
    if (race.isDone(senderID)) return;
    race.takeOut(senderID, reason);
    // A racer who goes out stays in the room but takes no more turns: the round may be waiting only for it.
    race.beginRoundIfDue();
    OnlineCar::ins()->UpdateRaceCompleteDialog();
    announce(senderID, outOfRaceNews(reason));
    race.endIfDue();
}

void MultiplayerGamePlayRPCs::TakeOutIdle(int actor) {
    MultiplayerGamePlay& race = *multiplayerController;
    // Ignores an actor who is not in this race, and one who has already finished or gone out.
    if (std::ranges::count(race.playerIDs, actor) == 0 || race.isDone(actor)) return;
    // Its own word too, which the server counts: the others have already put it out by then.
    if (actor == rooms().localActor()) return race.dropForInactivity();
    OutOfRace(actor, kInactive);
}

void MultiplayerGamePlayRPCs::GameEnded(int) {
    multiplayerController->isReported_ = true;
    multiplayerController->askForBalance();
    const RoomProperties& player = rooms().localPlayer().properties;
    const int game = roomGameId();
    // Only spectators ask for a reward here. A player without a published type is treated as a
    // spectator, and a game id of 0 or less stops the request.
    if (player.getInt(kPlayerTypeKey, kSpectatorType) != kSpectatorType || game <= 0) return;
    service().GetReward(game, player.getInt(kUserIdKey), ResponseFunction::unowned(logInfo));
}

void MultiplayerGamePlayRPCs::GameCancelled(int) {
    // Marks the result as reported, as GameEnded does, but no reward is asked for.
    multiplayerController->isReported_ = true;
    multiplayerController->askForBalance();
}

}  // namespace vx
