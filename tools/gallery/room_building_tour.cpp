/*
 * Has two players build a track together in a private room and pictures the first one's board at
 * each stage. The crew places pieces for whoever has the turn, and the tour breaks in to ask a
 * question, block the way and finally close the track.
 */
#include "engine/physics/collider.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "tests/support/private_room.h"
#include "tests/support/track_crew.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Takes turns until `reached` holds or no builder is left. The test comes before the turn is
// taken, so the racer that meets it still has its turn to play.
void buildUntil(TrackCrew& crew, const std::function<bool(Driver&)>& reached) {
    for (Driver* racer = crew.waitForBuilder(); racer && !reached(*racer); racer = crew.waitForBuilder()) {
        crew.takeTurn(*racer);
    }
}

const Tour kRoomBuilding("room-building", [](Gallery& gallery) {
    TestServer server;
    Party party(server, 2, gallery.options());
    Driver& game = party[0];
    party.gather();
    party.startBuilding();
    TrackCrew crew({&party[0], &party[1]});
    game.wait(1.5f);
    gallery.shoot(game, "first-turn");

    // Stops only on the pictured player's own turn, with more than 8 pieces on its board.
    buildUntil(crew, [&](Driver& racer) { return placedPieces(racer).size() > 8 && &racer == &game; });
    game.wait(3);
    gallery.shoot(game, "my-turn");
    game.press("Back");
    gallery.shoot(game, "leave-question");
    game.press("Stay");
    crew.takeTurn(game);
    game.wait(2);
    gallery.shoot(game, "waiting");

    game.use();
    // Walled in, on this board alone. Ben lets his turn run out: a piece of his would be checked against this board's
    // cells too, and dropped.
    Object& wall = createObject("wall", "blockedCell");
    wall.add<Collider>(Sphere{1});
    // The controller belongs to the driver in use, so the switch is needed to end the other
    // player's turn and not this one's.
    party[1].use();
    MultiplayerTrackBuildingController::self()->timer = 0;
    game.wait(1.5f);
    gallery.shoot(game, "dead-end");
    game.press("Undo");
    game.wait(1);
    gallery.shoot(game, "undo");
    game.press("Cancel");
    // The wall must be gone before the track is closed, or this board would still count as
    // blocked.
    destroy(wall);

    crew.closeTrack();
    game.wait(2);
    gallery.shoot(game, "complete");
});

}  // namespace
}  // namespace vx
