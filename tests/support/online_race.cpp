#include "tests/support/online_race.h"

#include "content/scenes/scene_table.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/online_session.h"
#include "game/race/control/online_setup.h"
#include "tests/support/track_crew.h"

namespace vx {
void enterMode(RaceMode mode) {
    switch (mode) {
        case RaceMode::PrivateRoom: break;
        case RaceMode::Heat:
            app().DS_LVL = 9;
            app().DS_SUB_LVL = 1;
            break;
        case RaceMode::TicketRoom:
            app().DS_LVL = 20;
            runtime().defineScene(scenes::kOnlineRace, {scenes::kNames[scenes::kTicketRace], buildTicketRaceScene});
            break;
        case RaceMode::GrandPrixEvent: app().DS_LVL = 22; break;
    }
}

OnlineRace::OnlineRace(const OnlineRaceOptions& options)
    : party(server, options.racers, options.first), crew(party.games()) {
    party.gather();
    party.startBuilding(options.track);
    if (options.track < 0) TrackCrew(party.games(), options.first.seed).closeTrack();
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
    rooms().setPlayerProperty(kPlayerTypeKey, kSpectatorType);
    connectToRooms();
    game.waitUntil([] { return rooms().isConnectedAndReady(); }, "the connection");
    rooms().joinRoom(Party::kRoom);
    game.waitUntil([] { return rooms().inRoom(); }, "the room");
    return game;
}

void OnlineRace::quit(int racer) {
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

}  // namespace vx
