/*
 * Links the scripted lesson to the level's glows, markers and results. Presses and move ends ask
 * the level for the next glow, and each finished step updates the gear's glow and may place a
 * marker. Once free driving has begun, the far trigger opens the finish line, and a win pays the
 * reward, files the lap and syncs the result.
 */
#include "game/race/car/ds_l1_car_controller.h"

#include "contract/prizes.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/race/car/level_reward.h"
#include "game/race/control/ds_l1_game_controller.h"

namespace vx {
namespace {

constexpr Mode kLesson = Mode::DontCrash;
/// The gear's figure glows from the press of this step to that of the next.
constexpr int kGearGlowStep = 20;

CarRules levelRules() {
    CarRules rules = kLessonCarRules;
    rules.camera.rightButtonPans = false;
    return rules;
}

DS_L1_GameController& level() { return *DS_L1_GameController::ins(); }

}  // namespace

DS_L1_CarController::DS_L1_CarController() : ScriptedCar(levelRules()) {}

void DS_L1_CarController::onTriggerEnter(Object& other) {
    if (other.tag == "allowlap" && level().isFreeDriving()) isHalfWayRound_ = true;
    // Only the finish is held back; other triggers reach the base class at any time.
    if (other.tag != "win" || isHalfWayRound_) ScriptedCar::onTriggerEnter(other);
}

void DS_L1_CarController::handlePress(const std::string& ButtonName) {
    ScriptedCar::handlePress(ButtonName);
    if (ButtonName == "LeftMirror" || ButtonName == "RightMirror") stats().AddMirrorsTouched(app().DS_Lap);
    // After a move the next glow waits for the car to come to rest.
    if (!isMoveUnderWay()) level().checkGlow();
}

void DS_L1_CarController::onStepDone(const LessonStep& step) {
    // Called for each finished step, so step 20 lights the glow and step 21, which fails the
    // comparison, puts it out.
    GearGlow_21->setActive(step.number == kGearGlowStep);
    if (!step.marker.empty()) rig().Move_Destination_Effect(step.marker, Gear_Multiplyer);
}

void DS_L1_CarController::onMoveEnd() { level().checkGlow(); }

void DS_L1_CarController::closeLesson() {
    ScriptedCar::closeLesson();
    // The closing message waits half a second after the base class has closed the lesson.
    after(0.5f, [this] { LastMessageL1(); });
}

void DS_L1_CarController::onRunDry() { service().sync(kLesson); }

void DS_L1_CarController::onWin() {
    payLevelReward(static_cast<float>(prizes::levelReward(webLevel(kLesson))));
    fileRaceTime(1, kLevel1SlowestListedLap);
    stats().Fuel_Units_Left = Allowed_Move_Count;
    service().sync(kLesson);
    app().markWon(schoolLevel(kLesson));
    level().ShowWinner(true, RaceTime_Record);
}

}  // namespace vx
