// The room client's callbacks. A component gets them by deriving from this too; there is nothing to register.
// Every live listener of the scene is called, in the order of creation, and a failure ends that call alone.
#pragma once

#include <string_view>

#include "contract/room_state.h"

namespace vx {

class RoomListener {
public:
    virtual void onConnected() {}
    /// After `onConnected`, and again after `onLeftRoom`: the moment to join a lobby.
    virtual void onReady() {}
    virtual void onConnectFailed(std::string_view /*cause*/) {}
    /// The connection was lost, or ended by `disconnect`.
    virtual void onDisconnected() {}

    virtual void onJoinedLobby() {}
    /// Just before `onJoinedRoom`.
    virtual void onLeftLobby() {}
    /// After `onJoinedLobby`, even with no rooms, and after each change.
    virtual void onRoomListChanged() {}

    /// The creator gets it too. The room's properties, players and master are all known.
    virtual void onJoinedRoom() {}
    virtual void onLeftRoom() {}
    // After these the client is still in its lobby.
    virtual void onCreateRoomFailed() {}
    /// Also for a `joinOrCreateRoom` that found the room closed or full.
    virtual void onJoinRoomFailed() {}
    virtual void onJoinRandomFailed() {}

    /// The newcomer is counted already, with its properties.
    virtual void onPlayerEntered(const RoomPlayer& /*player*/) {}
    /// The leaver's last record. The room no longer lists it, and a new master is in place.
    virtual void onPlayerLeft(const RoomPlayer& /*player*/) {}
    // The writer gets these two as well.
    virtual void onPlayerPropertiesChanged(const RoomPlayer& /*player*/, const RoomProperties& /*changes*/) {}
    virtual void onRoomPropertiesChanged(const RoomProperties& /*changes*/) {}

protected:
    ~RoomListener() = default;
};

}  // namespace vx
