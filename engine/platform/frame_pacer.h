// Turns the wall clock into whole steps of the game.
#pragma once

namespace vx {

class FramePacer {
public:
    /// A stall longer than this many steps is lost rather than raced through.
    static constexpr int kMostSteps = 12;

    /// How many steps are due, now that `elapsed` more seconds have passed. May be 0.
    int stepsAfter(double elapsed);
    /// Seconds until `steps` steps are due.
    double secondsUntil(int steps) const;

private:
    double owed_ = 0;
};

}  // namespace vx
