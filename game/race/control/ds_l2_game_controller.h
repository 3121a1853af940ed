// The display of driving-school level 2.
#pragma once

#include "game/race/control/lesson_display.h"

namespace vx {

class DS_L2_GameController final : public LessonDisplay {
public:
    static Ref<DS_L2_GameController> ins() { return instanceOf<DS_L2_GameController>(); }

    // Locks the front pit and leaves out the search for pit entries; a rule not named here keeps
    // its type's default.
    DS_L2_GameController() : LessonDisplay({.frontPitLocked = true, .findsPitEntries = false}) {}

    void Repeat_Btn(int LapNo);
    void Winner_Next_Level_Btn(int i);

private:
    void onRaceStart() override;
};

}  // namespace vx
