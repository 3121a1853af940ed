#include "game/online/race/multiplayer_game_play.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_game_play_rpcs.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"

namespace vx {
namespace {

constexpr float kPingInterval = 5;
constexpr int kRacingStatus = 3;

int ownActor() { return rooms().localActor(); }

/// On the grid, short of the line, none rather than -1.
int lapsDone() { return std::max(OnlineCar::ins()->MyCurrentLap - 1, 0); }

}  // namespace

void MultiplayerGamePlay::onStart() {
    every(kPingInterval, kPingInterval, [this] { UpdatingPING(); });
    IsTimetrial = true;
    IsMyTurn = true;
    timer = maxTime;
    if (rooms().isMaster()) takeOverAsMaster();
    askForBalance();
    rooms().setPlayerProperties({{std::string(playerKeys::kTrialPlace), kNoPlace},
                                 {std::string(playerKeys::kTrialTime), ""},
                                 {std::string(playerKeys::kRacePlace), kNoPlace},
                                 {std::string(playerKeys::kRaceTime), ""}});
}

void MultiplayerGamePlay::takeOverAsMaster() {
    actsAsMaster_ = true;
    if (isReady) {
        // One of them may have asked the last master in vain.
        for (const RoomPlayer& member : rooms().players()) {
            if (member.isSpectator()) raceMessages::kUpdatePlayerIds.sendTo(member.actor, playerIDs);
        }
    } else {
        UpdatePlayerListWithMaster();
    }
    publishPhase();
    reportEnd();
}

void MultiplayerGamePlay::UpdatePlayerListWithMaster() {
    const std::vector<int> list = racerOrder();
    raceMessages::kUpdatePlayerIds.send(RoomTarget::Others, list);
    multiplayerPRCs().UpdatePlayerIDs(list);
}

void MultiplayerGamePlay::publishPhase() {
    if (!rooms().isMaster()) return;
    const bool hasTime = timeTrialTimes.contains(ownActor());
    rooms().setRoomProperty(roomKeys::kRacePhase, hasTime ? roomKeys::kRace : roomKeys::kTimeTrial);
}

void MultiplayerGamePlay::SendTimetrialTime(float time) {
    if (timeTrialTimes.contains(ownActor())) return;
    multiplayerPRCs().TimetrialTime(ownActor(), time);
    raceMessages::kTimetrialTime.send(RoomTarget::All, ownActor(), time);
    publishPhase();
}

void MultiplayerGamePlay::SendStartRaceSignal() {
    if (!rooms().isMaster() || hasRaceBegun_) return;
    raceMessages::kStartRace.send(RoomTarget::Others);
    beginRace();
    reportStart();
}

void MultiplayerGamePlay::beginRace() {
    hasRaceBegun_ = true;
    OnlineSetup::self()->InitializeRace();
    // Each client ranks from the grid on, not from what anybody drove in the time trial.
    grid_ = timeTrialOrder();
    progress_.clear();
    noteProgress(ownActor(), OnlineCar::ins()->object().position());
    for (const auto& [actor, car] : OnlineSetup::self()->opponents) noteProgress(actor, car->position());
    IsTimetrial = false;
    IsMyTurn = true;
    roundsBegun = 1;
    StartRaceAt(ownActor(), timeSinceSceneLoad(), true);
    CalculatePosition();
}

void MultiplayerGamePlay::reportStart() {
    if (roomGameId() <= 0) return;
    service().ChangeGameStatus(roomGameId(), kRacingStatus);
    const ResponseFunction logReply = ResponseFunction::unowned(logInfo);
    service().UpdateTimeTrialPosition(roomGameId(), parseInt(app().UserID).value_or(0),
                                      rooms().localPlayer().properties.getInt(playerKeys::kTrialPlace), logReply,
                                      logReply);
}

void MultiplayerGamePlay::StartRaceAt(int senderID, float time, bool sendRequest) {
    playerLaps[senderID].push_back({time});
    rooms().setPlayerProperty(playerKeys::kLap, 0);
    if (sendRequest) raceMessages::kStartRaceAtTime.send(RoomTarget::Others, senderID, time);
}

void TR_MultiplayerGameplay::StartRaceAt(int senderID, float time, bool sendRequest) {
    MultiplayerGamePlay::StartRaceAt(senderID, time, sendRequest);
    logInfo("LapInfo: " + toText(playerLaps.size()));
}

// The clocks run in real time: the others do not wait for a player's crash panel.
void MultiplayerGamePlay::onUpdate() {
    if (IsTimetrial) {
        IsMyTurn = true;
    } else if (maxAllowedInactiveTime != 0 && rooms().inRoom()) {
        runTurnTimer();
        runInactivityClock();
    }
    watchForStallers();
}

void MultiplayerGamePlay::runTurnTimer() {
    OnlineCar& car = *OnlineCar::ins();
    if (!IsMyTurn || car.IsMoving()) return;
    timer -= kFrameTime;
    car.UpdateTimeIndicater(timer, maxTime);
    if (timer > 0) return;
    UpdateTurn();
    timer = maxTime;
}

// Only the player's own turn counts: waiting for the others is not idling.
void MultiplayerGamePlay::runInactivityClock() {
    if (OnlineDisplay::ins()->resultsPanel->activeSelf() || isDone(ownActor())) return;
    if (!IsMyTurn || OnlineCar::ins()->IsMoving()) return;
    inactiveTime += kFrameTime;
    if (inactiveTime > maxAllowedInactiveTime) dropForInactivity();
}

void MultiplayerGamePlay::dropForInactivity() {
    // The player stays in the room, out of the race, and sees it end as the others do.
    OnlineDisplay::ins()->EndGame_UI(kInactivityMessage);
    IsTimetrial = true;
    inactiveTime = 0;
    maxAllowedInactiveTime = 0;
    OutOfRace(kInactive);
}

// A racer's own window passes its turn within seconds. One that stays in the room but passes nothing holds every
// round: the master puts it out, and every window, its own too, takes that word where the room puts it.
void MultiplayerGamePlay::watchForStallers() {
    if (!hasRaceBegun_ || isOver_ || !rooms().inRoom() || !rooms().isMaster()) return;
    roundWait_ += kFrameTime;
    if (roundWait_ <= kStallLimit) return;
    for (const int actor : playerIDs) {
        const bool holdsRound = !isDone(actor) && std::ranges::count(playersProcessedTurn, actor) == 0;
        if (holdsRound && actor != ownActor() && std::ranges::count(stallersNamed_, actor) == 0) {
            stallersNamed_.push_back(actor);
            raceMessages::kTakeOutIdle.send(RoomTarget::All, actor);
        }
    }
}

void MultiplayerGamePlay::UpdateTurn() {
    if (IsTimetrial) return;
    IsMyTurn = false;
    OnlineCar::ins()->Move_Indicator_Deactivate();
    raceMessages::kUpdateTurn.send(RoomTarget::All, ownActor());
}

// A racer who has finished or dropped out passes no more turns that count: the round waits for the others alone. Its
// own window knows of its end before the others do, so a count of messages would start rounds at different points of
// the same stream in different windows; who has passed does not.
void MultiplayerGamePlay::notePass(int actor) {
    if (isDone(actor)) return;
    (std::ranges::count(playersProcessedTurn, actor) > 0 ? earlyPasses_ : playersProcessedTurn).push_back(actor);
    beginRoundIfDue();
}

void MultiplayerGamePlay::beginRoundIfDue() {
    const auto hasPassed = [this](int actor) {
        return isDone(actor) || std::ranges::count(playersProcessedTurn, actor) > 0;
    };
    if (!std::ranges::all_of(playerIDs, hasPassed)) return;
    playersProcessedTurn.clear();
    for (const int actor : std::exchange(earlyPasses_, {})) {
        if (!isDone(actor) && std::ranges::count(playersProcessedTurn, actor) == 0)
            playersProcessedTurn.push_back(actor);
    }
    IsMyTurn = true;
    ++roundsBegun;
    timer = maxTime;
    roundWait_ = 0;
    OnlineCar::ins()->Move_Indicator_Activate();
    CalculatePosition();
}

// A move goes to the sender too, and the sender counts its own progress where the room puts the move among the others'
// messages, as every other window does. Some go out after the pass: the way back after a crash, and the pass of the
// line on the way. Another racer's pass that begins the next round may already be on its way then, and a window that
// counted such a move at once would begin that round with it, while the others begin it without. The car itself
// moves at once.
void MultiplayerGamePlay::SendMyMove(Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle, const std::string& sp) {
    inactiveTime = 0;
    raceMessages::kPositionUpdate.send(RoomTarget::All, ownActor(), fromPos, fromAngle, toPos, toAngle, sp);
    ownMoves_.push_back(hasRaceBegun_);
    rooms().setPlayerProperty(playerKeys::kLap, lapsDone());
    rooms().setPlayerProperty(playerKeys::kTotalMoves, OnlineCar::ins()->MoveCounter);
    CalculatePosition();
}

void MultiplayerGamePlay::takeOwnMove(Vec3 fromPos, Vec3 toPos) {
    if (ownMoves_.empty()) return;
    // One from the time trial says nothing of the race.
    const bool counts = ownMoves_.front() && hasRaceBegun_;
    ownMoves_.pop_front();
    if (!counts) return;
    noteProgress(ownActor(), fromPos);
    noteProgress(ownActor(), toPos);
    CalculatePosition();
}

void MultiplayerGamePlay::SendSectorRecord(float sectorRecord, int sectorNumber) {
    raceMessages::kSectorRecordUpdate.send(RoomTarget::Others, ownActor(), sectorRecord, sectorNumber);
}

void MultiplayerGamePlay::UseWeatherStratPart(int gear, int weather) {
    raceMessages::kUseWeatherStratPart.send(RoomTarget::Others, ownActor(), gear, weather);
}

void MultiplayerGamePlay::LapComplete(float time, int lapNum) {
    raceMessages::kLapComplete.send(RoomTarget::Others, ownActor(), time, lapNum);
    multiplayerPRCs().LapComplete(ownActor(), time, lapNum);
    rooms().setPlayerProperty(playerKeys::kLap, lapsDone());
}

MultiplayerGamePlayRPCs& MultiplayerGamePlay::multiplayerPRCs() const {
    return object().get<MultiplayerGamePlayRPCs>();
}

Ref<MultiplayerOpponent> MultiplayerGamePlay::opponent(int actor) {
    const auto& cars = OnlineSetup::self()->opponents;
    const auto found = cars.find(actor);
    return found == cars.end() ? nullptr : found->second->find<MultiplayerOpponent>();
}

void MultiplayerGamePlay::hideCarOf(int actor) {
    if (const Ref<MultiplayerOpponent> car = opponent(actor)) car->object().setActive(false);
}

}  // namespace vx
