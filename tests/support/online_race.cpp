/*
 * Brings a party of games from the gathering through track building into an online race, and from
 * there to the states that tests start from. The constructor stops once the track is built, the
 * game has its id and the mode is set; `enter`, the trial helpers and `start` carry on from there.
 * Much of the state is reached through the game in use, so several steps select a game first and
 * hand back to the first one afterwards.
 */
#include "tests/support/online_race.h"

#include <algorithm>

#include "content/scenes/scene_table.h"
#include "engine/physics/collider.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/online_session.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/race_setup.h"
#include "game/track/lattice.h"
#include "tests/support/track_crew.h"

namespace vx {
void enterMode(RaceMode mode) {
    // These settings go to the game in use, so each game needs its own call, before it enters the
    // race.
    switch (mode) {
        case RaceMode::PrivateRoom: break;
        case RaceMode::Heat:
            app().DS_LVL = Mode::HeatOQ;
            app().DS_SUB_LVL = 1;
            break;
        case RaceMode::TicketRoom:
            app().DS_LVL = Mode::TicketRoom;
            // Puts the ticket race's name and builder under the online race's scene number, so
            // that loading that number builds the ticket race.
            runtime().defineScene(scenes::kOnlineRace, {scenes::kNames[scenes::kTicketRace], buildTicketRaceScene});
            break;
        case RaceMode::GrandPrixEvent: app().DS_LVL = Mode::GrandPrixEvent; break;
    }
}

OnlineRace::OnlineRace(const OnlineRaceOptions& options)
    : party(server, options.racers, options.first), crew(party.games()) {
    party.gather();
    party.startBuilding(options.track);
    // A negative track number means that the crew lays the track itself, by the seed, until it is
    // closed.
    if (options.track < 0) TrackCrew(party.games(), options.first.seed).closeTrack();
    // The condition also stores the id as it polls; anything up to 0 counts as not yet given.
    party[0].waitUntil([this] { return (gameId = rooms().room().properties.getInt(roomKeys::kGameId)) > 0; },
                       "the game's id");
    for (Driver* game : party.games()) {
        game->use();
        enterMode(options.mode);
    }
    party[0].use();
}

Driver& OnlineRace::addSpectator() {
    Driver& game = party.add();
    game.use();
    // Set before connecting and joining, so the player is already a spectator when entering the
    // room.
    rooms().setPlayerProperty(kPlayerTypeKey, kSpectatorType);
    connectToRooms();
    game.waitUntil([] { return rooms().isConnectedAndReady(); }, "the connection");
    rooms().joinRoom(Party::kRoom);
    game.waitUntil([] { return rooms().inRoom(); }, "the room");
    return game;
}

void OnlineRace::quit(int racer) {
    // The crew has to forget the game first, while the party can still be asked for it.
    crew.forget(party[racer]);
    party.quit(racer);
}

void OnlineRace::enter() {
    party.enterRace();
    for (Driver* game : crew.present()) game->waitUntil([game] { return game->shows("PitStopUI"); }, "the pit box");
    party[0].use();
}

void OnlineRace::skipTrial(int racer) {
    Driver& game = party[racer];
    // Instead of driving the trial, this zeroes its time and gives the game four frames to act on
    // that.
    OnlineSetup::self()->totalTrackTime = 0;
    game.step(4);
}

void OnlineRace::skipTrials() {
    for (int racer = 0; racer < party.size(); ++racer) skipTrial(racer);
}

void OnlineRace::start() {
    Driver& master = crew.master();
    master.pressWhenReady("btnRace");
    // The countdown is as long as the first turn.
    master.waitUntil([] { return !RaceRoom::self()->IsMyTurn; }, "the end of the first turn");
    master.waitUntil([] { return RaceRoom::self()->IsMyTurn && !CarCore::ins()->IsCrashed; }, "the second turn");
    master.step(4);
}

Vec3 placeBehindPole(Driver& racer) {
    racer.use();
    OnlineCar& car = *OnlineCar::ins();
    // One cell's pitch back from the first grid cell, against the direction in which the car
    // faces.
    const Vec3 behind = gridCell(1)->position() - car.object().forward() * kRaceCellPitch;
    const std::vector<Ref<Object>> cells = overlapSphere(behind, 0.1f);
    // The small sphere may touch other objects too; only those tagged as cells count. The car then
    // goes to the cell's own position, not to the computed point.
    const auto cell = std::ranges::find_if(cells, [](const Ref<Object>& near) { return near->tag == "wp"; });
    if (cell == cells.end()) throw DriverError("no cell behind the pole");
    const Vec3 start = (*cell)->position();
    car.placeAt(start, car.Rotate_Angle);
    racer.step(4);
    return start;
}

}  // namespace vx
