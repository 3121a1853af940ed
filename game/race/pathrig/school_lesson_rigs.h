// The rigs of driving-school levels 1 and 2.
#pragma once

#include "game/race/pathrig/lesson_rig.h"

namespace vx {

// Sets the lesson rig's options for two levels. Both count straights; they differ in their
// buttons: level 1 sends the view as a command and restores the look on release, while level 2
// does neither, leaving the look to the end of the touch.
class DS_L1_PathDetector final : public LessonDetector {
public:
    DS_L1_PathDetector() : LessonDetector(true) {}
};

class DS_L1_WpDetector final : public LessonTrigger {};

class DS_L1_CarPathFollow final : public LessonFollower {};

class DS_L1_SteeringBtnCall final : public LessonButton {
public:
    DS_L1_SteeringBtnCall() : LessonButton({.viewIsCommand = true}) {}
};

class DS_L2_PathDetector final : public LessonDetector {
public:
    DS_L2_PathDetector() : LessonDetector(true) {}
};

class DS_L2_WpDetector final : public LessonTrigger {};

class DS_L2_CarPathFollow final : public LessonFollower {};

class DS_L2_SteeringBtnCall final : public LessonButton {
public:
    DS_L2_SteeringBtnCall() : LessonButton({.releaseRestoresLook = false}) {}
};

}  // namespace vx
