// A private room in the real scene, with racers and spectators who come and go. The race scenes are empty here, so a
// test sees the track exactly as the builder hands it over.
#pragma once

#include <gmock/gmock.h>

#include <list>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "tests/support/private_room.h"
#include "tests/support/track_crew.h"

namespace vx {

inline MultiplayerTrackBuildingController& builderOf(Driver& game) {
    game.use();
    return *MultiplayerTrackBuildingController::self();
}

inline MultiplayerController& controllerOf(Driver& game) {
    game.use();
    return *MultiplayerController::self();
}

class BuildingRoom {
public:
    explicit BuildingRoom(std::uint64_t seed = 1) : crew({}, seed), seed_(seed) {}

    TestServer server;
    TrackCrew crew;
    std::vector<Driver*> spectators;

    /// Signed in as "Racer1", "Racer2", ..., and in the main menu or else in `scene`.
    Driver& newGame(std::function<void()> scene = {}) {
        const auto emptyRaces = [](Runtime& game) {
            for (const int race : {scenes::kOnlineRace, scenes::kTicketRace, scenes::kEventRace}) {
                game.defineScene(race, {"Race", [] {}});
            }
        };
        const std::size_t number = games_.size() + 1;
        return games_.emplace_back(DriverOptions{.server = &server,
                                                 .account = server.newAccount("Racer" + std::to_string(number)),
                                                 .seed = seed_ * 100 + number,
                                                 .prepare = emptyRaces,
                                                 .scene = std::move(scene)});
    }

    void addRacers(int count) {
        for (int i = 0; i < count; ++i) {
            Driver& racer = openList(&L9_Interface::BtnRooms);
            controllerOf(racer).JoinRoomByName(kName, std::string());
            racer.waitUntil([] { return rooms().inRoom(); }, "the room");
            chooseTeamAndColor(racer, 0, static_cast<int>(crew.racers.size() + 1) % kRoomColors);
            crew.racers.push_back(&racer);
        }
        master().waitUntil([this] { return racers().size() == crew.racers.size(); }, "all racers");
    }

    /// In the list, ready for `watch`.
    Driver& newSpectator() { return openList(&L9_Interface::BtnSpectate); }

    void watch(Driver& spectator) {
        controllerOf(spectator).JoinRoomByName(kName, true);
        spectators.push_back(&spectator);
    }

    void start() {
        // The host starts once it has heard every racer's colour.
        master().waitUntil([] { return everyRacerHasAColor(); }, "every racer's colour");
        controllerOf(master()).BtnStartGame();
        for (Driver* racer : crew.racers) {
            racer->waitUntil([] { return MultiplayerController::self()->trackBuildingStarted; }, "the start");
        }
    }

    /// The game stops running, once what it has sent is on its way.
    void leave(Driver& racer) {
        racer.use();
        rooms().disconnect();
        std::erase(crew.racers, &racer);
        std::erase(server.drivers, &racer);
    }

    Driver& master() { return racer(0); }
    Driver& racer(int index) { return *crew.racers.at(index); }

private:
    static constexpr char kName[] = "Workshop";

    Driver& openList(void (L9_Interface::*button)()) {
        Driver& game = newGame();
        app().DS_LVL = Mode::Spectating;
        game.loadScene(scenes::kPrivateRooms);
        (*instanceOf<L9_Interface>().*button)();
        game.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
        return game;
    }

    std::uint64_t seed_;
    std::list<Driver> games_;
};

}  // namespace vx
