// The player's car for any mode: outer body, cockpit with its 3D dashboard, cameras, view points and the waypoint rig.
//
//     const PlayerCar built = addPlayerCar<DS_L6_CarController>({.position = grid.position(), .yaw = 300});
//
// The car class names its rig's classes as `Detector`, `Trigger`, `Follower` and `Button`.
#pragma once

#include <functional>

#include "engine/core/color.h"
#include "game/race/car/car_core.h"
#include "game/race/pathrig/dashboard_button.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {

struct PlayerCarSetup {
    Vec3 position = kZero;
    float yaw = 0;
    Color paint = Color::hex(0xFF3B30);
};

/// What the race display is to be wired to.
struct PlayerCar {
    /// On the top-level object named and tagged "Player".
    Ref<CarCore> car;
    /// The dashboard's read-outs, each with a 3D text.
    Ref<Object> gearText, speedText, fuelText;
    /// The tyre on show beside the car in the pit box; hidden at first.
    Ref<Object> garageTyre;
};

/// Each adds the mode's component to an object.
struct CarClasses {
    std::function<CarCore&(Object&)> car;
    std::function<PathFollow&(Object&)> follower;
    std::function<PathDetector&(Object&)> detector;
    /// Called for every waypoint; the object bears the waypoint's name.
    std::function<void(Object&)> trigger;
    std::function<DashboardButton&(Object&)> button;
};

template <class Car>
CarClasses carClasses() {
    return {
        .car = [](Object& object) -> CarCore& { return object.add<Car>(); },
        .follower = [](Object& object) -> PathFollow& { return object.add<typename Car::Follower>(); },
        .detector = [](Object& object) -> PathDetector& { return object.add<typename Car::Detector>(); },
        .trigger = [](Object& object) { object.add<typename Car::Trigger>().IsWP0 = object.name == "WP_0"; },
        .button = [](Object& object) -> DashboardButton& { return object.add<typename Car::Button>(); },
    };
}

/// The car's camera is the scene's main camera.
PlayerCar addPlayerCar(const PlayerCarSetup& setup, const CarClasses& classes);

template <class Car>
PlayerCar addPlayerCar(const PlayerCarSetup& setup) {
    return addPlayerCar(setup, carClasses<Car>());
}

}  // namespace vx
