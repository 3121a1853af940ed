#include "game/race/control/fire_controller.h"

namespace vx {

void Fire_Controller::onStart() {
    CurruntChild = 0;
    LastChild = static_cast<int>(Fire_Path.size());
    for (const Ref<Object>& cell : Fire_Path) {
        instantiate(Fire, cell->position() + kUp * 0.5f, kNoRotation, object()).setActive(false);
    }
}

void Fire_Controller::Activate_Fire() {
    StopFire = false;
    start(Fire_Call());
}

Routine Fire_Controller::Fire_Call() {
    for (;;) {
        co_await seconds(ExpireTime);
        if (StopFire || CurruntChild >= LastChild) co_return;
        // Scene objects: the flames are its children, lit one after another in the order in which they stand.
        object().child(CurruntChild++).setActive(true);
    }
}

void Fire_Controller::deactivate() {
    CurruntChild = 0;
    StopFire = true;
    // Scene objects: every flame goes out.
    for (const Ref<Object>& fire : object().children()) fire->setActive(false);
}

}  // namespace vx
