#include "game/race/car/school_race_car.h"

#include "contract/prizes.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/race/car/level_reward.h"
#include "game/race/control/race_display.h"

namespace vx {

RaceCarRules SchoolRaceCar::sharedRules() {
    return {.core = {.lastTimerStep = 9, .camera = {.oneTouchHolds = false}},
            .pitLaneCutsGear = false,
            .countsPitStops = false,
            .records = false,
            .lightsRefusedBrake = false,
            .checksLaps = false,
            .dryBotsAreBehind = false};
}

void SchoolRaceCar::onStart() {
    RaceCar::onStart();
    // The cockpit is entered as if from the top view, which puts that view's controls away.
    IsInnerView = true;
    TopViewButton();
}

void SchoolRaceCar::onFinish() {
    app().markWon(schoolLevel(DS_Level));
    hud().Check_Winner(modeAfterWin(DS_Level));
    hud().ShowWinner(true);
    stats().lap_position = 1;
    setTimeScale(0.01f);
}

void SchoolRaceCar::payReward() const {
    payLevelReward(static_cast<float>(prizes::levelReward(webLevel(DS_Level))));
    hud().showBalance();
    // At the finish the winner pop-up is already open.
    hud().UpdateVorlixCredits_UI();
}

void SchoolRaceCar::reportLap() {
    service().sync(DS_Level);
    app().Save();
    startLap();
}

}  // namespace vx
