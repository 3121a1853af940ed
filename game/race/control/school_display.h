// What the displays of driving-school levels 1 to 5 and the tutorials share: the ways out of the scene.
#pragma once

#include "game/race/control/race_display.h"

namespace vx {

/// Back to the menu's list of the driving school's levels, from which every level of the school is started.
void backToSchoolList();
/// To the briefing of the level that `DS_LVL` has moved on to, which a player reads before they start it from the list.
void toNextBriefing();

class SchoolDisplay : public RaceDisplay {
public:
    void Main_Menu_Btn();
    /// The back arrow, once the player has agreed to leave: to the school's list of levels.
    void Back_Btn();

protected:
    explicit SchoolDisplay(DisplayRules rules) : RaceDisplay(rules) {}

    /// For the repeat and next-level buttons.
    static void startLevel(int scene, int lap = 1);
};

}  // namespace vx
