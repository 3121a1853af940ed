/*
 * Moves the car at a steady 4 units a second and eases its turn, both scaled by the replay speed.
 */
#include "game/replay/movement_controller.h"

#include "game/replay/game_sequence_manager.h"

namespace vx {
namespace {

/// Units in a second of the replay.
constexpr float kSpeed = 4;
constexpr float kTurnEasing = 3 * kSpeed;

}  // namespace

// Without this a new car would glide off to the origin, the default goal, before its first move.
void MovementController::onCreate() {
    gotoPos = object().position();
    gotoRot = object().rotation();
}

void MovementController::MoveFromTo(Vec3 fromPos, Vec3 toPos) {
    object().setPosition(fromPos);
    gotoPos = toPos;
}

void MovementController::onUpdate() {
    const float elapsed = deltaTime() * GameSequenceManager::replaySpeed();
    object().setPosition(moveTowards(object().position(), gotoPos, kSpeed * elapsed));
    object().setRotation(slerp(object().rotation(), gotoRot, kTurnEasing * elapsed));
}

}  // namespace vx
