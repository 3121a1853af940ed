// A grand-prix heat on a built track, from the time trial to its replay.
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/control/race_display.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Plays one heat in the order a player meets it: trial, grid, race, podium and then the replay
// scene. Each picture depends on the state the lines before it left, so a step can't be moved by
// itself.
const Tour kGrandPrix("grand-prix", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Ada", 120'000, 8)}));
    Autopilot pilot(game);
    const auto shootAfter = [&](float seconds, const char* name) {
        game.wait(seconds);
        gallery.shoot(game, name);
    };

    enterTimeTrial(game, Mode::GrandPrix);
    shootAfter(1.5f, "trial-pit");
    pilot.raceMoves(9);
    shootAfter(0.3f, "trial");
    pilot.race();
    shootAfter(0.3f, "trial-result");

    skipToGrid(game, 5);
    shootAfter(1.5f, "grid");
    pilot.raceMoves(7);
    shootAfter(0.3f, "race");
    pilot.play("TV");
    shootAfter(1, "top-view");
    pilot.play("TV");
    // Back only opens the question that the next press answers. Without that answer the question
    // would still be open when the pilot drives on.
    game.press("Back");
    shootAfter(0.3f, "leave");
    game.press("Stay in the race");
    pilot.race();
    shootAfter(0.3f, "podium");
    game.press("Statistics");
    shootAfter(0.3f, "statistics");

    // The track goes and the level to show is set before the scene loads, so the replay starts
    // from these values.
    DestroyTrack();
    app().ShowDSLVL = 1;
    game.loadScene(scenes::kReplay);
    shootAfter(12, "replay-trial");
    game.press("Speed");
    game.slide("Speed bar", 1);
    // From here the pictures wait for text rather than a fixed time, so they follow the replay's
    // own pace.
    game.waitForText("Lap\n1", 60);
    shootAfter(3, "replay-start");
    game.waitForText("Lap\n3", 120);
    shootAfter(0, "replay-race");
    game.waitForText("Move history completed!", 300);
    shootAfter(0, "replay-end");
});

}  // namespace
}  // namespace vx
