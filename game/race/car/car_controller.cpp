/*
 * Runs the player's car through a scripted lesson, adding mode-dependent behaviour to
 * `ScriptedCar`. Keys are turned into button names, moves arrive through `pressMove`, and a
 * finished script step chooses the next button to offer. Collisions, curbs and the finish line end
 * in a loss, motor damage or a win, depending on the rules of the scene's mode. The script and the
 * finish line share `tutorial().IsTutorial`, which a late step clears and `passGoLine` flips.
 */
#include "game/race/car/car_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/race/control/game_controller.h"

namespace vx {
namespace {

constexpr float kSteeringTime = 0.5f;
constexpr float kTurningWheelSpin = 5;

// Steps of the script.
constexpr int kRobotStep = 4;
constexpr int kHomeStraightStep = 35;
constexpr int kLastMoveStep = 39;

constexpr std::pair<Key, const char*> kKeys[] = {
    {Key::W, "F"}, {Key::A, "L2"},     {Key::D, "R2"},         {Key::Q, "L1"},          {Key::E, "R1"},   {Key::R, "S"},
    {Key::F, "B"}, {Key::Space, "TV"}, {Key::Z, "LeftMirror"}, {Key::X, "RightMirror"}, {Key::Tab, "SP"},
};

CarRules tutorialRules() {
    CarRules rules = kLessonCarRules;
    // Each frame closes `turnEasing * deltaTime()` of the angle still left, so 3 over 1.5 seconds
    // leaves about 1% of a 60 degree turn when the wait ends.
    rules.turnEasing = 3;
    rules.turnWait = 1.5f;
    rules.camera = {.smoothTime = 0.3f, .rightButtonPans = false};
    return rules;
}

Game_Controller& tutorial() { return *Game_Controller::ins(); }

bool isRobotLesson() { return rulesOf(app().sceneMode()).introducesRobot; }

}  // namespace

CarController::CarController() : ScriptedCar(tutorialRules()) {}

void CarController::onStart() {
    ScriptedCar::onStart();
    Check_GoLine(false);
}

void CarController::onUpdate() {
    ScriptedCar::onUpdate();
    if (!IsRotating) return;
    Tyer_L->child("Spin").rotate({kTurningWheelSpin, 0, 0});
    Tyer_R->child("Spin").rotate({-kTurningWheelSpin, 0, 0});
}

// Acts when a key goes down and does not consult `IsTurnAllowed` or `IsLaneShiftAllowed`, whereas
// the base's `readDrivingKeys` acts on release and reports barred keys to `onKeyRefused`.
void CarController::readKeys() {
    for (const auto& [key, button] : kKeys) {
        if (keyPressed(key)) Steering_Btn_Call(button);
    }
}

void CarController::pressMove(const MoveButton& move) {
    if (IsRearGear) {
        moveInReverse(move);
        useFuel();
    } else {
        ScriptedCar::pressMove(move);
    }
    if (!IsRearGear || move.kind == MoveKind::Turn) Move_Indicator_Activate();
    // The steering comes back long before the slow turn is over.
    if (move.kind == MoveKind::Turn) after(kSteeringTime, [this] { Reset_Tyer_Rotation(); });
}

void CarController::moveInReverse(const MoveButton& move) {
    if (move.kind == MoveKind::LaneShift && !isRobotLesson()) return;
    if (move.kind == MoveKind::Turn) {
        // The car turns on the spot, to the same side as it would going forwards.
        showPressed(buttonOf(move));
        // `steer` swaps the sides in reverse and -1 swaps them back: a left press gives +60 times
        // -1, so the nose swings 60 degrees left.
        steer(move, -1);
        Calculate_Speed(Gear_Multiplyer);
    } else {
        drive(move);
    }
    onFreePress();
}

void CarController::onStepDone(const LessonStep& step) {
    if (step.number == kRobotStep && isRobotLesson()) tutorial().showRobot(true);
    if (step.number == kHomeStraightStep) tutorial().IsTutorial = false;
    if (step.number == kLastMoveStep) after(1.5f, [this] { LastMessageL1(); });
    // The lookup is dereferenced unchecked, so the script needs an entry for whatever `stepAfter`
    // returns, even after the last move.
    tutorial().Activate_Sequence(findLessonStep(stepAfter(step))->button);
    if (!step.marker.empty()) rig().Move_Destination_Effect(step.marker, Gear_Multiplyer, step.markerDelay);
}

void CarController::onFreePress() { tutorial().lap_2_seq(); }

void CarController::closeLesson() {
    ScriptedCar::closeLesson();
    if (isRobotLesson()) app().DS_Lap = 2;
}

void CarController::Move_Indicator_Activate(bool isExtraTurn) {
    if (!rulesOf(app().sceneMode()).teachesMoves) ScriptedCar::Move_Indicator_Activate(isExtraTurn);
}

bool CarController::crashesInto(const Object& other) const {
    // Where crashes damage the motor, touching an object is no crash; there `CrashRules` is
    // reached through `onCurbAhead`.
    return !rulesOf(app().sceneMode()).damagesMotor && ScriptedCar::crashesInto(other);
}

void CarController::CrashRules() {
    Reset_Path_Detector();
    Crash_SFX->play();
    IsCrashed = true;
    if (!rulesOf(app().sceneMode()).damagesMotor) {
        EndGame();
    } else {
        damageMotor();
    }
}

void CarController::EndGame() {
    if (!isOver()) tutorial().Tutorial_Help_Text->text.clear();
    ScriptedCar::EndGame();
}

void CarController::onTriggerEnter(Object& other) {
    ScriptedCar::onTriggerEnter(other);
    if (other.tag == "goline") passGoLine();
}

void CarController::onTriggerExit(Object& other) {
    if (other.tag == "wpgoline") {
        Check_GoLine(true);
        tutorial().Lock_Pit(1, true);
    }
    if (other.tag == "pit_f") tutorial().Lock_Pit(0, true);
}

/// The script clears `IsTutorial` on its way to the line, so that its own pass only arms the next.
void CarController::passGoLine() {
    // Touching the trigger is not enough: a contact 1 unit or more from the line's centre leaves
    // the flag alone and does not count as a pass.
    if (glm::distance(object().position(), Goline->position()) >= 1) return;
    // With the flag cleared by the script, the first pass flips it to true and wins nothing; the
    // next flips it to false and wins.
    tutorial().IsTutorial = !tutorial().IsTutorial;
    if (!tutorial().IsTutorial) win();
}

void CarController::Check_GoLine(bool Active) {
    if (isRobotLesson()) {
        Goline->setActive(Active);
        WP_Goline->setActive(!Active);
    } else {
        // `Active` has no effect here: outside the robot lesson only the lap number decides.
        WP_Win_1_2->setActive(app().DS_Lap != 1);
    }
}

void CarController::onWin() { tutorial().ShowWinner(true); }

}  // namespace vx
