// The turn timer: six lights go out one a second, the time-out light shows, and soon after the turn is lost.
#include "game/race/car/car_core.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

constexpr int kWarningStep = 3;

}  // namespace

void CarCore::showLights(int first, int last, bool on) {
    const std::array lights{&MI_Btn_0, &MI_Btn_1, &MI_Btn_2, &MI_Btn_3, &MI_Btn_4, &MI_Btn_5, &MI_Btn_6};
    for (int light = first; light <= last; ++light) (*lights[light])->setActive(on);
}

void CarCore::relight() {
    Currunt_MI = 0;
    hud().StopSound();
    showLights(0, kTimeOutLight - 1, true);
    MI_Btn_6->setActive(false);
}

void CarCore::Move_Indicator_Activate(bool /*isExtraTurn*/) {
    IsMIOn = true;
    relight();
}

void CarCore::runTurnTimer() {
    MI_T += deltaTime();
    if (MI_T <= 1) return;
    MI_T = 0;

    const int step = Currunt_MI++;
    if (step < kTimeOutLight) {
        showLights(step, step, false);
        if (step == kWarningStep) hud().PlaySound(MI_Warning_SFX, true);
    } else if (step == kTimeOutLight) {
        MI_Btn_6->setActive(true);
        hud().StopSound();
        Calculate_Speed(0);
        if (step == rules_.lastTimerStep) IsMIOn = false;
    } else if (step == rules_.lastTimerStep) {
        relight();
        onTurnLost();
    }
}

void CarCore::setOver(bool over) {
    over_ = over;
    if (!over || !IsMIOn) return;
    IsMIOn = false;
    // The warning would loop behind the closing panel for ever.
    if (Currunt_MI > kWarningStep) hud().StopSound();
}

}  // namespace vx
