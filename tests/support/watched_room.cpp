/*
 * Puts a server, a party of racers and their crew together in a room that is already building,
 * then lets more games in as spectators. The members depend on their order of declaration: the
 * party needs the server, and the crew needs the party's games. The list of racers is taken before
 * any spectator enters, so skipTimeTrial does not touch a spectator's clock.
 */
#include "tests/support/watched_room.h"

#include "game/app/scenes.h"
#include "game/race/control/online_setup.h"

namespace vx {

WatchedRoom::WatchedRoom(const WatchedRoomOptions& options)
    : party(server, options.racers), racerGames(party.games()), crew(racerGames), isLocked_(!options.password.empty()) {
    party.gather(options.password);
    party.startBuilding(options.readyMadeTrack);
}

Driver& WatchedRoom::admit(DriverOptions options) {
    Driver& game = party.add(std::move(options));
    openRoomList(game, true);
    pickRoom(game, Party::kRoom);
    if (isLocked_) game.pressWhenReady("Buy ticket");
    game.waitUntil([] { return rooms().inRoom(); }, "the room");
    return game;
}

void WatchedRoom::waitForCars(Driver& spectator) {
    spectator.waitForScene(scenes::kSpectating);
    spectator.waitUntil([] { return L9_SpectatorRPCs::self()->gamePlayers.size() >= std::ssize(racers()); },
                        "the cars");
}

void WatchedRoom::skipTimeTrial() {
    crew.waitForList();
    for (Driver* racer : crew.present()) {
        racer->use();
        OnlineSetup::self()->totalTrackTime = 0;
        racer->step(10);
    }
}

L9_SpectatorRPCs& clientOn(Driver& spectator) {
    spectator.use();
    return *L9_SpectatorRPCs::self();
}

}  // namespace vx
