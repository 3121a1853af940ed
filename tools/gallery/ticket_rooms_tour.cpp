/*
 * Follows one player through the ticket rooms, from creating and joining a room to the podium, in
 * a single unbroken session. The pictured game is the third in the party; the two before it fill
 * the room and act as its other racers. Credits are taken away and given back twice on the way, so
 * that the refusals can be pictured before the same press is made to succeed.
 */
#include <utility>

#include "game/app/comunication.h"
#include "tests/support/race_crew.h"
#include "tests/support/ticket_room.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kTicketRooms("ticket-rooms", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 2);
    Driver& game = party.add(gallery.options());
    openTicketRooms(game);
    game.press("New room");
    gallery.shoot(game, "settings");
    game.press("Cancel");
    // A new account, which has no credits yet.
    const float credits = std::exchange(app().VorlixCredits, 0.f);
    game.press("New room");
    game.press("Create room");
    gallery.shoot(game, "balance-check");
    game.press("OK");
    game.use();
    // Undoes the exchange above. app() takes no game as an argument, so game.use() has to come
    // just before it.
    app().VorlixCredits = credits;
    gatherInTicketRoom(party, 2, 50, 1);
    gallery.shoot(game, "list");
    game.press("btnJoin");
    gallery.shoot(game, "offer");
    game.press("Join room");
    game.waitForText("Choose your team");
    chooseTeamAndColor(game, 2, 4);
    party[0].press("Track 1");
    party[0].press("Back");
    party[0].press("Leave");
    game.wait(1);
    gallery.shoot(game, "room");

    askIntoTicketRoom(party[0], Party::kRoom);
    party[0].waitForText("Choose your team");
    chooseTeamAndColor(party[0], 0, 1);
    // Takes the other racer's credits, so that Play is answered with "Tickets not paid". The same
    // amount is granted back below, before Play is pressed again.
    server.service().grantCredits(party.account(0).id, -Party::kCredits);
    // This racer leaves for good: the crew that drives the race has only two games.
    party[1].press("Back");
    party[1].press("Leave");
    game.pressWhenReady("Play");
    game.waitForText("Tickets not paid");
    gallery.shoot(game, "unpaid");
    game.press("OK");
    gallery.shoot(game, "host");
    server.service().grantCredits(party.account(0).id, Party::kCredits);
    game.press("Play");
    game.wait(2);
    gallery.shoot(game, "track");
    game.pressWhenReady("Start race");
    RaceCrew({&game, &party[0]}).driveWholeRace();
    game.wait(6);
    gallery.shoot(game, "podium");
});

}  // namespace
}  // namespace vx
