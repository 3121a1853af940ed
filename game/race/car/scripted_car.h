// A lesson car that follows the script: of the move and gear buttons only the one that the step asks for acts, until
// the script has run out and the player drives freely.
#pragma once

#include "game/race/car/lesson_car.h"
#include "game/race/car/lesson_script.h"

namespace vx {

class ScriptedCar : public LessonCar {
protected:
    using LessonCar::LessonCar;

    void handlePress(const std::string& ButtonName) override;
    void pressMove(const MoveButton& move) override;
    void pressGear(int change) override;

    /// A move or gear step has been carried out, and `Sequence_no` has moved on.
    virtual void onStepDone(const LessonStep& step) = 0;
    /// A move or gear press has acted outside the script, or the view press has ended it.
    virtual void onFreePress() {}
    virtual void onRunDry() {}

private:
    /// Whether the button acts now.
    bool allows(std::string_view button) const;
    void afterAllowedPress();
};

}  // namespace vx
