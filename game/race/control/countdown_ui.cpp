/*
 * Keeps the countdown object's visibility and the car's `IsCrashed` equal by setting both in
 * `hold`.
 */
#include "game/race/control/countdown_ui.h"

#include "game/app/comunication.h"
#include "game/race/car/race_car.h"

namespace vx {

void Countdown_UI::onStart() {
    const ModeRules& rules = rulesOf(app().sceneMode());
    if (rules.eventStages) logInfo("<color=lime>GPE Check</color>");
    switch (rules.countdown) {
        case Countdown::Always: return hold(true);
        case Countdown::RaceOnly: return holdUnlessTimeTrial();
        case Countdown::Never: return;
    }
}

// A time trial passes false, which also hides a countdown already shown and frees the car.
void Countdown_UI::holdUnlessTimeTrial() { hold(!RaceCar::ins()->IsTimeTrial); }

void Countdown_UI::Counter_Expire() { hold(false); }

void Countdown_UI::hold(bool held) {
    object().setActive(held);
    RaceCar::ins()->IsCrashed = held;
}

}  // namespace vx
