/*
 * Runs the car through the steps of the tutorial's sequence. A press is checked against the step's
 * actions; pressMove notes its name and starts the move, and onMoveEnd hands the move to
 * PerformAction, which completes the step once its objective, if it has one, is met. The step's
 * index also decides whether calls to show or hide steering buttons get through. Both fresh starts
 * put the gear and the gear last counted back together.
 */
#include "game/race/car/ds_16_car_controller.h"

#include <algorithm>

#include "contract/prizes.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/race/car/level_reward.h"
#include "game/race/control/ds_16_game_controller.h"
#include "game/race/control/ds_16_sequence.h"

namespace vx {
namespace {

/// The tutorial stands in for this lesson.
constexpr Mode kLesson = Mode::DontCrash;

CarRules tutorialRules() {
    CarRules rules = kLessonCarRules;
    rules.sixthGearReverses = false;
    rules.camera.oneTouchHolds = false;
    return rules;
}

}  // namespace

DS_16_CarController::DS_16_CarController() : LessonCar(tutorialRules()) {}

void DS_16_CarController::onStart() {
    LessonCar::onStart();
    // The base version is called by name, because the override in this class ignores calls before
    // kSecondTrackStep, and that is when the lane shift buttons have to be hidden.
    LessonCar::Deativate_Steering_Btn(kLaneShiftButtons, sequenceManager->index >= kSecondTrackStep);
}

void DS_16_CarController::onLateUpdate() {
    LessonCar::onLateUpdate();
    if (sequenceManager->InPlaying) settleCamera();
}

/// The voice stops time in the frame in which a move ends, with the camera still on its way. It goes on in real time,
/// or after a turn the player would listen with the old heading before their eyes.
void DS_16_CarController::settleCamera() {
    // A fixed share per frame, not one scaled by the game's delta time, which is zero while time
    // stands still.
    constexpr float kShare = 10 * kFrameTime;
    const Object& point = IsInnerView ? *CP_Outer : *CP_Inner;
    CarCamera->setPosition(glm::mix(CarCamera->position(), point.position(), kShare));
    CarCamera->setRotation(slerp(CarCamera->rotation(), point.rotation(), kShare));
}

// Presses

bool DS_16_CarController::acceptsPress(const std::string& ButtonName) const {
    return std::ranges::count(sequenceManager->SequenceActions(), ButtonName) > 0;
}

void DS_16_CarController::Steering_Btn_Call(const std::string& ButtonName) {
    if (acceptsPress(ButtonName)) return LessonCar::Steering_Btn_Call(ButtonName);
    // The player is told why only when the car could have moved; during a move, after a crash or
    // once the game is over, the press is dropped in silence.
    if (!isOver() && !isMoveUnderWay() && !IsCrashed) refuse(ButtonName, Refusal::NotThisStep);
}

void DS_16_CarController::readKeys() {
    for (const Key key : {Key::W, Key::A, Key::D, Key::Q, Key::E, Key::R, Key::F, Key::Space, Key::Tab}) {
        if (keyReleased(key) && !isOver()) refuse({}, Refusal::PointerOnly);
    }
}

void DS_16_CarController::pressMove(const MoveButton& move) {
    // Set before the drive starts, since onMoveEnd counts a move only if it finds a name here.
    selectedAction = move.name;
    drive(move);
}

void DS_16_CarController::pressGear(int change) {
    // This step completes at the press itself, without waiting for a move to end.
    if (sequenceManager->index == kGearUpStep) sequenceManager->SequenceComplete();
    const bool keepsTurns = change < 0;
    shiftGear(change, keepsTurns);
}

void DS_16_CarController::Deativate_Steering_Btn(int Button_No, bool show) {
    if (sequenceManager->index >= kSecondTrackStep) LessonCar::Deativate_Steering_Btn(Button_No, show);
}

// Counting moves

void DS_16_CarController::onMoveEnd() {
    if (!IsGameEnd && !selectedAction.empty()) PerformAction();
    selectedAction.clear();
}

void DS_16_CarController::PerformAction() {
    // Compares and stores in one go: with previousGear 1 and the car now in gear 2, the exchange
    // returns 1, which differs from 2, so gearChanged is true and previousGear becomes 2.
    const bool gearChanged = std::exchange(previousGear, Gear_Multiplyer) != Gear_Multiplyer;
    if (Objective* objective = sequenceManager->SequenceObjective()) {
        objective->ObjectiveAction(selectedAction, gearChanged);
        objective->UpdateObjectivePopup(*sequenceManager->objectivePopup);
        // An unfinished objective keeps the step open for further moves; a step without an
        // objective is complete after one counted move.
        if (!objective->IsComplete()) return;
    }
    sequenceManager->SequenceComplete();
}

// Fresh starts

void DS_16_CarController::RePositionAt(Object& obj, float angle) {
    placeAt(obj.position(), angle);
    CurruntPolygon = obj;
    startInFirstGear();
}

void DS_16_CarController::ResumeGame() {
    setOver(false);
    IsGameEnd = StartRolling = false;
    CarBodyOuter->setLocalPosition(kZero).child("Car").setLocalRotation(kNoRotation);
    showBody(IsInnerView);
    CrashCamera->setActive(false);
    CarCamera->setActive(true);
    startInFirstGear();
    hud().End_Panel->setActive(false);
}

void DS_16_CarController::startInFirstGear() {
    resetGear();
    // Otherwise the first move after a fresh start could be reported as a gear change, measured
    // against a move made before it.
    previousGear = 1;
}

// The finish

void DS_16_CarController::onTriggerEnter(Object& other) {
    if (other.name == "winCheck" && !IsGameEnd) DS_16_GameController::ins()->languageDue();
    LessonCar::onTriggerEnter(other);
}

void DS_16_CarController::onWin() {
    payLevelReward(static_cast<float>(prizes::kTutorialReward));
    app().Save();
    service().sync(kLesson);
    lesson().ShowWinner(true);
}

}  // namespace vx
