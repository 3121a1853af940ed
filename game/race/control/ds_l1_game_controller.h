// The display of driving-school level 1. It lights the button that the lesson asks for, and its winner pop-up invites
// a guest to sign in or up.
#pragma once

#include "game/race/control/lesson_display.h"

namespace vx {

class AccountForm;

class DS_L1_GameController final : public LessonDisplay {
public:
    static Ref<DS_L1_GameController> ins() { return instanceOf<DS_L1_GameController>(); }

    DS_L1_GameController();

    /// On the winner pop-up, with the pop-up's `NextLevel_Btn`.
    Ref<AccountForm> account;

    /// Lights the glow of the present step, and no other.
    void checkGlow();
    void ShowWinner(bool Show) override { ShowWinner(Show, 0); }
    /// With the lap's time in seconds; 0 for none.
    void ShowWinner(bool Show, float raceTime);
    void EndGame_UI(const std::string& EndMassage) override;

    /// Lap 1 is the lesson; any other is driven freely.
    void Repeat_Btn(int LapNo);
    void Winner_Next_Level_Btn(int i);

private:
    void onRaceStart() override;
    void welcomeMember(float raceTime);
};

}  // namespace vx
