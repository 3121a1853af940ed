/*
 * Pictures a tournament from two sides: a racer who enters with a ticket and goes on to the next
 * stage, and a spectator who buys a way in to watch. Both tours first fill the qualification with
 * other racers, each with an account and ticket of its own. The first of these, party[0], acts for
 * the room when its clock is hurried or its race started, while the pictured game joins last.
 */
#include "tests/support/race_crew.h"
#include "tests/support/tournament.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

using namespace tournament;

void addRacer(TestServer& server, Party& party, const std::string& name) {
    const TestAccount account = server.newAccount(name, kCredits);
    enter(party.add({.account = account}), kQualification, buyTicket(server, account), party.size());
}

const Tour kTournament("tournament", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 0);
    addRacer(server, party, "Ada");
    addRacer(server, party, "Ben");
    const TestAccount account = server.newAccount("Cleo", kCredits);
    // Bought ahead on the server and kept until the code field is filled, so the screens before it
    // can be pictured on the way.
    const std::string code = buyTicket(server, account);
    Driver& game = party.add(gallery.options({.account = account}));
    openList(game);
    game.press("INFO");
    gallery.shoot(game, "list");
    game.press("How it works");
    gallery.shoot(game, "rules");
    game.press("OK");
    game.press("Back");
    gallery.shoot(game, "modes");
    game.press("Rooms");
    openStage(game);
    game.press("roomJoin_Obj_new(Clone)/INFO");
    gallery.shoot(game, "stage");
    // Knocks with a fixed text first; the bought code replaces it only after the picture.
    knock(game, kQualification, "GP1234");
    gallery.shoot(game, "code");
    game.fill("Ticket code", code);
    game.press("Join room");
    game.waitForText("Choose your team");
    chooseTeamAndColor(game, 0, 4);
    party[0].press("Track 1");
    game.wait(1);
    gallery.shoot(game, "room");

    hurryClock(party[0]);
    party[0].pressWhenReady("Start race");
    // All three games must be in the crew, since the whole race is driven before the wait for the
    // coupon.
    RaceCrew({&party[0], &party[1], &game}).driveWholeRace();
    game.wait(6);
    gallery.shoot(game, "coupon");
    game.press("OK");
    gallery.shoot(game, "podium");
    game.press("Main menu");
    openList(game);
    openStage(game);
    game.press("roomCreate_Obj_new(Clone)/btnJoin");
    gallery.shoot(game, "next-stage");
});

const Tour kWatching("tournament-watching", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 0);
    for (const char* name : {"Ada", "Ben", "Cleo"}) addRacer(server, party, name);
    // The watcher gets no tournament account or ticket here; it buys its ticket on the screen
    // pictured next.
    Driver& game = party.add(gallery.options());
    askToWatch(game, kQualification);
    gallery.shoot(game, "ticket");
    game.press("Buy ticket");
    game.waitForText("Players Joined");
    gallery.shoot(game, "wait");
    hurryClock(party[0]);
    game.wait(8);
    gallery.shoot(game, "building");
});

}  // namespace
}  // namespace vx
