// The dashboard: a steering wheel with the buttons, read-outs and turn lights on it.
#pragma once

#include "content/car/player_car.h"

namespace vx {

/// Builds it below `mount`, in the units of `dashboard_layout.h`, and gives its parts to the car and to `built`.
void buildDashboard(Object& mount, const CarClasses& classes, PlayerCar& built);
/// The notice that lies just above the dashboard; hidden.
Object& addWrongTyreNotice(Object& mount);

}  // namespace vx
