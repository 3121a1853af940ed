/*
 * Moves the car along the detector's points, one frame at a time. `Move` opens a walk at the first
 * slot, and each update then glides towards the current point and steps on once it is reached.
 * When the walk ends, the waypoints are disarmed and later frames call `Reset_Path_Detector`
 * instead.
 */
#include "game/race/pathrig/path_follow.h"

#include <algorithm>

#include "engine/core/format.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/car_core.h"

namespace vx {

void PathFollow::Move() {
    CarCore& car = *CarCore::ins();
    Speed = std::min(static_cast<float>(car.Gear_Multiplyer) / rules_.gearsPerUnit + 1, rules_.topSpeed);
    logInfo("Car Speed : " + toText(Speed));
    if (!Path) {
        logError("Path cannot be null");
        return;
    }
    _currentPoint = Path->GetPathsEnumerator();
    if (!_currentPoint->step()) return;
    if (rules_.snapsToStart) object().setPosition(_currentPoint->current()->position());
    car.UpdateGear();
}

void PathFollow::onUpdate() {
    if (!hasWaypoint()) {
        CarCore::ins()->Reset_Path_Detector();
    } else if (CheckCarMovement) {
        IsMoving = false;
    } else {
        const Vec3 goal = _currentPoint->current()->position();
        object().setPosition(moveTowards(object().position(), goal, deltaTime() * Speed));
        // Compares squares, so the default limit of 0.0001 means a distance of 0.01 units. At most
        // one point is reached in a frame.
        const Vec3 rest = goal - object().position();
        if (glm::dot(rest, rest) < MaxDistanceToGoal) onPointReached();
    }
}

void PathFollow::onPointReached() {
    if (_currentPoint->step()) {
        IsMoving = true;
    } else {
        // Without a walk `hasWaypoint` is false, which makes the next update close the move.
        _currentPoint.reset();
        Path->disarm();
    }
    CarCore& car = *CarCore::ins();
    car.Deativate_Steering_Btn(kTurnButtons, true);
    if (laneShiftAllowed(car.CrashCount, 0)) car.Deativate_Steering_Btn(kLaneShiftButtons, true);
    if (rules_.reportsNode) Send_Position();
}

void PathFollow::Send_Position() {
    const Node* node = AIController::self()->findNodeWithPosition(object().position());
    // Off every node, the car keeps the number reported last.
    if (node) CarCore::ins()->MyCarNodePosition = node->Number;
}

}  // namespace vx
