#include "game/online/online_session.h"

#include <algorithm>

#include "engine/render/caption.h"
#include "game/app/comunication.h"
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

int colorNumberOf(const RoomPlayer& player) { return player.properties.getInt(playerKeys::kColor, kNoColor); }

int roomGameId() { return rooms().room().properties.getInt(roomKeys::kGameId); }

bool fromRacer(const RoomMessage& message) { return !message.sender.isSpectator(); }

void connectToRooms() { rooms().connect("v" + app().Build_Version, app().UserToken); }

void leaveOnlinePlay(int scene) {
    rooms().disconnect();
    destroy(findObject("Track"));
    LoadingScreenManager::LoadScene(scene);
}

}  // namespace vx
