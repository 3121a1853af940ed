/*
 * Adds the fire, the two pit lanes and stricter losses to the lesson car. Forward moves and gear
 * shifts feed one counter that lights the fire, while the triggers the car enters and leaves
 * decide whether it is caught, has taken the closed lane or has reached the rear pit. Losses by
 * fire or front pit go through crash, which acts only while the game is still on.
 */
#include "game/race/car/ds_l2_car_controller.h"

#include "contract/prizes.h"
#include "engine/audio/audio_source.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/race/car/level_reward.h"
#include "game/race/control/fire_controller.h"
#include "game/race/control/lesson_display.h"

namespace vx {
namespace {

constexpr Mode kLesson = Mode::DriveFast;
constexpr int kRecordLap = 3;
constexpr int kPressesToFire = 3;

CarRules levelRules() {
    CarRules rules = kLessonCarRules;
    rules.rollFactor = 0.02f;
    rules.camera.oneTouchHolds = false;
    return rules;
}

void countTowardsFire() {
    Fire_Controller& fire = *Fire_Controller::ins();
    // The count runs 1, 2, 3 and lights the fire at 3; the next press makes it 4, and from then on
    // it stays there, so the fire is lit once.
    if (fire.Fire_Btn_Count > kPressesToFire) return;
    if (++fire.Fire_Btn_Count == kPressesToFire) fire.Activate_Fire();
}

}  // namespace

DS_L2_CarController::DS_L2_CarController() : LessonCar(levelRules()) {}

void DS_L2_CarController::pressMove(const MoveButton& move) {
    LessonCar::pressMove(move);
    // A move in reverse neither feeds the fire nor calls the move indicator.
    if (IsRearGear) return;
    countTowardsFire();
    Move_Indicator_Activate();
}

void DS_L2_CarController::pressGear(int change) {
    // The shift is refused under the name of its button, and as it returns here it does not count
    // towards the fire.
    if (MoveCounter == 0) return refuse(change > 0 ? "S" : "B", Refusal::ShiftBeforeFirstMove);
    shiftGear(change);
    countTowardsFire();
}

void DS_L2_CarController::onTriggerEnter(Object& other) {
    LessonCar::onTriggerEnter(other);
    if (other.tag == "pit_f") {
        crash("Wrong Move try again",
              "The front pit lane is closed. Drive on to the rear pit lane, at the end of the lap.");
    }
    if (other.tag == "fire") catchFire();
    if (other.tag == "pit_r") {
        Fire_Controller::ins()->deactivate();
        lesson().Lock_Pit(0, false);
    }
}

void DS_L2_CarController::onTriggerExit(Object& other) {
    if (other.tag == "fire") Fire_Alarm_SFX->stop();
    if (other.tag == "wpgoline") lesson().Lock_Pit(1, true);
    if (other.tag == "pit_f") lesson().Lock_Pit(0, true);
}

void DS_L2_CarController::onCurbAhead() {
    Crash_SFX->play();
    IsCrashed = true;
    LessonCar::onCurbAhead();
}

void DS_L2_CarController::crash(std::string message, std::string reason) {
    if (isOver()) return;
    Crash_SFX->play();
    lose(std::move(message), std::move(reason));
}

void DS_L2_CarController::catchFire() {
    // crash makes the same test but does not report it, so without this one a finished game would
    // still sync and sound the alarm.
    if (isOver()) return;
    crash("Caught in Fire \n Try Again!", "The fire caught up with you. Keep moving, and use the high gears.");
    service().sync(kLesson);
    Fire_Alarm_SFX->play();
}

void DS_L2_CarController::onWin() {
    // A win after a crash pays nothing and files no time, yet the level is still marked won below.
    if (CrashCount == 0) {
        payLevelReward(static_cast<float>(prizes::levelReward(webLevel(kLesson))));
        fileRaceTime(kRecordLap, kLevel2SlowestListedLap);
        app().Save();
    }
    service().sync(kLesson);
    app().markWon(schoolLevel(kLesson));
    lesson().ShowWinner(true);
    setTimeScale(0.001f);
}

}  // namespace vx
