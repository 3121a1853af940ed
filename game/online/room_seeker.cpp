/*
 * Takes the client from connecting to its lobby and logs the steps. ConnectToServer calls onReady
 * itself when the connection already stands, so both ways reach enterLobby through that one
 * method.
 */
#include "game/online/room_seeker.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/online/online_session.h"

namespace vx {

void RoomSeeker::ConnectToServer() {
    if (rooms().isConnectedAndReady()) {
        onReady();
    } else {
        connectToRooms();
    }
}

void RoomSeeker::onConnected() { logInfo("Connected!"); }

// An override that leaves this one out has to enter the lobby itself.
void RoomSeeker::onReady() {
    logInfo("Connected to master!");
    enterLobby();
}

void RoomSeeker::onConnectFailed(std::string_view cause) { logWarning(fmt::format("Connnection failed: {}", cause)); }

void RoomSeeker::onJoinedLobby() { logInfo("In Lobby"); }

void RoomSeeker::onLeftLobby() { logInfo("Left from lobby"); }

void RoomSeeker::onJoinedRoom() { logInfo("Room Joined: " + rooms().room().name); }

void RoomSeeker::onLeftRoom() { logInfo("Left from room"); }

void RoomSeeker::onCreateRoomFailed() { logWarning("Unable to create Room!"); }

}  // namespace vx
