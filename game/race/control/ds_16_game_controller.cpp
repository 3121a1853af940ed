/*
 * Runs the guided tutorial's glows, its winner pop-up and the ways out of it. `Activate_Sequence`
 * clears the glows at once and `wait` lights the new one a frame later. A departure can be parked
 * in `afterLanguage_` by `askLanguageThen` until `language_btn` resumes it. A repeat goes through
 * the sequence's checkpoint if there is one, and through a scene load if not.
 */
#include "game/race/control/ds_16_game_controller.h"

#include <utility>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/account_form.h"
#include "game/race/car/ds_16_car_controller.h"
#include "game/race/control/ds_16_sequence.h"

namespace vx {

DS_16_GameController::DS_16_GameController() : LessonDisplay(kLevel1DisplayRules) {}

void DS_16_GameController::onRaceStart() {
    LessonDisplay::onRaceStart();
    Language_Panel->setActive(false);
    // Showing the pop-up again makes its buttons follow the changed sign-in state.
    account->onSignedIn = {this, [this] { ShowWinner(true); }};
}

void DS_16_GameController::Glow_Idle() {
    LessonDisplay::Glow_Idle();
    LessonCar::ins()->GearGlow_21->setActive(false);
}

void DS_16_GameController::Activate_Sequence(const std::string& Button_Name) {
    Glow_Idle();
    start(wait(Button_Name));
}

// The name is taken by value: the routine reads it after a frame's wait, when a string passed by
// reference may be gone.
Routine DS_16_GameController::wait(std::string ButtonName) {
    co_await nextFrame();
    if (ButtonName == "Gear") LessonCar::ins()->GearGlow_21->setActive(true);
    showGlow(ButtonName);
}

void DS_16_GameController::ShowWinner(bool Show) {
    if (app().IsSignedIn) {
        account->hideForm();
    } else {
        account->LoginMenu_Tabs(AccountForm::kSignInTab);
    }
    account->NextLevel_Btn->setActive(app().IsSignedIn);
    SignUp_Btn->setActive(app().UserID.empty());
    // Who has just logged out has an account, and signs in; anybody else is most likely new, and signs up.
    const bool newcomer = !app().IsSignedIn && app().UserID.empty() && !app().hasSignedOut;
    // Without an offer in the scene, the account form stays as the calls above have left it.
    if (signInOffer) {
        signInOffer->setActive(newcomer);
        account->Form_Panel->findDescendant("Account form")->setActive(!newcomer);
    }
    LessonDisplay::ShowWinner(Show);
}

void DS_16_GameController::openSignIn() {
    signInOffer->setActive(false);
    account->Form_Panel->findDescendant("Account form")->setActive(true);
    account->LoginMenu_Tabs(AccountForm::kSignInTab);
}

void DS_16_GameController::language_btn(bool Language) {
    app().IsEnglish = Language;
    app().Save();
    // The slot is emptied before the call, so a second press finds nothing to run.
    if (const std::function<void()> leave = std::exchange(afterLanguage_, {})) leave();
}

void DS_16_GameController::askLanguageThen(std::function<void()> leave) {
    // Reading the flag clears it, so the first departure asks and the next one leaves at once.
    if (!std::exchange(languageDue_, false)) return leave();
    afterLanguage_ = std::move(leave);
    Winner_Popup->setActive(false);
    Language_Panel->setActive(true);
}

void DS_16_GameController::Repeat_Btn() {
    DS_16_Sequence& sequence = *DS_16_CarController::ins()->sequenceManager;
    if (!sequence.checkPointPolygone) return Load_Lvl(scenes::kObjectiveTutorial);
    sequence.LoadFromCheckpoint();
}

void DS_16_GameController::Load_Lvl(int no) {
    // Starting over runs the guided tutorial as level 1 again, whatever the selector stood at; the scene that loads
    // takes its mode from here.
    app().DS_LVL = Mode::DontCrash;
    startLevel(no);
}

void DS_16_GameController::Winner_Next_Level_Btn(int /*i*/) {
    app().moveOnAfterWin(app().sceneMode());
    toNextBriefing();
}

void DS_16_GameController::signUpInMenu() {
    app().UI_Screen_Name = "LP";
    Main_Menu_Btn();
}

}  // namespace vx
