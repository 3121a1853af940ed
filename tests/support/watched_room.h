// A private room with a spectator, at any point between its start and its race.
//
//     WatchedRoom room({.password = "secret"});   // Ada and Ben have the board.
//     Driver& spectator = room.admit();
//     room.party.enterRace();
//     room.waitForCars(spectator);
#pragma once

#include "game/online/watching/l9_watcher_rpcs.h"
#include "tests/support/private_room.h"
#include "tests/support/race_crew.h"

namespace vx {

struct WatchedRoomOptions {
    int racers = 2;
    /// With one, the room takes bets.
    std::string password;
    /// -1 leaves the board empty.
    int readyMadeTrack = 0;
};

class WatchedRoom {
public:
    explicit WatchedRoom(const WatchedRoomOptions& options = {});

    /// One more game enters to watch, and buys the ticket if the room takes one.
    Driver& admit(DriverOptions options = {});
    /// Until that spectator has a car for each racer in the room.
    void waitForCars(Driver& spectator);
    /// Lets the racers' clocks run out in turn, so that they start in their own order.
    void skipTimeTrial();

    TestServer server;
    Party party;
    std::vector<Driver*> racerGames;
    RaceCrew crew;

private:
    bool isLocked_;
};

/// That game's client. The game is the current one afterwards.
L9_SpectatorRPCs& clientOn(Driver& spectator);

}  // namespace vx
