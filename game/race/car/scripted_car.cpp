/*
 * Drives a lesson car by a script in which each step names the one button that is allowed. A press
 * passes the fuel check, then the base class, and moves and gears come back here to be checked
 * against the current step. An allowed press is carried out and moves `Sequence_no` on; another is
 * refused and changes nothing. Without a step, buttons are allowed only in free driving.
 */
#include "game/race/car/scripted_car.h"

#include "game/app/comunication.h"
#include "game/race/control/lesson_display.h"

namespace vx {

void ScriptedCar::handlePress(const std::string& ButtonName) {
    if (rulesOf(app().sceneMode()).lesson && lesson().isFreeDriving()) WP_Win_1_2->setActive(true);
    if (rulesOf(app().sceneMode()).burnsFuel && Allowed_Move_Count <= 0) {
        lose("Out of \n Fuel !!!", "The tank is empty.");
        onRunDry();
        return;
    }

    // Worked out before the base class handles the press, because that may change `Sequence_no`.
    const bool endsScript = ButtonName == "TV" && lesson().Sequence_no == kTopViewStep;
    LessonCar::handlePress(ButtonName);
    if (!endsScript) return;
    lesson().showBanners(true);
    lesson().Sequence_no = kLastLessonStep;
    onFreePress();
}

// A press that the script refuses moves nothing and costs no fuel.
void ScriptedCar::pressMove(const MoveButton& move) {
    if (!allows(move.name)) return refuse(std::string(move.name), Refusal::NotThisStep);
    drive(move);
    afterAllowedPress();
    useFuel();
}

void ScriptedCar::pressGear(int change) {
    const char* button = change > 0 ? "S" : "B";
    if (!allows(button)) return refuse(button, Refusal::NotThisStep);
    shiftGear(change);
    afterAllowedPress();
}

bool ScriptedCar::allows(std::string_view button) const {
    const LessonStep* step = findLessonStep(lesson().Sequence_no);
    return step ? step->button == button : lesson().isFreeDriving();
}

void ScriptedCar::afterAllowedPress() {
    // The step is looked up before the number moves on, so `onStepDone` gets the step just
    // completed, while `Sequence_no` already names the next.
    const LessonStep* step = findLessonStep(lesson().Sequence_no);
    if (!step) return onFreePress();
    lesson().Sequence_no = stepAfter(*step);
    onStepDone(*step);
}

}  // namespace vx
