// The display of the guided tutorial. It lights what a step speaks of, sends a wrecked car back to the checkpoint, and
// at the finish asks for the language and invites a guest to sign in.
#pragma once

#include "game/race/control/lesson_display.h"

namespace vx {

class AccountForm;

class DS_16_GameController final : public LessonDisplay {
public:
    static Ref<DS_16_GameController> ins() { return instanceOf<DS_16_GameController>(); }

    DS_16_GameController();

    Ref<Object> Language_Panel;
    /// On the winner pop-up, with the pop-up's `NextLevel_Btn`.
    Ref<AccountForm> account;
    /// For a player without an account.
    Ref<Object> SignUp_Btn;

    void Glow_Idle() override;
    /// Lights a button's glow, or "Gear", in the next frame: so the calls of one frame do not put each other out.
    void Activate_Sequence(const std::string& Button_Name);
    void ShowWinner(bool Show) override;

    /// True is English.
    void language_btn(bool Language);
    /// From the checkpoint, or without one from the beginning.
    void Repeat_Btn();
    void Load_Lvl(int no);
    void Winner_Next_Level_Btn(int i);
    /// The form here only signs in, so a new player is taken to the menu's.
    void signUpInMenu();

private:
    void onRaceStart() override;
    Routine wait(std::string ButtonName);
};

}  // namespace vx
