/*
 * Moves the pointer to the end of the current step's path, and its path marker after it.
 */
#include "game/race/pathrig/destination_pointer.h"

#include "game/race/car/car_core.h"
#include "game/race/control/lesson_display.h"
#include "game/race/pathrig/lesson_rig.h"

namespace vx {

void DestinationPointer::onTriggerStay(Object& other) {
    if (other.tag == "Player") Movedestination();
}

void DestinationPointer::Movedestination() {
    // Step 1 reads index 0; step 0 gives -1 and is turned away below.
    const int PathIndex = LessonDisplay::ins()->Sequence_no - 1;
    if (PathIndex < 0 || PathIndex >= std::ssize(PathNames)) return;

    const CarCore& car = *CarCore::ins();
    Rotate_Angle = car.Rotate_Angle;
    // Runs after the jump below, so it reads the pointer's new position, but the heading stored
    // now.
    after(0.5f, [this] { rest_position(); });
    const Ref<Object> end = rig->lastWaypoint(PathNames[PathIndex], car.Gear_Multiplyer);
    if (end) object().setPosition(end->position());
}

void DestinationPointer::rest_position() {
    DestinationPath->setPosition(object().position()).setAngles({0, Rotate_Angle, 0});
}

}  // namespace vx
