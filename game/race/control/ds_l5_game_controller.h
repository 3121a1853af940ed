// The race display of driving-school level 5, the pit lesson.
#pragma once

#include "game/race/control/school_race_display.h"

namespace vx {

class DS_L5_GameController final : public SchoolRaceDisplay {
public:
    static Ref<DS_L5_GameController> ins() { return instanceOf<DS_L5_GameController>(); }

    void Winner_Next_Level_Btn(int LevelNo) override;
};

}  // namespace vx
