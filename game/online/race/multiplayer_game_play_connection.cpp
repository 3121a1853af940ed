// The coordinator's dealings with the room service itself.
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/app/scenes.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/online/race/race_messages.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/race/control/online_display.h"

namespace vx {

void MultiplayerGamePlay::UpdatingPING() { Ping_Txt->text = toText(rooms().ping()); }

void MultiplayerGamePlay::LeaveMultiplayer() {
    setTimeScale(1);
    leaveOnlinePlay(scenes::kMainMenu);
}

// A limit of 0 is the mark that `dropForInactivity` leaves. Such a player keeps reading why the
// race ended for it, not that the connection broke.
void MultiplayerGamePlay::onDisconnected() {
    logInfo("Disconnected!");
    if (maxAllowedInactiveTime == 0) return OnlineDisplay::ins()->EndGame_UI(kInactivityMessage);
    OnlineDisplay::ins()->connectionLost("Disconnected from server!");
}

void MultiplayerGamePlay::onPlayerEntered(const RoomPlayer& player) {
    logInfo(toText(player.actor) + " joined!");
    // The list went out before this spectator came, so the master sends it again, to the newcomer
    // alone.
    if (rooms().isMaster() && player.isSpectator()) raceMessages::kUpdatePlayerIds.sendTo(player.actor, playerIDs);
}

void MultiplayerGamePlay::JoinBestRoom() { rooms().joinLobby(); }

// An empty name asks for a room of one's own, under a random name.
void MultiplayerGamePlay::JoinRoom(const std::string& roomName) {
    rooms().joinOrCreateRoom(roomName.empty() ? MultiplayerController::RandomString(8) : roomName,
                             {.maxPlayers = kMostRacersInRoom});
}

void MultiplayerGamePlay::onRoomListChanged() {
    const std::vector<RoomListing>& list = rooms().roomList();
    for (const RoomListing& room : list) logInfo(room.toText());
    JoinRoom(list.empty() ? "" : list.front().name);
}

// The listed room may have filled or closed since the list came. The empty name makes a new room
// instead of trying that one again.
void MultiplayerGamePlay::onJoinRoomFailed() {
    logWarning("Error joining room!");
    JoinRoom("");
}

}  // namespace vx
