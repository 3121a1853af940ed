/*
 * Makes the school race car take turns with the bots and judges it at each new lap. A press is
 * accepted only when the bots are done; the move indicator, or a lost turn, then hands the turn to
 * them. Low fuel is announced after a press, and a lap led by the player is paid.
 */
#include "game/race/car/ds_l5_car_controller.h"

#include <fmt/format.h>

#include "engine/render/caption.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/race/bots/ai_controller.h"

namespace vx {
namespace {

constexpr float kFirstFuelWarning = 10;
constexpr float kLastFuelWarning = 5;

/// A guest has no name.
std::string driverName() { return app().UserName.empty() ? "Driver" : escapeTags(app().UserName); }

void tell(const std::string& message) { Information_PopUp::Instance()->ShowMessage(message); }

}  // namespace

RaceCarRules DS_L5_CarController::rules() {
    RaceCarRules rules = sharedRules();
    rules.viewButtonCounts = false;
    return rules;
}

void DS_L5_CarController::onStart() {
    SchoolRaceCar::onStart();
    // The countdown lets the car go.
    IsCrashed = true;
    BlockPit_GO->setActive(true);
}

bool DS_L5_CarController::acceptsPress(const std::string& /*ButtonName*/) const {
    // The answer is the same for every button: while a bot is still moving, nothing is accepted.
    return AIController::self()->allBotsDone;
}

void DS_L5_CarController::Move_Indicator_Activate(bool isExtraTurn) {
    SchoolRaceCar::Move_Indicator_Activate(isExtraTurn);
    AIController::self()->AssignTurnToBots();
}

// A lost turn still has to set the bots going, or they would miss their answer to it.
void DS_L5_CarController::onTurnLost() { AIController::self()->AssignTurnToBots(); }

void DS_L5_CarController::onRunDry() {
    stopDry();
    stats().lap_position = 2;
    service().sync(DS_Level);
}

void DS_L5_CarController::pressTail(const std::string& /*ButtonName*/) {
    // Both warnings test for an exact value, so they appear at 10 and at 5 and are not repeated at
    // each press below those.
    if (Allowed_Move_Count == kFirstFuelWarning) tell(driverName() + " you are running dry. Go to Pitstop to Refuel.");
    if (Allowed_Move_Count == kLastFuelWarning) {
        tell("Hurry up " + driverName() + " you have only 5 Moves left. \n Go to Pitstop & refill the tank.");
    }
}

void DS_L5_CarController::onNewLap() {
    // The standing is worked out at the line before the place is read, since that place decides
    // the pay.
    CalculateMyPosition();
    const int myPos = placeAmongBots();
    logInfo(fmt::format("<color=yellow> GameStates>> Level: {}, Position: {} , Moves: {}</color>", webLevel(DS_Level),
                        myPos, Moves_Count));
    if (myPos == 1) {
        payReward();
        stats().AddMovePerLap(ActualLap);
    }
    reportLap();
    // The line that ends the race starts no lap.
    if (!isOver()) tell(fmt::format("{}'s Lap No : {}", driverName(), MyCurrentLap));
}

}  // namespace vx
