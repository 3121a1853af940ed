// A race as a spectator sees it, and the betting rooms.
#include "game/app/scenes.h"
#include "game/online/race/race_keys.h"
#include "game/online/watching/l9_watcher_initializer.h"
#include "tests/support/watched_room.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// A watched room with one spectator, whose game takes the pictures. The spectator is admitted
// before the racers enter the race, and the constructor returns only once the cars have reached
// its game.
struct Broadcast {
    Broadcast(Gallery& pictures, const WatchedRoomOptions& options)
        : gallery(pictures), room(options), game(room.admit(pictures.options())) {
        room.party.enterRace();
        room.waitForCars(game);
    }

    void shootAfter(float seconds, const std::string& name) {
        game.wait(seconds);
        gallery.shoot(game, name);
    }

    // Turns seconds into frames and lets the crew drive until they are used up. If a frame lasted
    // a fiftieth of a second, 3 seconds would make 150: the test fails 150 times and ends the
    // drive on the next call.
    void race(float seconds) {
        int frames = roundToInt(seconds / kFrameTime);
        room.crew.driveUntil([&] { return --frames < 0; }, "some racing");
    }

    Gallery& gallery;
    WatchedRoom room;
    // Refers to the game that the room admitted, so the room has to be declared, and thus built,
    // before it.
    Driver& game;
};

void showCameras(Broadcast& tour) {
    for (const auto& [option, name] : {std::pair{"Full track", "full-track"},
                                       {"Three leaders", "leaders"},
                                       {"Follow", "follow"},
                                       {"Cockpit", "cockpit"}}) {
        tour.game.choose("Camera", option);
        // Racing goes on between the choice and the picture, so each camera has moving cars to
        // follow.
        tour.race(3);
        tour.shootAfter(0.3f, name);
    }
    tour.game.press("Next");
    // The pointer stays down while the picture is taken and is lifted only afterwards, so the
    // picture shows what holding the mirror does.
    tour.game.pointerDown(tour.game.pixelOf(tour.game.find("leftMirror")));
    tour.shootAfter(0.5f, "mirror");
    tour.game.pointerUp();
    tour.game.choose("Camera", "Full track");
    tour.game.wait(2);
}

// Pictures the first billboard that can be pressed from the present camera and then stops. When
// none can be pressed, the tour goes on without this picture. game.use() comes first because the
// lookup of the initializer names no game.
void showBillboard(Broadcast& tour) {
    tour.game.use();
    for (const Ref<Object>& board : instanceOf<L9_SpectatorInitializer>()->billBoards) {
        if (!tour.game.canPress(board)) continue;
        tour.game.pointerDown(tour.game.pixelOf(board));
        tour.shootAfter(0.6f, "billboard");
        return tour.game.pointerUp();
    }
}

const Tour kSpectating("spectating", [](Gallery& gallery) {
    Broadcast tour(gallery, {.racers = 4, .password = "secret"});
    RaceCrew& crew = tour.room.crew;
    crew.drive(tour.room.party[2], {.byKeys = true, .topGear = 3});
    tour.shootAfter(2, "pits");
    crew.driveTimeTrial();
    tour.shootAfter(1.5f, "trial-table");
    crew.startRace();
    tour.shootAfter(3, "grid");
    // The bet is placed here, early in the race, so that the reward and the "bet-placed" table at
    // the end have something to show.
    tour.game.press("Bet");
    tour.game.press("Shutter");
    tour.race(8);
    tour.shootAfter(1, "leaderboard");
    // The second press of the shutter undoes the first, so the cameras are shown from the same
    // state as before the leaderboard.
    tour.game.press("Shutter");
    showCameras(tour);
    showBillboard(tour);
    crew.driveToEnd();
    tour.shootAfter(2, "reward");
    tour.game.press("OK");
    tour.shootAfter(0.2f, "results");
    tour.game.press("Times");
    tour.shootAfter(0.2f, "bet-placed");
});

const Tour kCancelled("spectating-cancelled", [](Gallery& gallery) {
    Broadcast tour(gallery, {.racers = 6});
    tour.room.skipTimeTrial();
    tour.room.crew.startRace();
    tour.game.press("Shutter");
    tour.game.choose("Camera", "Full track");
    tour.shootAfter(2, "six-racers");
    // One racer is lost first, and the race goes on without it; the loop below then cuts the line
    // of every racer, which brings the cancelling message.
    tour.room.racerGames.front()->roomLine().cut();
    tour.shootAfter(1, "a-racer-left");
    for (Driver* racer : tour.room.racerGames) racer->roomLine().cut();
    tour.game.waitForText("Game Cancelled!");
    tour.shootAfter(0.2f, "message");
});

const Tour kLostServer("spectating-lost-server", [](Gallery& gallery) {
    Broadcast tour(gallery, {.racers = 2});
    tour.room.skipTimeTrial();
    tour.room.crew.startRace();
    // Cuts the spectator's own line, not a racer's, so the message is about the server and not
    // about the race.
    tour.game.roomLine().cut();
    tour.game.waitForText("Disconnected from server!");
    tour.shootAfter(0.2f, "message");
});

const Tour kBettingRooms("betting-rooms", [](Gallery& gallery) {
    TestServer server;
    // The gallery's options go to the party itself, so its only seat is also the pictured game and
    // no further driver is added.
    Party party(server, 1, gallery.options());
    Driver& game = party[0];
    game.loadScene(scenes::kBettingRooms);
    gallery.shoot(game, "modes");
    game.pressWhenReady("Rooms");
    game.waitForText("No rooms");
    createRoom(game, Party::kRoom, "secret");
    chooseTeamAndColor(game, 1, 3);
    gallery.shoot(game, "room");
    game.press("Play");
    game.wait(2);
    gallery.shoot(game, "building");
});

}  // namespace
}  // namespace vx
