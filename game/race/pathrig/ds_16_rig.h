// The rig of the guided tutorial.
#pragma once

#include "game/race/pathrig/lesson_rig.h"

namespace vx {

class DS_16_PathDetector final : public LessonDetector {};

class DS_16_WpDetector final : public LessonTrigger {};

class DS_16_CarPathFollow final : public LessonFollower {};

/// Takes no press while the voice holds the game still.
class DS_16_SteeringBtnCall final : public LessonButton {
    void press(CarCore& car) override {
        if (timeScale() >= 1) LessonButton::press(car);
    }
};

}  // namespace vx
