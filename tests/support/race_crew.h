// The racers of an online race of any mode, each with its autopilot, all driving in lock step.
//
//     RaceCrew crew({&master, &racer});
//     crew.driveTimeTrial();
//     crew.startRace();
//     crew.driveToEnd();
//     EXPECT_EQ(outcomeOn(master), outcomeOn(racer));
#pragma once

#include <deque>
#include <map>
#include <ostream>

#include "game/online/race/multiplayer_game_play.h"
#include "tests/support/autopilot.h"

namespace vx {

class RaceCrew {
public:
    /// The games must be on one server, and in their race scene or on the way there.
    explicit RaceCrew(const std::vector<Driver*>& games);

    /// Runs before each round of presses.
    std::function<void()> meanwhile;

    /// Gives that racer another autopilot. At first each has one that uses the keys.
    void drive(Driver& racer, AutopilotOptions options);
    /// That racer presses nothing more until `drive`.
    void idle(Driver& racer);
    /// Takes out a game that is about to be destroyed.
    void forget(Driver& racer);

    /// The racers who are still in the room.
    std::vector<Driver*> present() const;
    /// It is the current game afterwards.
    Driver& master() const;

    /// Until every racer who is present has the racer list.
    void waitForList();
    /// Until the master is offered the start.
    void driveTimeTrial();
    /// The master presses the start, and the crew waits until all stand on the grid.
    void startRace();
    /// Until every racer who is present has the podium.
    void driveToEnd();
    /// All three, from the pits to the podium.
    void driveWholeRace();
    /// Every racer presses what its race calls for, until `done` or until nobody is present. `limit` is in seconds.
    void driveUntil(const std::function<bool()>& done, const std::string& what, float limit = 900);

private:
    struct Seat {
        Driver* game = nullptr;
        std::optional<Autopilot> pilot;
    };

    Seat& seatOf(const Driver& racer);
    bool allPresent(const std::function<bool(MultiplayerGamePlay&)>& test) const;
    /// Null if there is none. A master whose line has died thinks for a while that it still is one, so it may be any.
    Driver* offeredTheStart() const;

    std::deque<Seat> seats_;
};

/// That game's coordinator. The game is the current one afterwards.
MultiplayerGamePlay& raceOn(Driver& game);

/// How a race ended, by actor numbers, as one client sees it.
struct RaceOutcome {
    std::map<int, float> totalTimes;
    std::map<int, std::string> outOfRace;

    bool operator==(const RaceOutcome&) const = default;
};

RaceOutcome outcomeOn(Driver& game);
std::ostream& operator<<(std::ostream& stream, const RaceOutcome& outcome);

}  // namespace vx
