// The goal of a tutorial step: how many moves of each kind the player is to make, and how many have been made.
#pragma once

#include <string_view>

namespace vx {

class Object;

struct Objective {
    Objective(int f, int t, int ls, int g) : forward(f), turn(t), laneShift(ls), gear(g) {}

    /// A target of 0 is no part of the goal.
    int forward, turn, laneShift, gear;
    /// None passes its target.
    int useForward = 0, useTurn = 0, useLane = 0, useGear = 0;

    bool IsComplete() const;
    /// Counts the move of that button, and with `gearChange` also a change of gear.
    void ObjectiveAction(std::string_view act, bool gearChange);
    /// Writes a line for each target on the pop-up's child "msg", and shows the pop-up.
    void UpdateObjectivePopup(Object& popup) const;
    void Reset();
};

}  // namespace vx
