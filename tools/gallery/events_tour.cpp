/*
 * Takes three drivers through an event, from the list and its ticket to a heat that waits for
 * players and then a lost semi-final. The first driver alone is pictured; the other two are there
 * to fill the heat.
 */
#include "game/app/comunication.h"
#include "tests/support/event_heats.h"
#include "tests/support/private_room.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

constexpr char kLostSemiFinal[] = R"({"status":"success","mySublevel":3,"pervious":[
    {"sub_level":1,"position_in_race":2},{"sub_level":2,"position_in_race":5}]})";

const Tour kEvents("events", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 3, gallery.options());
    Driver& game = party[0];
    openEvents({&party[0], &party[1], &party[2]}, "eSport Bar");
    gallery.shoot(game, "list");
    game.press("Join");
    game.waitForText("Price");
    gallery.shoot(game, "ticket");
    game.press("Back");
    openHeats(game);
    gallery.shoot(game, "heats");

    // A room for four with three drivers stays one short, so the waiting panel holds still at "3
    // of 4".
    setRoomSize(game, 4);
    game.press(heatButton(game, 1, "btnRace"));
    for (const int rival : {1, 2}) {
        openHeats(party[rival]);
        party[rival].press(heatButton(party[rival], 1, "btnRace"));
    }
    game.waitForText("3 of 4");
    gallery.shoot(game, "waiting");
    game.press("Back");

    // Planted before the heats are opened again, so they show the lost round.
    game.line().answerWith("sublevel", 200, kLostSemiFinal);
    openHeats(game);
    gallery.shoot(game, "lost");
    app().VorlixCredits = 150'000;
    game.press(heatButton(game, 2, "btnRejoin"));
    gallery.shoot(game, "rejoin");
});

}  // namespace
}  // namespace vx
