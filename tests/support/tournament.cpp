/*
 * Walks a game through the event lobby, its shop and its tournament lists by pressing what a
 * player would press. The steps build on each other: the list has to be open before the stage, and
 * the stage before a room can be knocked at. Only the direct ticket purchase goes round the
 * screens and asks the service itself.
 */
#include "tests/support/tournament.h"

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "game/app/scenes.h"
#include "game/online/car_colors.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_timmer.h"

namespace vx::tournament {
namespace {

constexpr int kMostPresses = 30;

// `use` comes first so that the lobby looked up is the one of this game.
GPE_Interface& lobbyOf(Driver& game) {
    game.use();
    return *instanceOf<GPE_Interface>();
}

void openLobby(Driver& game) {
    game.pressWhenReady("Grand Prix Event");
    game.waitForScene(scenes::kEventLobby);
}

}  // namespace

std::string buyTicket(TestServer& server, const TestAccount& account) {
    const Json reply = server.post(endpoints::kBuyTicketForRoom, {{"token", account.token}, {"room_id", "1"}});
    return reply["data"]["ticket_code"].text();
}

std::string buyTicketInShop(Driver& game) {
    openLobby(game);
    game.pressWhenReady("Shop");
    game.pressWhenReady("Choose a room");
    game.pressWhenReady("Ticket(Clone)/Buy");
    constexpr std::string_view kLabel = "Ticket Code: ";
    game.waitForText(std::string(kLabel));
    const std::string message = game.textOf("Shop message");
    for (const char* button : {"OK", "Back", "Back"}) game.press(button);
    // Keeps what stands between the label and the end of its line: "Ticket Code: AB12" followed by
    // more lines gives "AB12".
    return split(message.substr(message.find(kLabel) + kLabel.size()), '\n').front();
}

void openList(Driver& game) {
    openLobby(game);
    game.pressWhenReady("Rooms");
    game.waitForText(kTitle);
}

void openStage(Driver& game) {
    pressInRow(game, *lobbyOf(game).tournamentListPanel, kTitle, "btnJoin");
    game.waitForText("button for more");
}

void knock(Driver& game, const std::string& room, const std::string& answer) {
    // A press on a row that the list is making anew is lost, and a person presses again.
    const auto prompts = [&] { return game.canPress("Ticket code") || game.canPress("E-mail address"); };
    // The prompt is checked before each press, so a prompt that is already open is not pressed
    // again. After 30 presses without one it gives up.
    for (int presses = 0; !prompts(); ++presses) {
        if (presses == kMostPresses) throw DriverError("no prompt for " + room);
        pressInRow(game, *lobbyOf(game).roomsListPanel, room, "btnJoin");
        // Gives each press up to one second of game time to bring up the prompt, and stops
        // stepping as soon as it is there.
        for (float waited = 0; waited < 1 && !prompts(); waited += kFrameTime) game.step();
    }
    // The room decides which prompt appears, so `answer` must be of the matching kind.
    game.fill(game.canPress("Ticket code") ? "Ticket code" : "E-mail address", answer);
    game.press("Join room");
}

void enter(Driver& game, const std::string& room, const std::string& answer, int seat) {
    openList(game);
    openStage(game);
    knock(game, room, answer);
    game.waitForText("Choose your team");
    // Seat 0 gets colour 1, and so on, wrapping round after the last colour.
    chooseTeamAndColor(game, seat, (seat + 1) % kRoomColors);
}

void hurryClock(Driver& game) { lobbyOf(game).clock().timer = 1; }

void askToWatch(Driver& game, const std::string& room) {
    openLobby(game);
    game.pressWhenReady("Spectate");
    game.waitForScene(scenes::kPrivateRooms);
    pickRoom(game, room);
    game.waitUntil([&] { return game.canPress("Buy ticket"); }, "the offer");
}

}  // namespace vx::tournament
