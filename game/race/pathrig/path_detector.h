// The heart of the rig: an object that stands on the car's cell, with a waypoint on each cell that a move can reach.
// Laying a path arms its waypoints; each then judges the cell under it and sets the car going. The rig stays behind
// while the car glides, and the car fetches it when the move ends.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class PathDetector;

/// Goes through a detector's points, reading them afresh at every step, and ends at the first empty slot.
class PointsWalk {
public:
    explicit PointsWalk(Ref<PathDetector> detector) : detector_(std::move(detector)) {}

    /// False once the walk has ended.
    bool step();
    const Ref<Object>& current() const { return current_; }

private:
    Ref<PathDetector> detector_;
    Ref<Object> current_;
    bool begun_ = false;
};

class PathDetector : public Component {
public:
    /// The path laid last: `WP_0`, the waypoints in driving order, then empty slots.
    std::vector<Ref<Object>> Points;
    /// Where the walk stands, and its step.
    int index = 0;
    int direction = 0;
    /// The cell that the car entered last.
    Ref<Object> Last_Destination_WP;

    /// Lays nothing for a path that does not exist in that gear.
    virtual void Assign_Path(const std::string& ButtonName, int Gear_No);
    /// Turns the rig by a further 60 degrees, for a double turn.
    void RotatePath(bool antiClock);
    /// Empties every slot but the first.
    void Path_Nulled();
    PointsWalk GetPathsEnumerator() { return PointsWalk(*this); }
    /// Hands a judged path over to the car.
    virtual void MoveToTarget();

    /// The waypoints of `Points` up to the first empty slot.
    std::vector<Ref<Object>> laidPoints() const;
    /// From laying a path until the physics step that should have judged it is over.
    virtual bool awaitsVerdict() const { return stepsToVerdict_ > 0; }
    /// Switches off every waypoint but `WP_0`, so that none reports under a later move.
    void disarm();

protected:
    explicit PathDetector(int slots) : Points(slots) {}

    virtual void Finalize_Last_Dest_Point();

private:
    void onFixedUpdate() override;

    int stepsToVerdict_ = 0;
};

}  // namespace vx
