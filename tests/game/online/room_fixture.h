// For the tests of rooms: a party of games, and members who keep none of the rules.
#pragma once

#include <gtest/gtest.h>

#include "game/app/scenes.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_builder.h"
#include "tests/support/private_room.h"

namespace vx {

class RoomTest : public testing::Test {
protected:
    /// The controller of that game.
    MultiplayerController& roomOf(int index) {
        party[index];
        return *MultiplayerController::self();
    }

    /// One more game, which stays on the home screen and works its room client by hand. It obeys no message.
    Driver& addRogue(int type = kRacerType, DriverOptions options = {}) {
        Driver& rogue = party.add(std::move(options));
        rogue.step();
        rooms().setPlayerProperty(kPlayerTypeKey, type);
        connectToRooms();
        rooms().joinLobby("Tournaments");
        rogue.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
        return rogue;
    }

    /// Returns its actor number.
    static int intrude(Driver& rogue) {
        rogue.use();
        rooms().joinRoom(Party::kRoom);
        rogue.waitUntil([] { return rooms().inRoom(); }, "the room");
        rogue.step(3);
        return rooms().localActor();
    }

    void gather(int players, const std::string& password = {}) {
        for (int i = 0; i < players; ++i) party.add();
        party.gather(password);
        party[0].step(5);
    }

    TestServer server;
    Party party{server, 0};
};

}  // namespace vx
