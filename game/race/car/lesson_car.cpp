/*
 * Takes a press from Steering_Btn_Call to handlePress, which picks a move, a gear shift, a view or
 * a mirror. For a move, drive steers, lays the path and updates the speed figure, and fuel is
 * taken after it; Reset_Path_Detector later closes the move and reports it through onMoveEnd. A
 * move or gear pressed too early is not acted on but kept in refused_ for a few seconds. Triggers
 * lead to win or EndGame, and both check and set the same over flag, so whichever comes first
 * shuts out the other.
 */
#include "game/race/car/lesson_car.h"

#include <fmt/format.h>

#include "game/app/comunication.h"
#include "game/race/control/lesson_display.h"
#include "game/race/pathrig/lesson_rig.h"

namespace vx {
namespace {

/// A lap's time is this divided by the speed figure.
constexpr float kLapLength = 6250;
/// How long the coach explains a refused press.
constexpr double kRefusalShown = 4;

constexpr char kCurbMet[] = "Your car touched a curb.";
constexpr char kCarMet[] = "Your car ran into another car.";
// For a curb found as the path is laid, before any contact; the two texts above are for contact
// itself.
constexpr char kCurbAhead[] = "That move ran into a curb. Count the cells of your gear before you press.";

}  // namespace

// Needs a display in the scene, since it dereferences what ins() returns; Reset_Tyer_Rotation may
// run earlier, so it tests the Ref instead.
LessonDisplay& LessonCar::lesson() { return *LessonDisplay::ins(); }

LessonDetector& LessonCar::rig() const { return *Path.as<LessonDetector>(); }

void LessonCar::onStart() {
    CarCore::onStart();
    // Leaving the top view puts the bodies and the screen in order.
    IsInnerView = true;
    toggleView();
    for (const Ref<Object>& part : {WP_Win_1_2, GearGlow_21}) {
        if (part) part->setActive(false);
    }
}

void LessonCar::onLateUpdate() {
    CarCore::onLateUpdate();
    // The wreck rolls on, and the camera goes with it: one that stayed behind would look ever flatter, up to the sky.
    if (IsGameEnd) {
        CrashCamera->setPosition(CarBodyOuter->position() + CrashCamDistance).lookAt(CarBodyOuter->position());
    }
}

void LessonCar::readKeys() {
    readDrivingKeys();
    if (!isOver() && !isMoveUnderWay() && lesson().isFreeDriving()) readCrashKeys();
}

// Presses

void LessonCar::Steering_Btn_Call(const std::string& ButtonName) {
    // Stands before the early returns, so it also runs for a press that is refused or dropped.
    endLookOn(ButtonName);
    if (isMoveUnderWay()) {
        // The move or gear is not kept for later: the player learns to wait, and is told so.
        const bool drives = findMoveButton(ButtonName) || ButtonName == "S" || ButtonName == "B";
        // During a move, view and mirror buttons are dropped without a refusal, and so is a press
        // after a crash or the end.
        if (drives && !IsCrashed && !isOver()) refuse(ButtonName, Refusal::StillMoving);
        return;
    }
    Steering_Btn_Normal_Mat();
    lesson().LookAtBillBoards();
    if (IsCrashed || isOver() || !acceptsPress(ButtonName)) return;
    handlePress(ButtonName);
    CarMovement_SCR->CheckCarMovement = false;
}

std::string LessonCar::turnStateTail() const {
    const LessonDisplay& display = lesson();
    const std::string glow = display.glowingButton();
    return fmt::format(" step={} glow={}", display.Sequence_no, glow.empty() ? "-" : glow);
}

void LessonCar::onKeyRefused(const std::string& ButtonName) {
    if (isOver() || isMoveUnderWay() || IsCrashed) return;
    const bool isTurn = ButtonName == "L2" || ButtonName == "R2";
    refuse(ButtonName, isTurn ? Refusal::TurnAfterShift : Refusal::LaneShiftLost);
}

void LessonCar::refuse(std::string button, Refusal why) {
    refused_ = RefusedPress{.button = std::move(button), .why = why, .at = realTime()};
}

const RefusedPress* LessonCar::recentRefusal() const {
    if (!refused_ || realTime() - refused_->at >= kRefusalShown) return nullptr;
    // Once the car stands, the step's own advice is what the player needs.
    if (refused_->why == Refusal::StillMoving && !isMoveUnderWay()) return nullptr;
    // Points into refused_, so use it at once: the next drive or shiftGear empties the field. A
    // refusal made at 10 s is still returned at 13.9 s and no longer at 14 s.
    return &*refused_;
}

void LessonCar::handlePress(const std::string& ButtonName) {
    if (const MoveButton* move = findMoveButton(ButtonName)) {
        pressMove(*move);
    } else if (ButtonName == "S" || ButtonName == "B") {
        pressGear(ButtonName == "S" ? 1 : -1);
    } else if (ButtonName == "TV") {
        showPressed(TV_Btn);
        TopViewButton();
    } else if (ButtonName == "SP") {
        pressStratParts();
    } else {
        // Takes any name not matched above, including an unknown one.
        lookInMirror(ButtonName);
    }
}

void LessonCar::pressMove(const MoveButton& move) {
    drive(move);
    useFuel();
}

void LessonCar::drive(const MoveButton& move) {
    refused_.reset();
    showPressed(buttonOf(move));
    if (move.kind == MoveKind::Turn) steer(move);
    Path->Assign_Path(std::string(move.path(IsRearGear)), Gear_Multiplyer);
    // In reverse, a straight move or a turn passes the gear figure negated, while a lane shift
    // passes it unchanged: with Gear_Multiplyer at 2, F gives -2 and L1 gives 2.
    const bool losesGround = IsRearGear && move.kind != MoveKind::LaneShift;
    Calculate_Speed(losesGround ? -Gear_Multiplyer : Gear_Multiplyer);
    ++MoveCounter;
}

void LessonCar::shiftGear(int change, bool keepsTurns) {
    refused_.reset();
    showPressed(change > 0 ? Speed_Btn_S : Brake_Btn_B);
    applyShift(change > 0 ? shiftUp(gearState()) : shiftDown(gearState()), change, keepsTurns);
}

void LessonCar::useFuel() {
    if (Allowed_Move_Count <= 0) return;
    Allowed_Move_Count -= 1;
    showFuel();
}

void LessonCar::TopViewButton() {
    if (isOver()) return;
    toggleView();
    if (lesson().Sequence_no == kLastLessonStep) closeLesson();
}

void LessonCar::closeLesson() {
    lesson().Sequence_no = kFreeDriving;
    lesson().Glow_Idle();
    if (rulesOf(app().sceneMode()).teachesMoves) lesson().Information_Billboards->setActive(false);
    rig().DeactiveDest();
}

void LessonCar::LastMessageL1() const {
    if (rulesOf(app().sceneMode()).teachesMoves) lesson().massage_seq_29->setActive(true);
}

// The move

void LessonCar::Move_Car() {
    if (IsValidMove) CarCore::Move_Car();
}

void LessonCar::Reset_Path_Detector() {
    // A call during a rotation changes nothing, so the move stays open until a later call.
    if (IsRotating) return;
    Path->index = 0;
    Path->direction = 0;
    // The exchange clears IsMoving before onMoveEnd runs, so the hook finds the flag down and a
    // repeated call does not report the same move twice.
    if (std::exchange(CarMovement_SCR->IsMoving, false)) onMoveEnd();
    fetchRig();
}

void LessonCar::Reset_Tyer_Rotation() {
    CarCore::Reset_Tyer_Rotation();
    // The car is first placed before its scene has a display.
    const Ref<LessonDisplay> display = LessonDisplay::ins();
    if (!display || !display->topView.TopView_Pannel || !display->topView.TopView_Pannel->activeSelf()) return;
    display->topView.L2_Button->setActive(true);
    display->topView.R2_Button->setActive(true);
}

void LessonCar::onTriggerEnter(Object& other) {
    if (crashesInto(other)) {
        // A contact after the end must not replace the reason, because wait_endgame reads it from
        // the car only when the panel is shown.
        if (!isOver()) EndGame_Reason = other.tag == "robo" ? kCarMet : kCurbMet;
        EndGame();
    }
    if (other.tag == "win") win();
    if (isTrackCellTag(other.tag)) CurruntPolygon = other;
    if (other.tag == "pit_r" && WP_Win_1_2) WP_Win_1_2->setActive(true);
    if (other.name == "sectorTrigger") timeSector();
}

void LessonCar::timeSector() {
    // A Speed of 250 gives 25.
    RaceTime_Record = kLapLength / Speed;
    lesson().showLapTime(RaceTime_Record);
}

// Winning

void LessonCar::win() {
    if (isOver()) return;
    // Comes before the payout, so that a second "win" trigger returns above and onWin runs once.
    setOver();
    app().moveOnAfterWin(app().sceneMode());
    lesson().Check_Winner(modeAfterWin(app().sceneMode()));
    onWin();
}

void LessonCar::fileRaceTime(int lap, float slowest) const {
    // Zero means that the sector trigger has not been passed; a time equal to slowest still
    // counts.
    if (RaceTime_Record <= 0 || RaceTime_Record > slowest) return;
    stats().AddLaneRecord(lap, RaceTime_Record);
    stats().Race_Lap_Time = RaceTime_Record;
}

// Crashing

bool LessonCar::crashesInto(const Object& other) const { return other.tag == "boundry" || other.tag == "robo"; }

void LessonCar::onCurbAhead() {
    Reset_Path_Detector();
    if (!isOver()) EndGame_Reason = kCurbAhead;
    EndGame();
}

void LessonCar::lose(std::string message, std::string reason) {
    if (isOver()) return;
    EndGame_Message = std::move(message);
    EndGame_Reason = std::move(reason);
    EndGame();
}

void LessonCar::EndGame() {
    if (isOver()) return;
    setOver();
    IsGameEnd = true;
    CrashCount = 0;
    showBody(true);
    CarCamera->setActive(false);
    CrashCamera->setActive(true).setPosition(CarBodyOuter->position() + CrashCamDistance);
    start(wait_endgame(EndGame_Message));
}

// Takes the message by value so that it lasts through the waits. Rolling starts after 0.5 s and
// the panel follows 2 s later, at 2.5 s.
Routine LessonCar::wait_endgame(std::string message) {
    co_await seconds(0.5f);
    StartRolling = true;
    co_await seconds(2);
    lesson().EndGame_UI(message);
    lesson().showEndReason(EndGame_Reason);
}

void LessonCar::Reset_Position_AfterCrash() {
    standAt(cellPosition());
    setTimeScale(1);
}

void LessonCar::resetGear() {
    setGear(1);
    UpdateGear();
    applyShift({}, 0);
}

}  // namespace vx
