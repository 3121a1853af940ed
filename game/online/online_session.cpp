#include "game/online/online_session.h"

#include <algorithm>

#include "engine/render/caption.h"
#include "engine/scene/runtime.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"
#include "game/online/car_colors.h"

namespace vx {

std::vector<RoomPlayer> racers() {
    std::vector<RoomPlayer> players = rooms().players();
    std::erase_if(players, [](const RoomPlayer& player) { return player.isSpectator(); });
    return players;
}

std::vector<int> racerOrder() {
    std::vector<int> order;
    for (const RoomPlayer& racer : racers()) order.push_back(racer.actor);
    if (rooms().isMaster()) std::ranges::stable_partition(order, [](int id) { return id == rooms().localActor(); });
    return order;
}

std::string shownRoomName(std::string_view name) {
    constexpr int kMostCharacters = 32;
    return shownLine(name, kMostCharacters);
}

std::string userIdOf(const RoomPlayer& player) { return player.properties.getText(kUserIdKey); }

// Two racers cannot drive one colour. Every window judges alike, by the room's order: the racer who came first keeps
// it, and the other has none until it chooses again.
int colorNumberOf(const RoomPlayer& player) {
    const auto colorOf = [](const RoomPlayer& racer) { return racer.properties.getInt(playerKeys::kColor, kNoColor); };
    const int color = colorOf(player);
    if (color == kNoColor || player.isSpectator()) return color;
    const auto takenBefore = [&](const RoomPlayer& other) {
        return other.actor < player.actor && !other.isSpectator() && colorOf(other) == color;
    };
    return std::ranges::any_of(rooms().players(), takenBefore) ? kNoColor : color;
}

bool everyRacerHasAColor() {
    return std::ranges::none_of(racers(), [](const RoomPlayer& racer) { return colorNumberOf(racer) == kNoColor; });
}

int roomGameId() { return rooms().room().properties.getInt(roomKeys::kGameId); }

bool fromRacer(const RoomMessage& message) { return !message.sender.isSpectator(); }

void connectToRooms() { rooms().connect("v" + app().Build_Version, app().UserToken); }

void leaveOnlinePlay(int scene) {
    rooms().disconnect();
    destroy(findObject("Track"));
    LoadingScreenManager::LoadScene(scene);
}

int roomListScene(int raceScene) {
    switch (raceScene) {
        case scenes::kTicketRace: return scenes::kTicketRooms;
        case scenes::kBettingRace: return scenes::kBettingRooms;
        case scenes::kEventRace: return scenes::kEventLobby;
        case scenes::kOnlineRace:
        case scenes::kSpectating:
        case scenes::kPrivateRooms: {
            const ModeRules& rules = rulesOf(app().sceneMode());
            if (rules.eventStages) return scenes::kEventLobby;
            return rules.privateRooms() ? scenes::kPrivateRooms : scenes::kMainMenu;
        }
        case scenes::kHeatBuilding: return scenes::kMainMenu;
        default: return raceScene;
    }
}

void returnToRoomList() {
    const int list = roomListScene(runtime().sceneIndex());
    // The ticket rooms open their list as they start; these two open theirs when told.
    onlineSession().opensRoomList = list == scenes::kPrivateRooms || list == scenes::kEventLobby;
    leaveOnlinePlay(list);
}

namespace {

/// A server that stops ends its rooms' races as they stand, as a restart would: without a finisher a race counts for
/// nothing, and what was paid for it goes back.
std::string lostRoomServerNote(std::string_view refund, std::string_view otherwise) {
    return "The room's server can no longer be reached. If it has stopped, the race ends where it stands: while nobody "
           "has finished, no place in it counts" +
           std::string(refund) + ". If only your own connection broke, " + std::string(otherwise) + ".";
}

}  // namespace

std::string lostRoomServerNote(Mode mode) {
    std::string_view refund;
    switch (rulesOf(mode).entry) {
        case Entry::Free: break;
        case Entry::Ticket: refund = " and every ticket paid for it is refunded in full"; break;
        case Entry::TournamentTicket: refund = " and a tournament ticket used for it is given back"; break;
    }
    return lostRoomServerNote(refund, "the others race on without you");
}

std::string lostRoomServerNoteForSpectator(bool hasBet) {
    return lostRoomServerNote(hasBet ? " and your bet is refunded in full" : "", "the race goes on without you");
}

}  // namespace vx
