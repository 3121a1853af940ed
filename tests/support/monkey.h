// A player without a plan. It does, by a seed, whatever a person could: presses, keys, drags, typing and waiting, on a
// network that sometimes fails. Besides what the driver throws on, it throws when a game has long had nothing to press.
#pragma once

#include <deque>

#include "engine/core/random.h"
#include "tests/support/driver.h"

namespace vx {

class Monkey {
public:
    /// The game must have a server.
    Monkey(Driver& game, std::uint64_t seed) : game_(game), random_(seed) {}

    void act();
    /// Ends a network failure, and presses on, mostly what leads out, until it is on the home screen. Throws if it
    /// never gets there.
    void findWayHome();
    /// Its latest deeds, one a line.
    std::string diary() const;

private:
    void pressSomething();
    void pressTwice();
    void clickAnywhere();
    void dragSomething();
    void turnWheel();
    void tapKey();
    void typeText();
    void pause();
    /// Chance alone would never get a car round a lap.
    void driveWell();
    void loseConnection();
    void restart();

    void mendConnection();
    void watchForDeadEnd();
    void pressWayOut();
    /// Null if nothing can be pressed.
    Ref<Object> pickTarget();
    Vec2 anyPixel();
    bool oneIn(int count) { return random_.range(0, count) == 0; }
    template <class List>
    const auto& pick(const List& list) {
        return list[random_.range(0, static_cast<int>(std::size(list)))];
    }
    void note(const std::string& deed);

    Driver& game_;
    Random random_;
    std::deque<std::string> diary_;
    /// On the game's real-time clock.
    double lastOffer_ = 0;
    int deedsUntilMended_ = 0;
};

}  // namespace vx
