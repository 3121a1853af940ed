/*
 * Turns a collider contact into a verdict for the car. Contacts with other tags are ignored, so
 * the waypoint stays armed until it meets a curb or a track cell.
 */
#include "game/race/pathrig/waypoint_trigger.h"

#include "engine/physics/collider.h"
#include "game/race/car/car_core.h"
#include "game/race/pathrig/path_detector.h"
#include "game/race/pathrig/paths.h"

namespace vx {

void WaypointTrigger::onTriggerEnter(Object& other) {
    if (IsWP0) return;
    if (other.tag == "boundry") {
        Hit_WP(false);
    } else if (isTrackCellTag(other.tag)) {
        trackPieceObj = other;
        Hit_WP(true);
    }
}

void WaypointTrigger::Hit_WP(bool IsValid) {
    // Must come before `MoveToTarget`, which reads the flag.
    CarCore::ins()->IsValidMove = IsValid;
    takeSlot();
    object().get<Collider>().setEnabled(false);
    path().MoveToTarget();
}

PathDetector& WaypointTrigger::path() const { return object().parent()->get<PathDetector>(); }

void WaypointTrigger::takeSlot() {
    if (const WaypointPlace* place = findWaypoint(object().name)) path().Points[place->slot] = object();
}

}  // namespace vx
