#include "game/race/car/ds_l3_car_controller.h"

#include "game/app/comunication.h"
#include "game/race/control/ds_l3_game_controller.h"

namespace vx {
namespace {

constexpr int kLastLap = 2;
/// Less than this at the finish is not worth a record.
constexpr float kFuelWorthReporting = 15;
static_assert(rankingOf(Mode::WinTheRace) == Ranking::LapRecord && rankingOf(Mode::DriveFar) == Ranking::FuelLeft);

}  // namespace

RaceCarRules DS_L3_CarController::rules() {
    RaceCarRules rules = sharedRules();
    rules.hasPit = false;
    rules.pitLaneHoldsGear = false;
    return rules;
}

void DS_L3_CarController::onStart() {
    SchoolRaceCar::onStart();
    if (!rulesOf(DS_Level).burnsFuel) hud().Fuel_Indicator_Text.show("--");
}

void DS_L3_CarController::onRunDry() {
    stopDry();
    stats().lap_position = 2;
}

void DS_L3_CarController::onTurnLost() { DS_L3_GameController::ins()->moveRobot(); }

void DS_L3_CarController::showEndPanel() { hud().EndGame_UI(EndGame_Message); }

void DS_L3_CarController::onNewLap() {
    // A race ranked by its fuel pays and reports once, at its last lap; one ranked by its laps does so at each lap.
    const Ranking ranking = rankingOf(DS_Level);
    if (ranking == Ranking::LapRecord) {
        payReward();
    } else if (ranking == Ranking::FuelLeft && ActualLap == kLastLap) {
        payReward();
        if (Allowed_Move_Count >= kFuelWorthReporting) stats().Fuel_Units_Left = Allowed_Move_Count;
    }
    reportLap();
}

}  // namespace vx
