// The display of the guided tutorial. It lights what a step speaks of, sends a wrecked car back to the checkpoint, and
// at the finish invites a guest to sign in, and asks for the language once the player leaves the winner's pop-up.
#pragma once

#include <functional>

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
    /// Opens the sign-in form, which stays closed for a player new to this device, who first sees the way to sign up.
    Ref<Object> signInOffer;

    void Glow_Idle() override;
    /// Lights a button's glow, or "Gear", in the next frame: so the calls of one frame do not put each other out.
    void Activate_Sequence(const std::string& Button_Name);
    void ShowWinner(bool Show) override;

    /// True is English. Then the player goes where the winner's pop-up was left for.
    void language_btn(bool Language);
    /// The car has passed "winCheck": the language is asked when the player leaves the winner's pop-up, so that the
    /// question never covers the win.
    void languageDue() { languageDue_ = true; }
    /// `leave` at once, or after the language has been asked if it is due.
    void askLanguageThen(std::function<void()> leave);
    /// From the checkpoint, or without one from the beginning.
    void Repeat_Btn();
    void Load_Lvl(int no);
    void Winner_Next_Level_Btn(int i);
    /// The sign-in form, in place of its offer.
    void openSignIn();
    /// The form here only signs in, so a new player is taken to the menu's.
    void signUpInMenu();

private:
    void onRaceStart() override;
    Routine wait(std::string ButtonName);

    bool languageDue_ = false;
    std::function<void()> afterLanguage_;
};

}  // namespace vx
