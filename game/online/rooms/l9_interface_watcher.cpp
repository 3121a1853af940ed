// A spectator's way into a room: the wait for its start, the ticket for a locked one, and the card of the builder.
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/tournaments/gpe_watcher_ticket_panel.h"

namespace vx {
namespace {

constexpr float kPollSeconds = 1;
/// Spectator tickets belong to no event.
constexpr int kNoEvent = 0;

// A room that is not listed counts as not locked by codes.
bool isLockedByCodes(const std::string& roomName) {
    const RoomListing* room = listingOf(roomName);
    return room && roomKeys::isLockedByCodes(room->properties.getText(roomKeys::kLock));
}

}  // namespace

void L9_Interface::loadTickets() {
    // Serves success and failure alike: each reply without the succeeded status sets the count to
    // 0, and both take the loading screen away.
    const auto count = [this](const std::string& response) {
        if (logsReplies()) logInfo("<color=teal>LoadAvailableTickets :</color>" + response);
        const Json reply = Json::parse(response);
        availableTicketsSpectator =
            reply[webFields::kStatus] == webFields::kSucceeded ? reply[webFields::events::kTickets].asInt() : 0;
        controller().loadingScreen->setActive(false);
    };
    controller().waitForService();
    service().LoadAvailableTickets({this, count}, {this, count}, kNoEvent);
}

// The web service lets nobody watch a tournament without its ticket, whichever way the spectator came here.
void L9_Interface::watch(const std::string& roomName) {
    // The ticket belonged to the room picked before.
    holdsEventTicket_ = false;
    // The ticket panel is asked for an event or a room with codes, and only if the scene has one.
    // Other rooms go straight on to the wait.
    if (!eventTicketPanel || !(servesEvent() || isLockedByCodes(roomName))) return waitToWatch(roomName);
    eventTicketPanel->onCleared = [this](const std::string& name, bool holdsTicket) {
        // Set before waitToWatch, which may go on to enterToWatch at once and read it there.
        holdsEventTicket_ = holdsTicket;
        waitToWatch(name);
    };
    eventTicketPanel->getGPE_SpectatorTicket(roomName);
}

void L9_Interface::waitToWatch(const std::string& roomName) {
    if (app().IsSpectatorAllowed) return enterToWatch(roomName);
    // Ends the polling for a room picked earlier, so that only one wait runs.
    stopWaiting();
    // Replies are matched against this name, so it has to be set before the polling starts.
    roomToJoin = roomName;
    spectatorWaitText->text = shownRoomName(roomName);
    SpectatorRoomWait_Panel->setActive(true);
    wait_ = start(CheckSpectatorWait(roomName));
}

void L9_Interface::enterToWatch(const std::string& roomName) {
    // Kept for onTicketBought, which joins this room after the purchase.
    roomToJoin = roomName;
    const RoomListing* room = listingOf(roomName);
    // The dialog opens only for a listed room with a lock, when neither kind of ticket is at hand.
    // A room that has left the list goes on to the join, whose failure is reported by the
    // controller.
    if (room && !room->properties.getText(roomKeys::kLock).empty() && availableTicketsSpectator < 1 &&
        !holdsEventTicket_) {
        spectatorTicketDialog->setActive(true);
        return;
    }
    controller().loadingScreen->setActive(true);
    controller().JoinRoomByName(roomName, true);
}

void L9_Interface::BuySpectatorTicket() {
    spectatorTicketDialog->setActive(false);
    controller().waitForService();
    // Both outcomes go to one handler, which tells them apart by the status in the reply.
    service().BuyTicket(kSpectatorType, {this, &L9_Interface::onTicketBought}, {this, &L9_Interface::onTicketBought});
}

void L9_Interface::onTicketBought(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] != webFields::kSucceeded) {
        controller().loadingScreen->setActive(false);
        const std::string reason = reply[webFields::kMessage].text();
        return controller().Message_UI(reason.empty() ? ServicesHandler::kNoConnection : reason, true);
    }
    availableTicketsSpectator = reply[webFields::events::kTickets].asInt();
    // A reply without a balance leaves the credits as they are.
    app().VorlixCredits = reply[webFields::events::kRemainingBalance].asFloat(app().VorlixCredits);
    controller().JoinRoomByName(roomToJoin, true);
}

// The name is taken by value, because the routine goes on after its caller's string may be gone.
Routine L9_Interface::CheckSpectatorWait(std::string sp_RoomName) {
    while (true) {
        co_await seconds(kPollSeconds);
        // A room that has gone will never start.
        if (!listingOf(sp_RoomName)) break;
        // The answer is not awaited: the next question follows a second later in any case, and a
        // reply can arrive after the wait has ended.
        service().SpectaotorUpdate_Call(app().UserToken, sp_RoomName,
                                        {this, &L9_Interface::SpectatorUpdate_ResponseSuccess},
                                        {this, &L9_Interface::SpectatorUpdate_ResponseFail});
    }
    SpectatorRoomWait_Panel->setActive(false);
}

void L9_Interface::stopWaiting() {
    wait_.stop();
    SpectatorRoomWait_Panel->setActive(false);
}

void L9_Interface::SpectatorUpdate_ResponseSuccess(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] == webFields::kFailed) return logInfo("SpectatorUpdate_Call ERROR: " + response);
    const std::string room_name = reply[webFields::games::kRoomName].text();
    // Drops such late replies, and those for a room that is no longer the chosen one. Without this
    // a spectator who had gone back would be pulled into the room.
    if (!wait_.running() || room_name != roomToJoin) return;
    if (reply[webFields::games::kAllowSpectator].asInt() == 1) {
        // The permission is remembered, so the next room picked to watch is entered without a
        // wait.
        app().IsSpectatorAllowed = true;
        stopWaiting();
        return enterToWatch(room_name);
    }
    spectatorWaitText->text =
        toText(reply[webFields::games::kPlayerIndexNo].asInt()) + "\nPlayers Joined the ROOM: \n" + room_name;
}

// The wait is not ended by a failure; the next poll tries again.
void L9_Interface::SpectatorUpdate_ResponseFail(const std::string& response) {
    logWarning("SpectatorUpdate_Call Fail: " + response);
}

void L9_Interface::showBuilderCard() {
    const RoomPlayer* builder = controller().GetTurnProcessor();
    // Without a builder the card keeps what it last showed.
    if (!builder) return;
    const int games = builder->properties.getInt(playerKeys::kTotalGames);
    const int wins = builder->properties.getInt(playerKeys::kGamesWon);
    txtPlayerName->text = controller().TurnProcessor();
    playerColor->color = ColorAt(builder->properties.getInt(playerKeys::kColor));
    txtTotalGames->text = toText(games);
    txtGamesWon->text = toText(wins);
    // 3 wins in 8 games give 37.5 before formatting. The casts prevent a whole-number division,
    // which would give 0, and a player without games gets an empty text instead of a division by
    // zero.
    txtWinRatio->text =
        games < 1 ? "" : decimalFigure(static_cast<float>(wins) / static_cast<float>(games) * 100, 2) + "%";
}

}  // namespace vx
