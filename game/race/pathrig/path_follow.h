// Glides the car from waypoint to waypoint. In every frame without a glide it hands over to the car, which closes the
// move and keeps the rig on its cell.
#pragma once

#include <optional>

#include "contract/track_laps.h"
#include "game/race/pathrig/path_detector.h"

namespace vx {

struct GlideRules {
    /// The speed, in units a second, is 1 + gear / `gearsPerUnit`, and at most `topSpeed`.
    float gearsPerUnit = trackLaps::kGearsPerGlideUnit;
    float topSpeed = kLargestFloat;
    /// The car is put on the first point instead of gliding there.
    bool snapsToStart = false;
    bool reportsNode = true;
};

class PathFollow : public Component {
public:
    Ref<PathDetector> Path;
    float Speed = 0;
    /// A point is reached when the squared distance to it is below this.
    float MaxDistanceToGoal = 0.0001f;
    /// None while the car rests.
    std::optional<PointsWalk> _currentPoint;
    /// Rises at the first point, and stays up until the car has closed the move.
    bool IsMoving = false;
    /// Holds a glide where it is.
    bool CheckCarMovement = false;

    /// Starts along the detector's path, afresh if a glide is under way.
    void Move();
    bool hasWaypoint() const { return _currentPoint && _currentPoint->current(); }

protected:
    explicit PathFollow(GlideRules rules) : rules_(rules) {}

    void onUpdate() override;

private:
    void onPointReached();
    void Send_Position();

    GlideRules rules_;
};

}  // namespace vx
