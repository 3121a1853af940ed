/*
 * Carries out what the strategy parts do to the car, at three moments: `OnSelectAction` when a
 * button is selected, `StratPieceAction` when the part is used, and `CancelStratPart` when an
 * unused selection is dropped. EXTRA_FUEL and REPAIR_MOTOR take effect and are paid for at
 * selection, the other parts at use. What a selection changes on the car has to be undone by the
 * cancel step, so a change to one moment usually concerns the others.
 */
#include <algorithm>

#include "game/app/comunication.h"
#include "game/menu/information_pop_up.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

using enum StratPiece;

constexpr float kSpareFuel = 5;

RaceCar& car() { return *RaceCar::ins(); }

void announce(const std::string& message) { Information_PopUp::Instance()->ShowMessage(message); }

/// A plain gear change has taken the turns away. In reverse `PG` is the gear itself, which is no change.
bool hasShiftedOnce() {
    const int gear = car().Gear_Multiplyer;
    return gear != car().CG && (gear == car().NG || gear == car().PG);
}

void countUse(StratPiece part, GameStats& stats, int lap) {
    switch (part) {
        case DOUBLE_TURN: return stats.AddDoubleTurn(lap);
        case EXTRA_FUEL: return stats.AddExtraFuel(lap);
        case REMOVE_CURB: return stats.AddRemoveCurb(lap);
        case EXTRA_TURN: return stats.AddExtraTurn(lap);
        case REPAIR_MOTOR: return stats.AddRepairMotor(lap);
        case TURBO_BRAKE: return stats.AddTurboBrake(lap);
        case TURBO_GEAR: return stats.AddGearTurn(lap);
        case TURBO_SPEED: return stats.AddTurboSpeed(lap);
        case WEATHER: return stats.AddWeatherPart(lap);
        case NONE: return;
    }
}

}  // namespace

void StratParts::spend() {
    ReduceStratPart();
    // Both steps read `selectedStratPart`, so the selection must still stand here. `UseStratPiece`
    // therefore clears it only after the action.
    countUse(selectedStratPart, app().gameStats, car().ActualLap);
}

void StratParts::OnSelectAction() {
    switch (selectedStratPart) {
        // The flag `false` takes the move buttons away. Use and cancel both pass `true` to give
        // them back.
        case DOUBLE_TURN: return car().Deativate_Steering_Btn(kAllMoveButtons, false);
        case EXTRA_FUEL: return addFuel();
        case REMOVE_CURB: return removeCurbs();
        case EXTRA_TURN: return grantExtraTurn();
        case REPAIR_MOTOR: return repairMotor();
        case TURBO_GEAR:
            // Gives back the turns that a single shift took away. `CancelStratPart` takes them
            // away again under the same condition.
            if (hasShiftedOnce()) car().Deativate_Steering_Btn(kTurnButtons, true);
            return;
        default: return;
    }
}

void StratParts::addFuel() {
    // Fuel up to the full tank, but never less than the car already has: a tank that Extra Turn has filled above it
    // stays as it is.
    car().Allowed_Move_Count =
        std::max(car().Allowed_Move_Count, std::min(car().Allowed_Move_Count + kSpareFuel, kFullTank));
    car().showFuel();
    spend();
    // In a time trial nothing is taken from the loadout, so this flag is what stops `offeredParts`
    // from offering the fuel again.
    IsFuelUsed = true;
    showStratParts = false;
    if (rules_.announcesFuelAndRepair) announce("Added Extra Fuel");
}

void StratParts::removeCurbs() {
    const Ref<Object> cell = car().CurruntPolygon;
    const Node* node = cell ? AIController::self()->findNodeWithPosition(cell->position()) : nullptr;
    // Without a cell or a node there is no piece to start from, so the selection is dropped and
    // the part is not spent.
    if (!node) return CancelSelection();
    curbs.removeFrom(node->ParentNumber);
}

void StratParts::grantExtraTurn() {
    if (rules_.extraTurnActsAtSelection) {
        car().Move_Indicator_Activate(true);
        // The unit is only lent at this point: `CancelStratPart` takes it back if the part goes
        // unused.
        changeTurnFuel(+1);
    }
    if (rules_.extraTurnActsAtSelection || car().IsInnerView) announce("Added Extra Turn");
}

void StratParts::changeTurnFuel(float units) {
    car().Allowed_Move_Count += units;
    if (rules_.keepsFiguresFresh) car().showFuel();
}

void StratParts::takeBackGear(int gear) {
    // Read before `setGear`, so that the figure shown until now can be written back where the
    // rules do not keep figures fresh.
    const std::string shown = RaceDisplay::ins()->HUD_Gear_Txt.text();
    car().setGear(gear);
    if (!rules_.keepsFiguresFresh) RaceDisplay::ins()->Gear_txt(shown);
}

void StratParts::repairMotor() {
    // With no crash to repair the selection is cancelled before `spend`, so the part is kept.
    if (car().CrashCount < 1) return CancelSelection();
    RaceDisplay::ins()->repairMotor();
    spend();
    car().Deativate_Steering_Btn(kLaneShiftButtons, true);
    // After a single shift the turns stay away, because the repair does not undo the gear change.
    if (!hasShiftedOnce()) car().Deativate_Steering_Btn(kTurnButtons, true);
    if (rules_.repairClosesPanel) showStratParts = false;
    if (rules_.announcesFuelAndRepair) announce("Motor Repaired");
}

void StratParts::StratPieceAction(StratPiece part) {
    const int gear = car().Gear_Multiplyer;
    const bool paidAtSelection = part == EXTRA_FUEL || part == REPAIR_MOTOR;
    // TURBO_SPEED is spent only at the full jump of two: with `CG` at 2, gear 4 pays and gear 3
    // leaves the part in stock.
    if (paidAtSelection || (part == TURBO_SPEED && gear != car().CG + 2)) return;
    if (part == DOUBLE_TURN) car().Deativate_Steering_Btn(kAllMoveButtons, true);
    if (part == WEATHER) {
        RaceDisplay::ins()->ChangeWeather(gear, car().Tyer_Type);
        onWeatherPartUsed(gear, car().Tyer_Type);
    }
    spend();
}

void StratParts::CancelStratPart(StratPiece part) {
    const int gear = car().Gear_Multiplyer;
    if (part == DOUBLE_TURN) car().Deativate_Steering_Btn(kAllMoveButtons, true);
    // Goes back one of the two steps: with `CG` at 5, gear 3 becomes gear 4. TURBO_SPEED does the
    // same in the other direction.
    if (part == TURBO_BRAKE && gear == car().CG - 2) takeBackGear(gear + 1);
    if (part == TURBO_SPEED && gear == car().CG + 2) takeBackGear(gear - 1);
    if (part == TURBO_GEAR && hasShiftedOnce()) car().Deativate_Steering_Btn(kTurnButtons, false);
    if (part == EXTRA_TURN && rules_.extraTurnActsAtSelection) changeTurnFuel(-1);
}

}  // namespace vx
