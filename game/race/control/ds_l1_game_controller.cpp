#include "game/race/control/ds_l1_game_controller.h"

#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/account_form.h"
#include "game/race/car/ds_l1_car_controller.h"
#include "game/race/car/lesson_car.h"
#include "game/race/car/lesson_script.h"

namespace vx {
namespace {

constexpr char kWelcome[] =
    "Congratulation – You are now a part of our eSport community. You can become a skilled race driver and win a lot "
    "of real prices in our many Grand Prix or enjoy other players success watching their successful carrier. All Your "
    "achievements are rewarded by VorlixCredits that enables You to shop for real products. ";

/// The lap's time, and whether it goes into the first mission's lists.
std::string lapTimeLine(float raceTime) {
    if (raceTime <= 0) return "";
    const std::string line = "\nRace Time: " + lapTimeText(raceTime) + " s";
    if (raceTime <= kLevel1SlowestListedLap) return line + ". It is listed in Mission 1.";
    return line + ". Mission 1 lists laps of up to " + lapTimeText(kLevel1SlowestListedLap) + " s.";
}

/// The welcome speaks of prizes and products: they are the game's own.
constexpr char kWhatCreditsAre[] = "The prizes and products are those of the game: credits have no value outside it.";

}  // namespace

DS_L1_GameController::DS_L1_GameController() : LessonDisplay(kLevel1DisplayRules) {}

void DS_L1_GameController::onRaceStart() {
    LessonDisplay::onRaceStart();
    const bool isLesson = app().DS_Lap == 1;
    Sequence_no = isLesson ? 1 : kFreeDriving;
    checkGlow();
    showBanners(!isLesson);
    Information_Billboards->setActive(isLesson);
    if (isLesson) massage_seq_29->setActive(false);

    app().IsSignedIn = !app().UserToken.empty();
    account->onSignedIn = account->onSignedUp = {this, [this] { ShowWinner(true, LessonCar::ins()->RaceTime_Record); }};
}

void DS_L1_GameController::checkGlow() {
    // The way back to the cockpit goes on glowing through the presses of the last step.
    const bool awaitsCockpit = Sequence_no == kLastLessonStep && Glow_Cockpit->activeSelf();
    Glow_Idle();
    if (awaitsCockpit) showGlow("Cockpit");
    // Whoever came to the last step from the top view is back in the cockpit, where the view button ends the lesson.
    if (Sequence_no == kLastLessonStep && !LessonCar::ins()->IsInnerView) showGlow("TV");
    if (const LessonStep* step = findLessonStep(Sequence_no)) showGlow(step->button);
    if (Sequence_no == kTopViewStep) app().DS_Lap = 2;
}

void DS_L1_GameController::ShowWinner(bool Show, float raceTime) {
    if (app().IsSignedIn) {
        welcomeMember(raceTime);
    } else {
        // Who has just logged out has an account; anybody else is most likely new here.
        account->LoginMenu_Tabs(app().hasSignedOut ? AccountForm::kSignInTab : AccountForm::kSignUpTab);
    }
    LessonDisplay::ShowWinner(Show);
}

void DS_L1_GameController::welcomeMember(float raceTime) {
    account->hideForm();
    account->NextLevel_Btn->setActive(true);
    app().CheckForFile();
    app().Save();
    account->cheer(std::string(kWelcome) + kWhatCreditsAre + lapTimeLine(raceTime));
}

void DS_L1_GameController::EndGame_UI(const std::string& EndMassage) {
    service().sync();
    LessonDisplay::EndGame_UI(EndMassage);
}

void DS_L1_GameController::Repeat_Btn(int LapNo) { startLevel(scenes::kLevel1, LapNo); }

void DS_L1_GameController::Winner_Next_Level_Btn(int /*i*/) {
    app().moveOnAfterWin(app().sceneMode());
    toNextBriefing();
}

}  // namespace vx
