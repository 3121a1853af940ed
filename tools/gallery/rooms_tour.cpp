/*
 * Shows the private rooms from two sides: a player who finds, is refused, creates and loses a
 * room, and a watcher who buys a ticket to see others build. Other drivers of the party open and
 * join rooms so that the lists and panels have content. Where a change comes from another player
 * or the server, the tour waits for its text before taking the picture.
 */
#include "game/app/scenes.h"
#include "tests/support/private_room.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Goes from the list to a finished room, including the host's team and colour. An empty password
// leaves the room open to all.
void openRoom(Driver& host, const std::string& name, const std::string& password = {}) {
    openRoomList(host);
    createRoom(host, name, password);
    chooseTeamAndColor(host, 1, 3);
}

const Tour kRooms("rooms", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 4, gallery.options());
    Driver& game = party[0];
    game.wait(1);
    gallery.shoot(game, "home");
    game.press("Private rooms");
    game.waitForScene(scenes::kPrivateRooms);
    gallery.shoot(game, "modes");
    game.pressWhenReady("Rooms");
    game.waitForText("No rooms");
    gallery.shoot(game, "empty");

    // Opened only after the picture of the empty list, one room without a password and one with.
    openRoom(party[1], "Sunday drivers");
    openRoom(party[2], "Friends only", "secret");
    pickRoom(game, "Friends only");
    gallery.shoot(game, "password");
    // No password is typed, so joining is bound to be refused.
    game.press("Join room");
    game.waitForText("did not let you in");
    game.wait(0.5f);
    gallery.shoot(game, "refused");
    game.press("OK");
    gallery.shoot(game, "list");

    createRoom(game, Party::kRoom);
    gallery.shoot(game, "team");
    game.press("Team(Clone)");
    gallery.shoot(game, "colour");
    game.press("Red");
    // A second player joins, so the room isn't pictured with its host alone.
    openRoomList(party[3]);
    joinRoom(party[3], Party::kRoom);
    chooseTeamAndColor(party[3], 2, 1);
    game.wait(0.5f);
    gallery.shoot(game, "room");
    game.press("Track 3");
    gallery.shoot(game, "ready-made");

    game.roomLine().cut();
    game.waitForText("Disconnected");
    gallery.shoot(game, "disconnected");
});

const Tour kWatching("rooms-watching", [](Gallery& gallery) {
    TestServer server;
    // These two are never pictured, so they go without the gallery's options; only the watcher
    // added below gets them.
    Party party(server, 2);
    party.gather("secret");
    Driver& game = party.add(gallery.options());
    openRoomList(game, true);
    gallery.shoot(game, "list");
    pickRoom(game, Party::kRoom);
    game.waitForText("Players Joined");
    gallery.shoot(game, "wait");
    // The ticket is offered once building has begun, so the watcher waits for it after this.
    party.startBuilding();
    game.waitForText("Buy ticket");
    gallery.shoot(game, "ticket");
    game.press("Buy ticket");
    game.wait(3);
    gallery.shoot(game, "building");
});

}  // namespace
}  // namespace vx
