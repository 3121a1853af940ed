// The player's car from each of its views.
#include "tests/support/autopilot.h"
#include "tests/support/level6.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kCar("car", [](Gallery& gallery) {
    Driver game(gallery.options());
    enterLevel6(game);
    Autopilot pilot(game);
    // Waits for the car to be ready and then 1.2 seconds more, so the picture doesn't catch a move
    // halfway.
    const auto shootAtRest = [&](const char* name) {
        pilot.waitUntilReady();
        game.wait(1.2f);
        gallery.shoot(game, name);
    };

    shootAtRest("grid");
    // The pointer stays down through the next picture and is lifted only afterwards, so the shot
    // shows the mirror being held.
    game.pointerDown(game.pixelOf(pilot.car().Steering_GO->findDescendant("RightMirror")));
    shootAtRest("mirror");
    game.pointerUp();
    pilot.raceMoves(7);
    shootAtRest("cockpit");
    pilot.play("TV");
    shootAtRest("top");
    pilot.play("TV");

    while (pilot.car().Gear_Multiplyer < kTopGearOnWrongTyres) pilot.raceMoves(1);
    pilot.play("S");
    shootAtRest("wrong-tyres");

    // Tries moves until one sets the car rotating. The picture that follows skips shootAtRest,
    // whose wait for readiness would let the turn finish first.
    while (!pilot.car().IsRotating) {
        pilot.waitUntilReady();
        pilot.tryRaceMove();
    }
    game.wait(0.3f);
    gallery.shoot(game, "turning");

    pilot.driveToPit();
    shootAtRest("pit");
    pilot.servicePit();
    pilot.leavePit();
    pilot.play("B");
    shootAtRest("reverse");
});

}  // namespace
}  // namespace vx
