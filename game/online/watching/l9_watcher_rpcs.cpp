// The racers' cars, and the messages that move them.
#include "game/online/watching/l9_watcher_rpcs.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "game/online/car_colors.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/online/watching/watcher_bets.h"
#include "game/race/control/online_setup.h"

namespace vx {

// Takes in the racers' messages and turns them into remote cars that stand, move, hide and show
// again. The track and the list of actor numbers can come in either order, and the cars are seated
// once both are there. After that, moves drive the cars, a trial time hides the sender's car, and
// the start puts it on the grid. The order of playerIDs decides the pits, while gamePlayers holds
// the cars that the standings and the cameras also read.
void L9_SpectatorRPCs::onCreate() {
    using namespace raceMessages;
    using Self = L9_SpectatorRPCs;
    kUpdatePlayerIds.receive(*this, &Self::UpdatePlayerIDs, playerIDs);
    kPositionUpdate.receive(*this, &Self::PositionUpdate, playerIDs);
    kTimetrialTime.receive(*this, &Self::TimetrialTime, playerIDs);
    kStartRace.receive(*this, &Self::StartRace, playerIDs);
    kStartRaceAtTime.receive(*this, &Self::StartRaceAtTime, playerIDs);
    kSectorRecordUpdate.receive(*this, &Self::SectorRecordUpdate, playerIDs);
    kRaceComplete.receive(*this, &Self::RaceComplete, playerIDs);
    kOutOfRace.receive(*this, &Self::OutOfRace, playerIDs);
    kTakeOutIdle.receive(*this, &Self::TakeOutIdle, playerIDs);
    kGameEnded.receive(*this, &Self::GameEnded, playerIDs);
    kGameCancelled.receive(*this, &Self::GameCancelled, playerIDs);
    kUpdateTurn.ignore(*this);
    kLapComplete.ignore(*this);
    kUseWeatherStratPart.ignore(*this);
}

SpectatorBets& L9_SpectatorRPCs::bets() const { return object().get<SpectatorBets>(); }

void L9_SpectatorRPCs::onTrackBuilt() {
    // Set before the racers are seated, because a list that comes later is seated only when this
    // is true. The bet countdown and the cameras wait for it too.
    isRead = true;
    object().get<SectorBoard>().findTexts();
    object().get<SectorBoard>().UpdateSectorRecords();
    if (!playerIDs.empty()) return seatRacers();
    raceMessages::kRequestPlayers.send(RoomTarget::Master, rooms().localActor());
}

void L9_SpectatorRPCs::UpdatePlayerIDs(const std::vector<int>& ids) {
    // Kept even before the track is built, so that onTrackBuilt finds the list and need not ask
    // for it.
    playerIDs = ids;
    if (isRead) seatRacers();
}

// Can run again with a new list. The signs are drawn afresh, but a racer who has a car keeps it
// where it is, since CreatePlayer then returns none.
void L9_SpectatorRPCs::seatRacers() {
    for (const int actor : playerIDs) {
        const RoomPlayer* racer = rooms().player(actor);
        const Ref<Object> pit = pitOf(actor);
        if (!racer || !pit) continue;
        signPit(*pit, ColorAt(colorNumberOf(*racer)), racer->nickName);
        // Only a car made just now goes on to the grid, and only after the start. A car that is
        // already racing must not be set back to its starting place.
        if (CreatePlayer(*racer, pit->position(), headingOfPit(*pit)) && hasSeenStart_) placeOnGrid(*racer);
    }
    signEmptyPits(static_cast<int>(playerIDs.size()));
    // Runs on the first seating alone, after the cars have been made.
    if (!std::exchange(hasCaughtUp_, true)) catchUp();
    Update_PP_UI();
}

// With playerIDs {4, 2, 7}, actor 2 has index 1 and so gets PitAt(1). An actor who is not in the
// list has no pit.
Ref<Object> L9_SpectatorRPCs::pitOf(int actor) const {
    const auto entry = std::ranges::find(playerIDs, actor);
    return entry == playerIDs.end() ? nullptr : PitAt(static_cast<int>(entry - playerIDs.begin()));
}

Ref<MultiplayerOpponent> L9_SpectatorRPCs::CreatePlayer(const RoomPlayer& racer, Vec3 fromPos, float fromAngle) {
    if (gamePlayers.contains(racer.actor)) return {};
    auto& car = instantiate(opponentModel).add<MultiplayerOpponent>(racer.actor);
    car.UpdatePositionImmediate(fromPos);
    car.UpdateRotationImmediate(fromAngle);
    car.infoObjRef = oppInfoBox;
    car.infoHexObj_Ref = InfoHex;
    car.InitSettings(*infoLayer);
    const int color = colorNumberOf(racer);
    // A negative team number is painted as team 0.
    car.paint(ColorAt(color), std::max(racer.properties.getInt(playerKeys::kTeam), 0));
    car.Player_Color = UI_ColorAt(color);
    // From here on carOf finds the car. Its place in this map is also the index by which the
    // cameras select it.
    return gamePlayers[racer.actor] = car;
}

// Numbers 1 and 2 have shades of their own for the interface, and the others use the car's colour
// with the alpha of cAlpha. A number outside kCarColors gives white and is never used as an index.
Color L9_SpectatorRPCs::UI_ColorAt(int number) const {
    constexpr int kGreenNumber = 1, kGreyNumber = 2;
    logInfo("<color=red>" + object().name + " color at: </color>" + toText(number));
    if (number < 0 || number >= std::ssize(kCarColors)) return kWhite;
    if (number == kGreenNumber) return {0.078f, 0.92f, 0.078f, cAlpha};
    if (number == kGreyNumber) return {0.2f, 0.2f, 0.2f, cAlpha};
    return ColorAt(number).withAlpha(cAlpha);
}

// Moves from unknown senders, spectators and racers who are out are dropped. A move that comes
// before its sender was seated makes the car itself.
void L9_SpectatorRPCs::PositionUpdate(int sender, Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle,
                                      const std::string& sp) {
    const RoomPlayer* racer = rooms().player(sender);
    if (!racer || racer->isSpectator() || outOfRace.contains(sender)) return;
    logInfo(toText(sender));
    logInfo("<color=lime> Updating Player Information UI </color>");
    Update_PP_UI();

    const bool isNew = !carOf(sender);
    // A first move that starts at the origin is shown from the sender's pit instead, if it has
    // one.
    if (isNew && fromPos == kZero && pitOf(sender)) fromPos = pitOf(sender)->position();
    // CreatePlayer returns none only for a racer who has a car, and isNew rules that out, so the
    // result can be dereferenced.
    MultiplayerOpponent& car = isNew ? *CreatePlayer(*racer, fromPos, fromAngle) : *carOf(sender);
    car.showMove(fromPos, fromAngle, toPos, toAngle);
    if (const TextureRef icon = StratPartImage(sp); icon && !isNew) car.ShowStratPart(icon);
}

TextureRef L9_SpectatorRPCs::StratPartImage(const std::string& name) const {
    const auto found = std::ranges::find_if(stratParts, [&](const auto& part) { return name == nameOf(part.first); });
    return found == stratParts.end() ? nullptr : found->second;
}

// The sender's car stays hidden until placeOnGrid shows it again. The trial flag is set only
// before the start, since a late time would otherwise turn a running race back into a trial.
void L9_SpectatorRPCs::TimetrialTime(int sender, float) {
    // The room counts as racing once its master has a time, while the others may still be on their lap.
    if (!hasSeenStart_) onlineSession().isTimeTrial = true;
    if (const Ref<MultiplayerOpponent> car = carOf(sender)) car->Hide();
    bets().start(bets().UpdateTimeTrialResults());
}

void L9_SpectatorRPCs::StartRace() {
    // A repeated start does nothing, so cars under way are not put back on the grid.
    if (std::exchange(hasSeenStart_, true)) return;
    for (const RoomPlayer& racer : racers()) placeOnGrid(racer);
    // Clears the trial flag and passes on its old value: true means that this spectator was here
    // for the trial. The flag is already false when the bets handle the start.
    bets().onRaceStarted(std::exchange(onlineSession().isTimeTrial, false));
}

// Does nothing for a racer without a car or a published trial place, so it can be called again
// once the place is known.
void L9_SpectatorRPCs::placeOnGrid(const RoomPlayer& racer) {
    const Ref<MultiplayerOpponent> car = carOf(racer.actor);
    if (!car || !racer.properties.has(playerKeys::kTrialPlace)) return;
    car->UpdatePositionImmediate(PositionAt(racer.properties.getInt(playerKeys::kTrialPlace), car->object()));
    if (const Ref<Object> pit = pitOf(racer.actor)) car->UpdateRotationImmediate(headingOfPit(*pit));
    car->Show();
}

void L9_SpectatorRPCs::StartRaceAtTime(int sender, float) {
    const RoomPlayer* racer = rooms().player(sender);
    // A slow racer may learn of its place only after the master has given the start.
    if (racer) placeOnGrid(*racer);
}

void L9_SpectatorRPCs::parkInPit(int actor) {
    const Ref<MultiplayerOpponent> car = carOf(actor);
    const Ref<Object> pit = pitOf(actor);
    if (!car || !pit) return;
    car->UpdatePositionImmediate(pit->position());
    car->UpdateRotationImmediate(headingOfPit(*pit));
}

void L9_SpectatorRPCs::SectorRecordUpdate(int, float time, int sector) {
    SectorBoard& boards = object().get<SectorBoard>();
    boards.offerRecord(sector, time);
    boards.showPlayerTime(sector, time);
    boards.UpdateSectorRecords();
}

// Each of the two toggles closes the other's dialog first, so opening one by its button never
// leaves both on the screen.
void L9_SpectatorRPCs::BtnToggleTimeTrialPanel() {
    raceResultDialog->setActive(false);
    bets().timeTrialDialog->setActive(!bets().timeTrialDialog->activeSelf());
}

void L9_SpectatorRPCs::BtnToggleRacePanel() {
    bets().timeTrialDialog->setActive(false);
    raceResultDialog->setActive(!raceResultDialog->activeSelf());
}

}  // namespace vx
