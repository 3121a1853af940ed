/*
 * Drives the ticket-room screens by their button labels, with one function for each stage and one
 * that brings a whole group into the same room.
 */
#include "tests/support/ticket_room.h"

#include "engine/core/format.h"
#include "game/app/scenes.h"
#include "game/online/car_colors.h"
#include "game/online/tickets/tr_multiplayer_controller.h"

namespace vx {

void openTicketRooms(Driver& game) {
    game.pressWhenReady("Ticket rooms");
    game.waitForScene(scenes::kTicketRooms);
    game.waitUntil([&] { return game.canPress("New room"); }, "the room list");
}

void orderTicketRoom(Driver& game, const std::string& name, int thousands, int laps) {
    game.press("New room");
    game.fill("Room name", name);
    // The amount is chosen by its label, so 50 presses "50K"; it has to be one that the screen
    // offers.
    game.press(toText(thousands) + "K");
    game.press("Laps " + toText(laps));
    game.press("Create room");
}

void askIntoTicketRoom(Driver& game, const std::string& name) {
    game.use();
    pressInRow(game, *TR_MultiplayerController::self()->roomsListPanel, name, "btnJoin");
    game.press("Join room");
}

void gatherInTicketRoom(Party& party, int racers, int thousands, int laps) {
    for (int i = 0; i < racers; ++i) {
        Driver& game = party[i];
        openTicketRooms(game);
        // The first racer creates the room and must be inside before the others can find its row,
        // so the games go one after another.
        i == 0 ? orderTicketRoom(game, Party::kRoom, thousands, laps) : askIntoTicketRoom(game, Party::kRoom);
        game.waitForText("Choose your team");
        // Racer 0 takes team 0 and colour 1; the remainder wraps the last colour round to 0.
        chooseTeamAndColor(game, i, (i + 1) % kRoomColors);
    }
    party[0].waitUntil([] { return everyRacerHasAColor(); }, "every racer's colour");
}

}  // namespace vx
