// A press of a dashboard button: the refusals, the moves and gears, and what follows every accepted press.
#include <algorithm>

#include "contract/prizes.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"
#include "game/race/pathrig/path_follow.h"

namespace vx {
namespace {

// Accepted presses, with nobody ahead and no crash counted, that earn one bonus.
constexpr int kPressesPerBonus = 7;

bool isSelected(StratPiece part) { return StratParts::selected() == part; }

}  // namespace

void RaceCar::Steering_Btn_Call(const std::string& ButtonName) {
    endLookOn(ButtonName);
    // A press during a move gets no further than ending a look, so the lit buttons stay as they
    // are. Once the move is over, the lights are cleared even if the press is then ignored.
    if (isMoveUnderWay()) return;
    Steering_Btn_Normal_Mat();
    if (IsCrashed || isOver()) return;
    // With an empty tank any button ends the race, even one that costs no fuel. `setOver` comes
    // first, so further presses stop at the test above and `onRunDry` runs once.
    if (rulesOf(DS_Level).burnsFuel && Allowed_Move_Count <= 0) {
        setOver();
        onRunDry();
        return;
    }
    if (!acceptsPress(ButtonName) || !handlePress(ButtonName)) return;

    // Recorded after the press is handled, so `pathEnd()` belongs to the path just laid. Refused
    // presses have already returned and are neither recorded nor counted towards the bonus.
    record(ButtonName, cellPosition(), pathEnd());
    pressTail(ButtonName);
    CarMovement_SCR->CheckCarMovement = false;
    paySuccessBonus();
    hud().LookatBilboards();
}

void RaceCar::stopDry() {
    EndGame_Message = "Out of Race \n You Run Dry";
    EndGame();
    stats().AddRunDry(ActualLap);
    showFuel();
}

/// False when the press is refused.
bool RaceCar::handlePress(const std::string& ButtonName) {
    // Only the two gear buttons can refuse here. All other names end in true, including one that
    // matches nothing.
    if (ButtonName == "S") return pressGearUp();
    if (ButtonName == "B") return pressGearDown();
    if (const MoveButton* move = findMoveButton(ButtonName)) {
        pressMove(*move);
    } else if (ButtonName == "TV") {
        pressView();
    } else if (ButtonName == "SP") {
        pressStratParts();
    } else if (lookInMirror(ButtonName) && IsMirrorLook) {
        stats().AddMirrorsTouched(ActualLap);
    }
    return true;
}

void RaceCar::pressMove(const MoveButton& move) {
    // Turning in the box later would swing the rig, and the path with it, under the gliding car.
    if (pitTurn_.running()) {
        pitTurn_.stop();
        faceOutOfPit();
    }
    useFuel();
    showPressed(buttonOf(move));
    if (move.kind == MoveKind::Turn) {
        // Read before `UseStratPiece` below is told that the piece is used. A double turn steers
        // by two steps and turns the path to match, so the car and its path agree.
        const bool twice = isSelected(StratPiece::DOUBLE_TURN);
        steer(move, twice ? 2 : 1);
        if (twice) Path->RotatePath(move.isLeft());
    }
    Path->Assign_Path(std::string(move.path(IsRearGear)), Gear_Multiplyer);
    Calculate_Speed(Gear_Multiplyer);
    afterMovePress();
    countMove(move);
    // Ends the hold that a crash or the pit lane put on "S". The hold lasts for exactly one
    // accepted move.
    CheckSpeederAfterCrash = false;
    ++MoveCounter;
    if (const Ref<StratParts> parts = StratParts::self()) parts->UseStratPiece();
}

void RaceCar::useFuel() {
    if (!rulesOf(DS_Level).burnsFuel || Allowed_Move_Count <= 0) return;
    // A move that starts in the pit lane is free in modes with a pit: 5 moves left stay 5 there
    // and become 4 elsewhere. The display is refreshed and the tyre warning hidden in both cases.
    if (!rules_.hasPit || !isInPitLane()) Allowed_Move_Count -= 1;
    showFuel();
    WrongTyerTxt(false);
}

void RaceCar::countMove(const MoveButton& move) {
    // The kind is tested before the gear, so a turn in reverse counts as a turn. Only a straight
    // move counts as a rear one.
    if (move.kind == MoveKind::Turn) {
        stats().AddTurns(ActualLap);
    } else if (move.kind == MoveKind::LaneShift) {
        stats().AddLaneShifts(ActualLap);
    } else if (IsRearGear) {
        stats().AddRearPosition(ActualLap);
    } else {
        stats().AddDrivingStraight(ActualLap);
    }
}

bool RaceCar::pressGearUp() {
    showPressed(Speed_Btn_S);
    // No gear change before the first move, which is why `CrashRules` sets the counter back to 0
    // when that move crashes. The button is already lit by then, unlike "B", where a rule decides.
    if (MoveCounter == 0 || isSelected(StratPiece::DOUBLE_TURN)) return false;
    stats().AddSpeedUp(ActualLap);
    // From this gear on, wrong tyres refuse the press outright. Below it the shift is tried, and
    // `shiftUp` reports through `cutByTyres` if the tyres have limited it.
    if (Gear_Multiplyer >= kTopGearOnWrongTyres && hasWrongTyres()) {
        WrongTyerTxt(true);
        return false;
    }

    GearState state = gearState();
    state.turbo = isSelected(StratPiece::TURBO_SPEED);
    state.held = CheckSpeederAfterCrash;
    state.wrongTyres = hasWrongTyres();
    const std::optional<GearShift> shift = shiftUp(state);
    if (shift && shift->cutByTyres) WrongTyerTxt(true);
    applyShift(shift, +1, isSelected(StratPiece::TURBO_GEAR));
    if (Gear_Multiplyer == CG) logInfo("Same Gear in button S");
    return true;
}

bool RaceCar::pressGearDown() {
    const bool refused = MoveCounter == 0 || isSelected(StratPiece::DOUBLE_TURN);
    if (!refused || rules_.lightsRefusedBrake) showPressed(Brake_Btn_B);
    if (refused) return false;
    stats().AddBrakeDown(ActualLap);

    GearState state = gearState();
    state.turbo = isSelected(StratPiece::TURBO_BRAKE);
    applyShift(shiftDown(state), -1, isSelected(StratPiece::TURBO_GEAR));
    return true;
}

void RaceCar::pressView() {
    TopViewButton();
    // Together with the test in `TopViewButton`, this counts a "TV" press once in either setting.
    // A direct call of `TopViewButton` counts only if `viewButtonCounts` is set.
    if (!rules_.viewButtonCounts) countView();
}

void RaceCar::TopViewButton() {
    toggleView();
    if (rules_.viewButtonCounts) countView();
}

void RaceCar::countView() {
    showPressed(TV_Btn);
    stats().AddTopViews(ActualLap);
}

void RaceCar::paySuccessBonus() {
    const auto isAhead = [this](const Node* node) { return node && node->Number > MyCarNodePosition; };
    if (CrashCount != 0 || !rulesOf(DS_Level).paysCleanMoveBonus) return;
    // The counter rises only if nobody is ahead, since the right side of `||` is skipped
    // otherwise. A press made while behind therefore pauses the count without resetting it: four
    // presses in front, one behind and three more in front still pay.
    if (std::ranges::any_of(AIController::self()->carNodes, isAhead) || ++SuccessMoveCount < kPressesPerBonus) return;

    SuccessMoveCount = 0;
    app().VorlixCredits += prizes::kSuccessMoveCredit;
    ++hud().cleanMoveBonuses;
    hud().showBalance();
    stats().AddSuccessMoveCredit(prizes::kSuccessMoveCredit);
    // Saved last, so the profile holds the new credits.
    app().Save();
}

}  // namespace vx
