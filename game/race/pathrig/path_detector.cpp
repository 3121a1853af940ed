/*
 * Lays a path by filling `Points` and switching on the colliders of its waypoints, whose verdicts
 * then come back through `MoveToTarget`. The walk reads the same slots while the car glides, so a
 * slot emptied meanwhile ends the walk there. Its position is kept in the detector, so two walks
 * over one detector would disturb each other.
 */
#include "game/race/pathrig/path_detector.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/race/car/car_core.h"
#include "game/race/pathrig/paths.h"

namespace vx {

bool PointsWalk::step() {
    if (begun_ && !current_) return false;
    PathDetector& path = *detector_;
    if (!begun_ || path.index < 1) path.direction = 1;
    // The first step lands on slot 0. With `WP_0` and one waypoint laid, the calls give true,
    // true, then false for good.
    path.index = begun_ ? path.index + path.direction : 0;
    begun_ = true;
    current_ = path.index < std::ssize(path.Points) ? path.Points[path.index] : nullptr;
    return static_cast<bool>(current_);
}

void PathDetector::Assign_Path(const std::string& ButtonName, int Gear_No) {
    const std::vector<std::string> names = pathWaypoints(ButtonName, Gear_No);
    if (names.empty()) return;

    // The old path goes first: its waypoints must not report for the new one, and a shorter path
    // must not keep the tail of a longer one. Gear 5 fills slots 0 to 5, so a detector needs at
    // least six.
    disarm();
    Path_Nulled();
    Points[0] = object().child("WP_0");
    for (std::size_t i = 0; i < names.size(); ++i) {
        Object& waypoint = object().child(names[i]);
        Points[i + 1] = waypoint;
        waypoint.get<Collider>().setEnabled(true);
    }
    // The first fixed step brings the verdicts, after the components have had their turn in it.
    stepsToVerdict_ = 2;
}

void PathDetector::RotatePath(bool antiClock) {
    object().setAngles(object().angles() + Vec3(0, antiClock ? -kTurnAngle : kTurnAngle, 0));
}

void PathDetector::Path_Nulled() { std::fill(Points.begin() + 1, Points.end(), nullptr); }

void PathDetector::MoveToTarget() {
    Finalize_Last_Dest_Point();
    CarCore::ins()->Move_Car();
}

void PathDetector::Finalize_Last_Dest_Point() {
    if (CarCore::ins()->IsValidMove) logInfo("Calling Finalize_Last_Dest_Point()");
}

std::vector<Ref<Object>> PathDetector::laidPoints() const {
    return {Points.begin(), std::ranges::find_if(Points, [](const Ref<Object>& point) { return !point; })};
}

void PathDetector::disarm() {
    stepsToVerdict_ = 0;
    // Scene objects: every waypoint of the rig stops reporting.
    for (Object* waypoint : object().childList()) {
        const Ref<Collider> collider = waypoint->find<Collider>();
        if (collider && waypoint->name != "WP_0") collider->setEnabled(false);
    }
}

void PathDetector::onFixedUpdate() {
    if (stepsToVerdict_ > 0) --stepsToVerdict_;
}

}  // namespace vx
