// What the displays of driving-school levels 3 to 5 share: a set of billboards for each of the two laps, and the
// sectors of their tracks.
#pragma once

#include "game/race/control/school_display.h"
#include "game/race/control/sector_board.h"

namespace vx {

class SchoolRaceDisplay : public SchoolDisplay {
public:
    /// For the scene's `SectorBoard`.
    static SectorRules sectorRules();

    Ref<Object> Billboards_L1, Billboards_L2;

    void showLap(int lap) final { SwitchBillBoards(lap); }
    /// Writes the lap text. A lap other than 1 or 2 leaves the billboards as they are.
    void SwitchBillBoards(int lap);

    // The arguments are scene numbers.
    void Repeat_Btn(int Level_No) { startLevel(Level_No); }
    virtual void Winner_Next_Level_Btn(int LevelNo) = 0;

protected:
    SchoolRaceDisplay()
        : SchoolDisplay({.rearPitLocked = false, .findsPitEntries = false, .countsPitActions = false}) {}
};

}  // namespace vx
