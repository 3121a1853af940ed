#include "game/race/car/scripted_car.h"

#include "game/app/comunication.h"
#include "game/race/control/lesson_display.h"

namespace vx {

void ScriptedCar::handlePress(const std::string& ButtonName) {
    if (rulesOf(app().DS_LVL).lesson && lesson().isFreeDriving()) WP_Win_1_2->setActive(true);
    if (rulesOf(app().DS_LVL).burnsFuel && Allowed_Move_Count <= 0) {
        lose("Out of \n Fuel !!!");
        onRunDry();
        return;
    }

    const bool endsScript = ButtonName == "TV" && lesson().Sequence_no == kTopViewStep;
    LessonCar::handlePress(ButtonName);
    if (!endsScript) return;
    lesson().showBanners(true);
    lesson().Sequence_no = kLastLessonStep;
    onFreePress();
}

void ScriptedCar::pressMove(const MoveButton& move) {
    if (allows(move.name)) {
        drive(move);
        afterAllowedPress();
    }
    useFuel();
}

void ScriptedCar::pressGear(int change) {
    if (!allows(change > 0 ? "S" : "B")) return;
    shiftGear(change);
    afterAllowedPress();
}

bool ScriptedCar::allows(std::string_view button) const {
    const LessonStep* step = findLessonStep(lesson().Sequence_no);
    return step ? step->button == button : lesson().isFreeDriving();
}

void ScriptedCar::afterAllowedPress() {
    const LessonStep* step = findLessonStep(lesson().Sequence_no);
    if (!step) return onFreePress();
    lesson().Sequence_no = stepAfter(*step);
    onStepDone(*step);
}

}  // namespace vx
