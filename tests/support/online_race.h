// A party in the race of any online mode, for those who are after the race and not after the way there: it meets in a
// private room.
//
//     OnlineRace race({.racers = 2});
//     race.enter();
//     race.skipTrials();
//     race.start();
//     Autopilot(race[0]).play("F");
#pragma once

#include "engine/core/math.h"
#include "tests/support/private_room.h"
#include "tests/support/race_crew.h"

namespace vx {

enum class RaceMode { PrivateRoom, Heat, TicketRoom, GrandPrixEvent };

/// Leaves behind in the current game what that mode's own lobby would have, before the race scene loads.
void enterMode(RaceMode mode);

struct OnlineRaceOptions {
    int racers = 1;
    RaceMode mode = RaceMode::PrivateRoom;
    /// A ready-made track, 0 to 2. With -1 the racers build one.
    int track = 0;
    /// For the first racer, who is the master.
    DriverOptions first;
};

/// Racer i has the actor number i + 1.
class OnlineRace {
public:
    /// Returns when the racers have the board and the room has its game; the master has yet to start the race.
    explicit OnlineRace(const OnlineRaceOptions& options = {});

    /// Also makes that game the current one.
    Driver& operator[](int racer) { return party[racer]; }
    /// One more member of the room, who stays on the home screen and so hears nothing.
    Driver& addSpectator();
    /// Ends that racer's game without warning.
    void quit(int racer);

    /// Returns when every racer stands in its box.
    void enter();
    /// Lets that racer's clock run out.
    void skipTrial(int racer);
    /// In the order of the racers, which is therefore that of the grid.
    void skipTrials();
    /// Returns at the beginning of the first turn after the countdown.
    void start();

    TestServer server;
    Party party;
    RaceCrew crew;
    /// The web service's id of the room's game.
    int gameId = 0;
};

/// Puts that racer's car, unknown to the others, on the cell behind the grid's first place, so that its "F" drives onto
/// the car there. Returns that cell's position.
Vec3 placeBehindPole(Driver& racer);

}  // namespace vx
