// Driving-school levels 1 and 2.
#include "game/race/control/lesson_display.h"
#include "tests/support/lessons.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// The wait runs on from wherever the game stands, so waits add up from one call to the next.
void shootAfter(Gallery& gallery, Driver& game, float seconds, const std::string& name) {
    game.wait(seconds);
    gallery.shoot(game, name);
}

const Tour kLevel1("level1", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server}));
    enterLesson(game, Mode::DontCrash);
    // One lesson is played through, and each step carries on from the one before, so they are
    // listed in playing order. Step 4 is saved as level1-step-4.png.
    for (const int step : {1, 2, 4, 21, 26, 39, kTopViewStep, kLastLessonStep, kFreeDriving}) {
        followGlow(game, step);
        shootAfter(gallery, game, 1, "step-" + std::to_string(step));
    }
    driveFreeLap(game);
    // A player new to the device finds the form open on signing up.
    shootAfter(gallery, game, 0.3f, "winner");
    game.press("Sign in tab");
    shootAfter(gallery, game, 0.3f, "sign-in");

    // The account is made on the server only now and entered by hand, because this driver started
    // as a guest. Enter sends the form.
    const TestAccount ada = server.newAccount("Ada");
    game.fill("E-mail field", ada.email);
    game.fill("Password field", ada.password);
    game.tap(Key::Enter);
    shootAfter(gallery, game, 0.3f, "welcome");
    game.press("OK");
    shootAfter(gallery, game, 0.3f, "next-level");

    // Entering the lesson again starts it afresh, so nothing of the finished lap is left in the
    // next pictures.
    enterLesson(game, Mode::DontCrash);
    game.tap(Key::Space);
    shootAfter(gallery, game, 1.5f, "top-view");
    enterLesson(game, Mode::DontCrash, 2);
    Autopilot(game).crashIntoCurb();
    shootAfter(gallery, game, 1, "wreck");
    // Comes three seconds after the crash: one for the wreck and two more here.
    shootAfter(gallery, game, 2, "lost");
});

const Tour kLevel2("level2", [](Gallery& gallery) {
    Driver game(gallery.options());
    Autopilot pilot(game);
    enterLesson(game, Mode::DriveFast);
    shootAfter(gallery, game, 1, "start");
    for (const char* button : {"F", "S", "B", "TV"}) pilot.play(button);
    shootAfter(gallery, game, 11, "fire");
    // Waits for the car to report its end instead of counting seconds, so the next two pictures
    // keep their distance from it.
    game.waitUntil([&] { return pilot.car().isOver(); });
    shootAfter(gallery, game, 1, "caught");
    shootAfter(gallery, game, 2, "lost");

    enterLesson(game, Mode::DriveFast);
    // The three pit helpers each begin where the one before stopped, so they work only in this
    // order, with a picture taken at each stop.
    approachPit(pilot);
    shootAfter(gallery, game, 0.6f, "pit-ahead");
    driveToPitEntry(pilot);
    shootAfter(gallery, game, 0.6f, "pit-lane");
    drivePitLane(pilot);
    shootAfter(gallery, game, 0.3f, "winner");
});

}  // namespace
}  // namespace vx
