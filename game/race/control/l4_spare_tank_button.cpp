/*
 * Pours the spare tank into the car, refreshes the fuel display and flips the button's visibility.
 */
#include "game/race/control/l4_spare_tank_button.h"

#include "game/race/car/ds_l3_car_controller.h"

namespace vx {

void L4_SpareTankButton::SpareTank_Btn() {
    CarCore& car = *DS_L3_CarController::ins();
    car.Allowed_Move_Count += kFuelUnits;
    car.showFuel();
    toggleButton();
}

}  // namespace vx
