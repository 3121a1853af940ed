// The race display of driving-school levels 6 to 8.
#pragma once

#include "game/race/control/heat_podium.h"
#include "game/race/control/race_display.h"
#include "game/race/control/sector_board.h"

namespace vx {

class L6_Billboards;

class DS_L6_GameController final : public RaceDisplay {
public:
    DS_L6_GameController() : RaceDisplay({}) {}
    static Ref<DS_L6_GameController> ins() { return instanceOf<DS_L6_GameController>(); }

    /// For the `SectorBoard` of level 6.
    static SectorRules sectorRules();

    /// Level 6 only.
    Ref<L6_Billboards> BillBoard_Manager;
    Ref<Text> NextLevel_Btn_Txt;
    /// Level 8 only.
    HeatPodium podium;
    /// The cars that have finished, in order. They add themselves.
    std::vector<Ref<Object>> reachOrder;

    void showLap(int lap) override;
    void EndGame_UI(const std::string& EndMassage) override;
    void L8_Update_Rewards(int pos) { podium.show(pos, reachOrder); }
    /// Once the heat's statistics are sent: asks the service for the balance that it has paid the prize into, and
    /// shows it.
    void askHeatBalance();

    // Navigation. The arguments are scene numbers.
    void Main_Menu_Btn();
    void Back_Btn();
    /// Enters the race again, without a time trial.
    void Repeat_Btn(int Level);
    void Winner_Next_Level_Btn(int i);
    /// Back to the grand prix with an emptied track.
    void Load_Level(int level);

private:
    void onRaceStart() override;
};

}  // namespace vx
