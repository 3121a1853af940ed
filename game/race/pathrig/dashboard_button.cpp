/*
 * Turns pointer events into commands for the car, and does nothing while there is no car.
 */
#include "game/race/pathrig/dashboard_button.h"

#include "engine/input/input.h"
#include "game/race/car/car_core.h"

namespace vx {

void DashboardButton::press(CarCore& car) {
    if (Button_Name == "TV") {
        car.TopViewButton();
    } else {
        car.Steering_Btn_Call(Button_Name);
    }
}

void DashboardButton::release(CarCore& car) {
    // Only a mirror look needs undoing; other commands are not taken back.
    if (car.IsMirrorLook) car.Steering_Btn_Call("ResetMirror");
    car.Steering_Btn_Normal_Mat();
}

void DashboardButton::onPointerDown() {
    if (const Ref<CarCore> car = CarCore::ins()) press(*car);
}

void DashboardButton::onPointerUp() {
    if (const Ref<CarCore> car = CarCore::ins()) release(*car);
}

void DashboardButton::onUpdate() {
    const std::vector<Touch>& touches = input().touches();
    // Lifting a finger off the button can also reach `onPointerUp`, so `release` must bear running
    // twice.
    if (touches.empty() || touches.front().phase != TouchPhase::Ended) return;
    if (const Ref<CarCore> car = CarCore::ins()) endTouch(*car);
}

}  // namespace vx
