// What the displays of driving-school levels 1 to 5 and the tutorials share: the ways out of the scene.
#pragma once

#include "game/race/control/race_display.h"

namespace vx {

class SchoolDisplay : public RaceDisplay {
public:
    void Main_Menu_Btn();
    void Back_Btn();

protected:
    explicit SchoolDisplay(DisplayRules rules) : RaceDisplay(rules) {}

    /// For the repeat and next-level buttons.
    static void startLevel(int scene, int lap = 1);
};

}  // namespace vx
