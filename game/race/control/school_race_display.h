// What the displays of driving-school levels 3 to 5 share: a set of billboards for each of the two laps, the sectors
// of their tracks, and the ways out of the race.
#pragma once

#include "game/race/control/race_display.h"
#include "game/race/control/sector_board.h"

namespace vx {

class SchoolRaceDisplay : public RaceDisplay {
public:
    /// For the scene's `SectorBoard`.
    static SectorRules sectorRules();

    Ref<Object> Billboards_L1, Billboards_L2;

    void showLap(int lap) final { SwitchBillBoards(lap); }
    /// Writes the lap text. A lap other than 1 or 2 leaves the billboards as they are.
    void SwitchBillBoards(int lap);

    // Navigation. The arguments are scene numbers.
    void Main_Menu_Btn();
    void Back_Btn();
    void Repeat_Btn(int Level_No);
    virtual void Winner_Next_Level_Btn(int LevelNo);

protected:
    SchoolRaceDisplay() : RaceDisplay({.rearPitLocked = false, .findsPitEntries = false, .countsPitActions = false}) {}
};

}  // namespace vx
