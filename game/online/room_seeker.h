// The way of an online controller into a room: it connects, enters a lobby, and joins or makes a room there. Each step
// is logged; a controller says how it enters its lobby, and overrides the steps at which it does more.
#pragma once

#include "engine/net/room_listener.h"

namespace vx {

class RoomSeeker : public RoomListener {
public:
    /// Goes straight on to the lobby when the client is connected and ready already.
    void ConnectToServer();

protected:
    ~RoomSeeker() = default;

    /// Once the client is connected and ready.
    virtual void enterLobby() = 0;

    void onConnected() override;
    void onReady() override;
    void onConnectFailed(std::string_view cause) override;
    void onJoinedLobby() override;
    void onLeftLobby() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;
    void onCreateRoomFailed() override;
};

}  // namespace vx
