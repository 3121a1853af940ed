// The three ways out of a race, and its end: a racer finishes, drops out or leaves the room.
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/app/services_handler.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/multiplayer_game_play_rpcs.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"

namespace vx {

// The others get the message and this client applies it by a direct call, so its own window knows
// of the finish before theirs do. `OutOfRace` works the same way.
void MultiplayerGamePlay::SendRaceComplete() {
    raceMessages::kRaceComplete.send(RoomTarget::Others, rooms().localActor());
    multiplayerPRCs().RaceComplete(rooms().localActor());
}

void MultiplayerGamePlay::OutOfRace(const std::string& reason) {
    raceMessages::kOutOfRace.send(RoomTarget::Others, rooms().localActor(), reason);
    multiplayerPRCs().OutOfRace(rooms().localActor(), reason);
}

void MultiplayerGamePlay::onPlayerLeft(const RoomPlayer& player) {
    logInfo(toText(player.actor) + " disconnected!");
    // Kept before anything else: once the member is gone from the room, `infoOf` finds its name,
    // id and moves only here, and the steps below rank and name the racers.
    disconnectedPlayers[player.actor] = infoOf(player);
    if (std::ranges::count(playerIDs, player.actor) > 0) {
        // Words for it, as for a racer who drops out in any other way.
        if (!isDone(player.actor))
            MultiplayerGamePlayRPCs::announceAbout(player.nickName, outOfRaceNews(kDisconnected));
        // The leaver has to be done before the round is looked at. If the round waited for it
        // alone, `beginRoundIfDue` now finds that everybody has passed and begins the next one.
        takeOutLeaver(player.actor);
        beginRoundIfDue();
        OnlineCar::ins()->UpdateRaceCompleteDialog();
        endIfDue();
    }
    // The leaver may have been the master, with its duties now fallen to this client.
    // `actsAsMaster_` lets them be taken over just once.
    if (rooms().isMaster() && !actsAsMaster_) takeOverAsMaster();
    if (isReady) OnlineDisplay::ins()->UpdateTimetrialResults();
}

bool MultiplayerGamePlay::isDone(int actor) const { return std::ranges::count(reachOrder, actor) > 0; }

// A finisher has no entry in `outOfRace`, so a single one makes this false.
bool MultiplayerGamePlay::AllOutOfRace() const {
    return std::ranges::all_of(playerIDs, [this](int actor) { return outOfRace.contains(actor); });
}

// Adds to `reachOrder` without looking, so a caller first makes sure that the racer is not done; a
// second entry would end the race too early. The position is worked out last, when the tables
// already show the racer as out.
void MultiplayerGamePlay::takeOut(int actor, const std::string& reason) {
    outOfRace[actor] = reason;
    reachOrder.push_back(actor);
    hideCarOf(actor);
    if (const Ref<OnlineSetup> setup = OnlineSetup::self()) setup->markOut(actor);
    CalculatePosition();
}

void MultiplayerGamePlay::takeOutLeaver(int actor) {
    if (isDone(actor)) return;
    // A line can break between a racer's last lap and its word that it has finished.
    if (std::ranges::count(RaceWinners(), actor) > 0) {
        // It closed all its laps, so it stays a finisher with its time and gets no entry in
        // `outOfRace`.
        reachOrder.push_back(actor);
        hideCarOf(actor);
    } else {
        takeOut(actor, kDisconnected);
    }
}

void MultiplayerGamePlay::endIfDue() {
    // `reachOrder` names each racer once, so comparing sizes is enough: with four racers, the
    // fourth entry ends the race. `isReady` keeps an empty racer list, where 0 is not less than 0,
    // from ending it at once.
    if (isOver_ || !isReady || reachOrder.size() < playerIDs.size()) return;
    isOver_ = true;
    OnlineDisplay& display = *OnlineDisplay::ins();
    if (finishers().empty()) {
        // Nobody for a podium: the results say how each racer went out, the same in every window, the spectators'
        // too.
        OnlineCar::ins()->UpdateRaceCompleteDialog();
        if (display.resultsTitle) display.resultsTitle->text = kCancelledTitle;
        display.End_Panel->setActive(false);
        display.resultsPanel->setActive(true);
        if (const Ref<Object> waiting = display.resultsPanel->findDescendant("Waiting")) waiting->setActive(false);
    } else {
        display.ShowVictoryPodio();
        display.resultsPanel->setActive(false);
    }
    // The service settles the player's place by this upload.
    service().SyncMoveHistory({this, [this](const std::string&) { askForBalance(); }});
    display.resultsPanel->child("MainMenu_Btn").setActive(true);
    reportEnd();
}

// A reply from which no balance can be taken leaves the figures on the screen as they are.
void MultiplayerGamePlay::askForBalance() {
    service().GetPlayerInfo({this, [](const std::string& reply) {
                                 if (!takePlayerBalance(reply)) return;
                                 OnlineDisplay& display = *OnlineDisplay::ins();
                                 display.showBalance();
                                 display.UpdateVorlixCredits_UI();
                             }});
}

// Called at the end of the race and again by whoever becomes master, so the report still goes out
// if the old master left before making it. `isReported_` is set before the request, so that no
// second call sends another while the reply is on its way.
void MultiplayerGamePlay::reportEnd() {
    if (!isOver_ || isReported_ || !rooms().isMaster()) return;
    isReported_ = true;
    const auto thenSend = [this](const RaceMessage<int>& message) {
        return ResponseFunction(this, [this, message](const std::string&) {
            askForBalance();
            // The others hear of it only after the service has replied, and the player may have
            // left the room by then.
            if (rooms().inRoom()) message.send(RoomTarget::Others, rooms().localActor());
        });
    };
    if (AllOutOfRace()) {
        service().CancelGame(roomGameId(), thenSend(raceMessages::kGameCancelled));
    } else if (roomGameId() > 0) {
        // `winnerID` is what `ResultTexts` last took from the first finisher.
        service().EndGame(roomGameId(), winnerID, thenSend(raceMessages::kGameEnded));
    }
}

}  // namespace vx
