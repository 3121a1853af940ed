// Every panel of a race, in level 6.
#include "content/car/bot_car.h"
#include "content/screens/race/results.h"
#include "engine/input/input.h"
#include "game/app/services_handler.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "tests/support/autopilot.h"
#include "tests/support/level6.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

using enum StratPiece;

// Holds a level 6 race that has been entered with nine strategy pieces. The pilot is built from
// the game, so `game` must stay declared above it.
struct RaceTour {
    explicit RaceTour(Gallery& pictures) : gallery(pictures), game(pictures.options()) {
        enterLevel6(game, {WEATHER, REPAIR_MOTOR, REMOVE_CURB, DOUBLE_TURN, TURBO_GEAR, TURBO_SPEED, TURBO_BRAKE,
                           EXTRA_TURN, EXTRA_FUEL});
    }

    void shootAfter(float seconds, const char* name) {
        game.wait(seconds);
        gallery.shoot(game, name);
    }

    Gallery& gallery;
    Driver game;
    Autopilot pilot{game};
};

const Tour kRace("race", [](Gallery& gallery) {
    RaceTour tour(gallery);
    tour.shootAfter(1.5f, "countdown");
    // Waits add up, so this is 3.2 seconds after the level was entered.
    tour.shootAfter(1.7f, "go");
    tour.pilot.raceMoves(6);
    tour.pilot.play("SP");
    tour.shootAfter(0.5f, "strat-parts");
    // Using a piece needs the panel opened by SP, which is why SP is played again in the top view
    // before the next one.
    tour.game.press("Remove Curb");
    tour.shootAfter(0.6f, "remove-curb");

    tour.pilot.play("TV");
    tour.shootAfter(1, "top-view");
    tour.pilot.play("SP");
    tour.shootAfter(0.5f, "top-view-strat-parts");
    tour.game.press("Extra Turn");
    tour.shootAfter(0.6f, "extra-turn");
    tour.pilot.play("TV");

    tour.pilot.crashIntoCurb();
    tour.shootAfter(0.2f, "crash");
    // The crash has to be answered before the car can be driven to the pit.
    tour.pilot.answerCrash();
    tour.pilot.driveToPit();
    tour.shootAfter(1.5f, "pit-stop");
    tour.game.press("Back");
    tour.shootAfter(0.3f, "leave");
    tour.game.press("Stay in the race");
    // Feeds the request that closing the window would send, so the game asks its question without
    // a real window being closed.
    input().feedCloseRequest();
    tour.shootAfter(0.3f, "close");
});

const Tour kResults("race-end", [](Gallery& gallery) {
    RaceTour tour(gallery);
    tour.pilot.race();
    tour.shootAfter(0.3f, "winner");

    // Starts the level again in the same game, this time without naming any pieces.
    enterLevel6(tour.game);
    // Puts the first bot one lap short of the end: with maxLaps at 5 it stands at 4. It then wins
    // soon enough for the wait below, and the player needn't be driven.
    AIController::self()->bots.front()->MyCurrentLap = app().maxLaps - 1;
    tour.pilot.play("R2");
    tour.game.waitForText("Robot has Won", 120);
    tour.shootAfter(0.3f, "lost");
});

const Tour kPodium("heat", [](Gallery& gallery) {
    RaceTour tour(gallery);
    tour.pilot.raceMoves(5);
    // The bots are added by hand, and BotInit follows so that it finds the new ones as well.
    for (int i = 0; i < 4; ++i) addBot(*findObject("6"), 0, {});
    AIController::self()->BotInit();
    app().DS_SUB_LVL = 2;
    app().UserName = "Ada Quick";
    // Fills in five laps, each a second faster than the last, from 22.4 down to 18.4, to give the
    // statistics something to show.
    for (int lap = 1; lap <= 5; ++lap) {
        app().Service_Handler->prevStats.AddLaneRecord(lap, 23.4f - static_cast<float>(lap));
    }
    DS_L6_GameController& level = *DS_L6_GameController::ins();
    // The podium is mounted on a canvas of its own, without finishing a heat. It is given
    // level.podium, so it must be built before the rewards are updated below; its two callbacks do
    // nothing here.
    kit::canvas("Podium", {heatPodium(level.podium, [] {}, [] {})});
    level.L8_Update_Rewards(2);
    tour.shootAfter(0.3f, "podium");
    tour.game.press("Statistics");
    tour.shootAfter(0.3f, "statistics");
});

}  // namespace
}  // namespace vx
