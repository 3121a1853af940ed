// Sits on a waypoint and judges the cell under it once the waypoint is armed. A verdict never changes the path: a car
// that heads for a curb glides until its own collider meets it.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class PathDetector;

class WaypointTrigger : public Component {
public:
    /// The waypoint on the car's own cell gives no verdict.
    bool IsWP0 = false;
    /// The last track cell that this waypoint met.
    Ref<Object> trackPieceObj;

protected:
    virtual void Hit_WP(bool IsValid);
    PathDetector& path() const;
    /// Puts the waypoint into its slot of the path.
    void takeSlot();

private:
    void onTriggerEnter(Object& other) override;
};

}  // namespace vx
