#include "game/race/control/countdown_ui.h"

#include "game/app/comunication.h"
#include "game/race/car/race_car.h"

namespace vx {
namespace {

constexpr int kEventLevel = 22;

bool alwaysCountsDown(int level) { return level == 4 || level == 5; }
/// Levels 7 and 8, the online heats, the ticket rooms and the event.
bool opensWithTimeTrial(int level) { return (level >= 6 && level <= 15) || (level >= 19 && level <= kEventLevel); }

}  // namespace

void Countdown_UI::onStart() {
    const int level = app().DS_LVL;
    if (level == kEventLevel) logInfo("<color=lime>GPE Check</color>");
    if (alwaysCountsDown(level)) hold(true);
    if (opensWithTimeTrial(level)) holdUnlessTimeTrial();
}

void Countdown_UI::holdUnlessTimeTrial() { hold(!RaceCar::ins()->IsTimeTrial); }

void Countdown_UI::Counter_Expire() { hold(false); }

void Countdown_UI::hold(bool held) {
    object().setActive(held);
    RaceCar::ins()->IsCrashed = held;
}

}  // namespace vx
