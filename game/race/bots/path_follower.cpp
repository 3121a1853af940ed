/*
 * Pulls the tagged cars towards one shared target point. A car found on that point moves the
 * target on to the next marker, so the cars later in the same pass already head for the new one.
 */
#include "game/race/bots/path_follower.h"

namespace vx {
namespace {

/// All followers of a game head for the same point.
Vec3& target() {
    struct Target {
        Vec3 position = kZero;
    };
    return classWide<Target>().position;
}

}  // namespace

void PathFollower::onStart() {
    Player = findAllWithTag("robo");
    PathNode = object().findAllBelow<PathNodes>();
    CheckNode();
}

void PathFollower::CheckNode() {
    if (isBeforeLastNode()) {
        Timer = 0;
    } else {
        CurrentNode = 0;
    }
    target() = PathNode.at(CurrentNode)->object().position();
}

void PathFollower::onUpdate() {
    Timer += deltaTime() * MoveSpeed;
    for (const Ref<Object>& car : Player) {
        if (!samePosition(car->position(), target())) {
            car->setPosition(lerp(car->position(), target(), Timer));
        } else if (isBeforeLastNode()) {
            // With 4 markers the index runs 0, 1, 2; at 3 `CheckNode` turns it back to 0.
            ++CurrentNode;
            CheckNode();
        }
    }
}

}  // namespace vx
