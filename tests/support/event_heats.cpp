/*
 * Walks games through the menu one at a time: mode, kind of heat, colour, team. Only when each has
 * chosen does a second pass wait for the building scene. The other helpers work on the list of
 * events that follows, and find it through the game currently in use.
 */
#include "tests/support/event_heats.h"

#include "game/app/scenes.h"
#include "game/menu/race_events.h"
#include "game/online/rooms/multiplayer_controller.h"

namespace vx {
namespace {

constexpr const char* kColors[] = {"Blue", "Green", "Grey", "Orange", "Red", "White"};

RaceEvents& events() { return *instanceOf<RaceEvents>(); }

void waitForReply(Driver& game) {
    // A frame runs first, so that the panel is judged after the press and not before it.
    game.step();
    game.waitUntil([] { return !events().loadingPanel->isActive(); }, "the service's reply");
}

}  // namespace

void openEvents(const std::vector<Driver*>& games, const std::string& kind, int firstSeat) {
    for (std::size_t i = 0; i < games.size(); ++i) {
        Driver& game = *games[i];
        const int seat = firstSeat + static_cast<int>(i);
        game.pressWhenReady("Online Heats");
        game.pressWhenReady(kind);
        // Colours wrap round: seat 7 of six colours gives index 1, Green. Teams wrap the same way
        // by their own count.
        game.pressWhenReady(kColors[seat % std::ssize(kColors)]);
        // Over a network the teams come a moment after the colours, or not at all: a person goes back and tries again.
        game.waitUntil(
            [&] {
                if (game.sees("The teams have not arrived yet") && game.canPress("Back")) {
                    game.press("Back");
                    game.pressWhenReady(kColors[seat % std::ssize(kColors)]);
                }
                return game.shows("Team(Clone)");
            },
            "the teams");
        const Object& teams = *game.find("Team(Clone)").parent();
        game.press(teams.child(seat % teams.childCount()));
    }
    for (Driver* game : games) game->waitForScene(scenes::kHeatBuilding);
    games.front()->step(3);
}

void openHeats(Driver& game) {
    game.pressWhenReady("btnJoin");
    waitForReply(game);
    if (!game.shows("Buy ticket")) return;
    game.press("Buy ticket");
    waitForReply(game);
}

Ref<Object> heatButton(Driver& game, int heat, const std::string& button) {
    // `events()` has no game argument, so this game has to be made current first. Heats count from
    // 1 and children from 0.
    game.use();
    return events().heatsContainer->child(heat - 1).findDescendant(button);
}

void setRoomSize(Driver& game, int racers) {
    game.use();
    MultiplayerController::self()->maxPlayersInRoom = racers;
}

}  // namespace vx
