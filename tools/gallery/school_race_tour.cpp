// Driving-school levels 3 to 5.
#include "game/race/car/race_car.h"
#include "tests/support/autopilot.h"
#include "tests/support/school_race.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Keeps one game and its pilot together for the length of a tour. The constructor enters the level
// before it returns, so a tour can drive or take pictures at once.
struct SchoolRaceTour {
    SchoolRaceTour(Gallery& pictures, Mode level) : gallery(pictures), game(pictures.options()) {
        enterSchoolRace(game, level);
    }

    void shootAfter(float seconds, const char* name) {
        game.wait(seconds);
        gallery.shoot(game, name);
    }

    Gallery& gallery;
    Driver game;
    // The pilot is built on the game and so must stay declared after it: members are set up in
    // this order and torn down in reverse.
    Autopilot pilot{game};
};

const Tour kLevel3("level3", [](Gallery& gallery) {
    SchoolRaceTour tour(gallery, Mode::WinTheRace);
    tour.shootAfter(0.5f, "start");
    tour.pilot.raceMoves(5);
    tour.shootAfter(0.5f, "racing");
    tour.pilot.race();
    tour.shootAfter(0.3f, "winner");
});

const Tour kLevel4("level4", [](Gallery& gallery) {
    SchoolRaceTour tour(gallery, Mode::DriveFar);
    tour.shootAfter(0.5f, "start");
    tour.pilot.raceMoves(8);
    // Writes the count straight into the car, so the tour need not drive until it gets there. The
    // move that follows is the first one made with the new count.
    tour.pilot.car().Allowed_Move_Count = 3;
    tour.pilot.raceMoves(1);
    tour.game.press("SpareTank");
    tour.shootAfter(0.5f, "spare-tank");
    tour.pilot.play("TV");
    tour.shootAfter(1, "top-view");
    tour.pilot.race();
    tour.shootAfter(1, "dry");
});

const Tour kLevel5("level5", [](Gallery& gallery) {
    SchoolRaceTour tour(gallery, Mode::PitStop);
    tour.shootAfter(1.5f, "countdown");
    while (!tour.game.sees("Pit now")) tour.pilot.raceMoves(1);
    // The loop stops at the first look that finds the text, perhaps without a move; this adds one
    // more before the picture.
    tour.pilot.raceMoves(1);
    tour.shootAfter(0.5f, "pit-entry");
    while (!tour.game.sees("Find your box")) tour.pilot.raceMoves(1);
    tour.pilot.raceMoves(1);
    tour.shootAfter(0.5f, "pit-lane");
    tour.pilot.driveToPit();
    tour.shootAfter(1.5f, "pit-stop");
    tour.pilot.driveToLine();
    tour.shootAfter(0.5f, "second-lap");
});

}  // namespace
}  // namespace vx
