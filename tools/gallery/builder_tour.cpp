/*
 * Takes pictures of the track builder in two settings: a track built from the first turn to the
 * last piece, and a Grand Prix between its heats. The first tour plays real turns, while the
 * second sets the server's answer to reach the results it needs.
 */
#include "game/track/candidate_cells.h"
#include "tests/support/track_building.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kBuilder("builder", [](Gallery& gallery) {
    Driver game(gallery.options());
    enterBuilder(game, Mode::TrackBuilding);
    waitForBuildingTurn(game);
    gallery.shoot(game, "first-turn");
    for (int turn = 0; turn < 4; ++turn) {
        holdMarkerOver(game, candidateCells().front());
        game.pointerUp();
        game.wait(0.9f);
        // Taken in the fourth round only, and before the wait below, while the player's next turn
        // has yet to come.
        if (turn == 3) gallery.shoot(game, "computer");
        waitForBuildingTurn(game);
    }
    game.wait(1.5f);
    gallery.shoot(game, "in-hand");
    // The piece stays held until pointerUp(), so the picture shows it over the cell and not yet
    // placed.
    holdMarkerOver(game, candidateCells().back());
    gallery.shoot(game, "on-cell");
    game.pointerUp();
    waitForBuildingTurn(game);
    game.press("Undo");
    game.wait(1);
    gallery.shoot(game, "undo");
    game.press("Cancel");
    buildTrack(game);
    game.wait(1);
    gallery.shoot(game, "complete");
});

const Tour kHeats("heats", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Ada", 48200, 8)}));
    enterBuilder(game, Mode::GrandPrix);
    game.wait(0.5f);
    gallery.shoot(game, "first");
    // The position is spliced in as a bare number, so "3" makes the second entry end in
    // "position_in_race":3. The answer has to be set before the builder is entered, or the screen
    // would open without it.
    const auto enterAfterHeat2 = [&](const std::string& position) {
        game.line().answerWith("sublevel", 200,
                               R"({"mySublevel":3,"pervious":[
            {"sub_level":1,"position_in_race":1,"on_complete_level_reward":15000},
            {"sub_level":2,"on_complete_level_reward":12000,"position_in_race":)" +
                                   position + "}]}");
        enterBuilder(game, Mode::GrandPrix);
        game.wait(0.5f);
    };
    enterAfterHeat2("3");
    gallery.shoot(game, "third");
    game.press("Next heat");
    game.wait(0.5f);
    gallery.shoot(game, "no-track");
    game.press("Close");
    game.press("Replays");
    game.press("Heat 2");
    game.wait(0.5f);
    gallery.shoot(game, "replays");
    enterAfterHeat2("5");
    gallery.shoot(game, "failed");
});

}  // namespace
}  // namespace vx
