// The standings, the results, and the two ways in which a watched game ends.
#include <algorithm>
#include <ranges>

#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/room_races.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/render/caption.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/app/team_sponsors.h"
#include "game/menu/information_pop_up.h"
#include "game/online/car_colors.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/online/watching/l9_player_pos_ui.h"
#include "game/online/watching/l9_watcher_rpcs.h"
#include "game/online/watching/watcher_bets.h"
#include "game/race/control/online_setup.h"

namespace vx {
namespace {

/// What a place pays in this race: nothing in a private room, and in a tournament's, which its ticket codes lock, the
/// prizes that the ticket panel found for the room.
float prizeOfPlace(int place) {
    if (!roomKeys::isLockedByCodes(rooms().room().properties.getText(roomKeys::kLock))) return 0;
    const comunication& info = app();
    return prizes::TournamentPrizeForLevel(levels::kTournament, info.DS_SUB_LVL, place,
                                           {info.GPE_1st_Prize, info.GPE_2nd_Prize, info.GPE_3rd_Prize});
}

std::string resultOf(const RoomPlayer& racer) {
    return shownLine(racer.properties.getText(playerKeys::kRaceTime), kMostResultCharacters);
}

int placeOf(const RoomPlayer& racer) { return racer.properties.getInt(playerKeys::kRacePlace); }

std::string resultLine(int place, const std::string& name, const std::string& outcome) {
    return placeText(place) + "\t: " + name + "\t:\t" + outcome + "\n";
}

bool paysReward(const Json& reply) { return reply[webFields::kStatus] == webFields::kSucceeded; }

std::string rewardMessage(const Json& reply) {
    if (!paysReward(reply)) return "Unfortunately your player lost the race. Better luck next time.";
    return "<b><color=#ff7700>Congratulations!</color></b>\n\nYou won " +
           creditsText(reply[webFields::games::kReward].asFloat()) + " in race on winning player.";
}

}  // namespace

std::vector<RoomPlayer> L9_SpectatorRPCs::field() const {
    std::vector<RoomPlayer> all = racers();
    for (const auto& [actor, leaver] : disconnectedPlayers) all.push_back(leaver);
    std::ranges::sort(all, {}, &RoomPlayer::actor);
    return all;
}

// A racer publishes its figures after the move that changed them.
void L9_SpectatorRPCs::onPlayerPropertiesChanged(const RoomPlayer&, const RoomProperties&) { Update_PP_UI(); }

// Those who have left are gone from the table, as they are from the track. The rows keep the room's order; each shows
// its racer's place.
void L9_SpectatorRPCs::Update_PP_UI() {
    int slot = 0;
    const auto starters = std::ssize(field());
    for (const RoomPlayer& racer : racers()) {
        const RoomProperties& figures = racer.properties;
        const Team* team = app().teamSponsors->GetSponsorWithID(figures.getInt(playerKeys::kTeam));
        // A finisher's count has run past the last lap, which is the one it ended in; the rooms that can be watched
        // all race the same laps.
        const int lap = std::clamp(figures.getInt(playerKeys::kLap), 0, roomRaces::kLaps - 1) + 1;
        // A racer's own word: a place that nobody in the field can have is none.
        const int said = figures.getInt(playerKeys::kPosition);
        const int place = said >= 1 && said <= starters ? said : 0;
        pp_ui_scr->UpdatePlayerData(++slot, ColorAt(figures.getInt(playerKeys::kColor)), place,
                                    team ? team->t_name : "", racer.nickName, lap,
                                    static_cast<float>(figures.getInt(playerKeys::kFuel)), prizeOfPlace(place));
    }
    for (const Ref<Object>& row : pp_ui_scr->PlayerPosition_R | std::views::drop(slot)) {
        if (row) row->setActive(false);
    }
}

// Nobody repeats a message for a late joiner, but what it meant is in the racers' properties.
void L9_SpectatorRPCs::catchUp() {
    bets().catchUp();
    if (onlineSession().isTimeTrial) return;
    for (const RoomPlayer& racer : racers()) {
        if (resultOf(racer).empty()) continue;
        placeOf(racer) == kNoPlace ? OutOfRace(racer.actor, resultOf(racer)) : RaceComplete(racer.actor);
    }
}

void L9_SpectatorRPCs::RaceComplete(int sender) {
    hasAFinisher_ = true;
    bets().close();
    start(UpdateRaceResults());
    if (const Ref<MultiplayerOpponent> car = carOf(sender)) car->Hide();
}

void L9_SpectatorRPCs::OutOfRace(int sender, const std::string& said) {
    const std::string reason = shownLine(said, kMostResultCharacters);
    if (const RoomPlayer* racer = rooms().player(sender); racer && !outOfRace.contains(sender)) {
        announce(racer->nickName + outOfRaceNews(reason));
    }
    takeOut(sender, reason);
    cancelIfNobodyRaces();
    start(UpdateRaceResults());
}

void L9_SpectatorRPCs::TakeOutIdle(int actor) {
    if (std::ranges::count(playerIDs, actor) > 0) OutOfRace(actor, kInactive);
}

void L9_SpectatorRPCs::onPlayerLeft(const RoomPlayer& player) {
    if (!player.isSpectator()) {
        disconnectedPlayers[player.actor] = player;
        // Words for it, as in the racers' windows: one who had finished or dropped out left nothing unsaid.
        if (!isOver_ && resultOf(player).empty() && !outOfRace.contains(player.actor)) {
            announce(player.nickName + outOfRaceNews(kDisconnected));
        }
        takeOut(player.actor, kDisconnected);
        // Gone from the room, it is gone from the track too, as in the racers' windows.
        if (const Ref<MultiplayerOpponent> car = carOf(player.actor)) car->Hide();
        Update_PP_UI();
    }
    // Also after a spectator: that may have been the master, gone before its report.
    cancelIfNobodyRaces();
}

void L9_SpectatorRPCs::takeOut(int actor, const std::string& reason) {
    if (outOfRace.contains(actor)) return;
    outOfRace[actor] = reason;
    parkInPit(actor);
    if (const Ref<Object> pit = pitOf(actor)) signPitOut(*pit);
}

Routine L9_SpectatorRPCs::UpdateRaceResults() {
    // The racer publishes its result a moment after its message.
    co_await seconds(1);
    raceResultPanel->setActive(true);
    raceResultText->text = resultLines();
    bets().timeTrialDialog->setActive(false);
    raceResultDialog->setActive(true);
}

std::string L9_SpectatorRPCs::resultLines() const {
    std::vector<RoomPlayer> all = field();
    std::ranges::stable_sort(all, {}, placeOf);
    std::string lines;
    for (const RoomPlayer& racer : all) {
        // A racer's own word: a place that nobody in the field can have is none.
        const int place = placeOf(racer) >= 1 && placeOf(racer) <= std::ssize(all) ? placeOf(racer) : kNoPlace;
        if (!resultOf(racer).empty()) lines += resultLine(place, racer.nickName, resultOf(racer));
    }
    for (const auto& [actor, reason] : outOfRace) {
        const auto racer = std::ranges::find(all, actor, &RoomPlayer::actor);
        if (racer != all.end() && resultOf(*racer).empty()) lines += resultLine(kNoPlace, racer->nickName, reason);
    }
    return lines;
}

// A race that somebody finished is over, not cancelled, when the rest go: the finishers may have left before their
// master's word of the end went out, and the room's record ends the game at the service.
void L9_SpectatorRPCs::cancelIfNobodyRaces() {
    const auto isOut = [this](const RoomPlayer& racer) { return outOfRace.contains(racer.actor); };
    if (isOver_ || !std::ranges::all_of(racers(), isOut)) return;
    hasAFinisher_ ? GameEnded(rooms().localActor()) : CancelGameRequest();
}

void L9_SpectatorRPCs::CancelGameRequest() {
    if (!rooms().isMaster()) return;
    const auto tellAll = [](const std::string&) {
        if (rooms().inRoom()) raceMessages::kGameCancelled.send(RoomTarget::All, rooms().localActor());
    };
    const auto apologise = [this](const std::string&) {
        showLastMessage("<b><color=#ff7700>Game Error!</color></b>\n\nSomething is wrong. Please try again later.");
    };
    service().CancelGame(roomGameId(), {this, tellAll}, {this, apologise});
}

void L9_SpectatorRPCs::GameEnded(int) {
    // A second word of the end, from a new master, claims no second reward.
    if (std::exchange(isOver_, true)) return;
    // The last racer on the track may have left, which draws no results.
    start(UpdateRaceResults());
    const RoomProperties& own = rooms().localPlayer().properties;
    if (own.getInt(kPlayerTypeKey, kSpectatorType) != kSpectatorType) return;
    // The service is asked even so: it holds the bets, and one whose answer was lost may have been taken.
    service().GetReward(roomGameId(), own.getInt(kUserIdKey), {this, [this](const std::string& reply) {
                                                                   const Json answer = Json::parse(reply);
                                                                   // Whoever placed no bet has no player to lose.
                                                                   if (!paysReward(answer) && !bets().hasBet()) return;
                                                                   showMessage(rewardMessage(answer),
                                                                               paysReward(answer));
                                                               }});
}

void L9_SpectatorRPCs::GameCancelled(int) {
    isOver_ = true;
    if (!rooms().localPlayer().isSpectator()) return;
    showLastMessage("<b><color=#ff7700>" + std::string(kCancelledTitle) +
                    "</color></b>\n\nUnfortunately, all the players whether disconnected or run "
                    "out of fuel.");
}

void L9_SpectatorRPCs::onDisconnected() {
    if (runtime().sceneChangePending()) return;
    showLastMessage("Disconnected from server!\n\n" + lostRoomServerNoteForSpectator(bets().hasBet()));
}

void L9_SpectatorRPCs::announce(const std::string& news) {
    if (const Ref<Information_PopUp> popUp = Information_PopUp::Instance()) popUp->ShowMessage(escapeTags(news));
}

void L9_SpectatorRPCs::showMessage(const std::string& text, bool cheers) {
    messageCheers = cheers;
    // The pop-up would lie over the message.
    if (const Ref<Information_PopUp> popUp = Information_PopUp::Instance()) popUp->deactive_btn();
    msgTxt->text = text;
    msgPanel->setActive(true);
}

void L9_SpectatorRPCs::showLastMessage(const std::string& text) {
    showMessage(text);
    Event<>& pressed = msgButton->onClick;
    pressed.clear();
    pressed.add([] { leaveOnlinePlay(scenes::kMainMenu); });
}

}  // namespace vx
