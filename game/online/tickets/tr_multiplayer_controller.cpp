/*
 * Takes a ticket room from the lobby list to the start of its race. Listings become rows, a row
 * opens the info panel, and both joining and creating pass through beginEntry, which checks
 * balance and connection before the room client is asked. When the master starts, the room is
 * closed, the web service is asked to deduct the price from those present, and its reply arrives
 * in onPaid or onPaymentFailed. The flag isPaying_ covers that wait, while isInRoom_ decides
 * whether a lost connection is reported as a lost room.
 */
#include "game/online/tickets/tr_multiplayer_controller.h"

#include <utility>

#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/room_races.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/tickets/tr_interface.h"
#include "game/race/control/online_rewards.h"

namespace vx {
namespace {

using namespace roomKeys;

// Length of the random name that a room gets when its maker leaves the name empty.
constexpr int kRoomNameLetters = 8;

}  // namespace

TR_MultiplayerController::TR_MultiplayerController()
    : MultiplayerController({.lobbyName = roomRaces::kTicketLobby,
                             .listsRacers = false,
                             .alwaysOffersPlay = true,
                             .reportsRoom = false}) {
    isPrivateGame = true;
    IsTicketPurchased = true;
}

TR_Interface& TR_MultiplayerController::userInterface() const { return object().get<TR_Interface>(); }

void TR_MultiplayerController::onStart() {
    MultiplayerController::onStart();
    // The spectator flag is shared with other screens and may still be set from one of them, so it
    // is cleared before the session starts.
    isSpectatorMode() = false;
    StartMultiplayerSession();
}

void TR_MultiplayerController::onJoinedRoom() {
    // Set ahead of the base handler, so that a connection lost from here on already counts as one
    // lost inside a room.
    isInRoom_ = true;
    MultiplayerController::onJoinedRoom();
}

void TR_MultiplayerController::onLeftRoom() {
    isInRoom_ = false;
    MultiplayerController::onLeftRoom();
}

// Before the race no ticket is spent: a payer who is gone from the room is refunded, and so is every payer of a room
// whose server stops.
void TR_MultiplayerController::onDisconnected() {
    MultiplayerController::onDisconnected();
    // Reads and clears the flag in one step. A loss in the lobby ends here with the base handling
    // alone, and a second loss without a new join shows no message.
    if (!std::exchange(isInRoom_, false)) return;
    Message_UI(std::string(kDisconnectedMessage) +
                   "\n\nThe room's server can no longer be reached, and you are out of the room. Any ticket paid for "
                   "it is refunded in full.",
               true);
}

void TR_MultiplayerController::UpdateRoomList() {
    RoomScreen::clearRows(*roomsListPanel);
    noRoomText->setActive(rooms().roomList().empty());
    for (const RoomListing& room : rooms().roomList()) addRow(room);
}

void TR_MultiplayerController::addRow(const RoomListing& room) {
    const int price = room.properties.getInt(kTicketPrice);
    const int laps = room.properties.getInt(kLaps);
    const Object& row = instantiate(listItem, roomsListPanel);
    row.findDescendant("name")->get<Text>().text = shownRoomName(room.name);
    row.findDescendant("ticket")->get<Text>().text = creditsText(price);
    row.findDescendant("laps")->get<Text>().text = toText(laps);
    // The places come from the room's properties together with its player limit. With 6 places and
    // 2 players inside, the row is given 4 free of 6.
    const int places = placesOf(room.properties, room.maxPlayers);
    row.findDescendant("num")->get<Text>().text = freePlacesText(places - room.playerCount, places);
    row.findDescendant("started")->setActive(!room.open);
    // The handler keeps copies of name, price and laps, because `room` refers into the client's
    // list, which may have changed by the time of the click.
    row.findDescendant("btnJoin")->get<Button>().onClick.add(
        [this, name = room.name, price, laps] { ShowRoomInfoPanel(name, price, laps); });
}

void TR_MultiplayerController::ShowRoomInfoPanel(const std::string& roomName, int price, int laps) {
    TR_Interface& screen = userInterface();
    screen.roomInfoPanel->setActive(true);
    screen.roomInfoText->text = "Name\t\t:\t\t" + shownRoomName(roomName) + "\nTicket\t\t:\t\t" + creditsText(price) +
                                "\nLaps\t\t:\t\t" + toText(laps);
    screen.balanceText->text = "Balance: " + creditsText(app().VorlixCredits);
    // One button serves the rows in turn. Without the clearing, a press would also run the
    // handlers of the rooms looked at before and try to join those too.
    screen.joinButton->onClick.clear();
    // The balance and the connection are checked at the press and not when the panel opens, since
    // both may change while the player reads.
    screen.joinButton->onClick.add([this, roomName, price] {
        userInterface().roomInfoPanel->setActive(false);
        if (beginEntry(static_cast<float>(price), "join")) rooms().joinRoom(roomName);
    });
}

// The balance is tested first, then the connection. A balance equal to the price is enough: 500
// credits pass for a ticket of 500, 499 do not. Nothing is deducted here, as that waits for
// StartMultiplayerGame. The caller may send its room request only on true, which is also the case
// in which the loading screen is left showing.
bool TR_MultiplayerController::beginEntry(float price, const std::string& verb) {
    if (price > app().VorlixCredits) {
        // A new account has none, so the player is told where credits come from.
        userInterface().ShowErrorMessage("Balance Check",
                                         "You do not have enough VC to " + verb + " " + creditsText(price) +
                                             " room.\nEvery win of a driving-school level pays VC: level 1 pays " +
                                             creditsText(prizes::levelReward(levels::kFirstSchool)) + ".");
        return false;
    }
    const bool connected = rooms().isConnectedAndReady();
    if (!connected) Message_UI(ServicesHandler::kNoConnection, true);
    loadingScreen->setActive(connected);
    return connected;
}

void TR_MultiplayerController::CreateRoom(InputField& roomName) {
    // Comes first because it needs the typed name, which is cleared below, and reads price and
    // laps from the screen's settings.
    JoinRoom(roomName.text());
    userInterface().roomSettings->setActive(false);
    roomName.setText("");
}

void TR_MultiplayerController::JoinRoom(const std::string& roomName) {
    std::string name = roomName.empty() ? RandomString(kRoomNameLetters) : roomName;
    logInfo("Room Name: " + name);
    const float price = userInterface().chosenPrice();
    TR_Rewards::self().RoomTicket = roundToInt(price);
    if (!beginEntry(price, "create")) return;
    RoomProperties properties;
    // The price is fixed with the room. Other players' lists show it through addRow, and
    // StartMultiplayerGame reads it back for the deduction, so a later change of the screen's
    // settings has no effect on a room already made.
    properties.set(kTicketPrice, price);
    properties.set(kLaps, userInterface().chosenLaps());
    properties.set(kTrackChoice, kBuildTrack);
    rooms().createRoom(std::move(name), listedRoom(std::move(properties), maxPlayersInRoom));
}

void TR_MultiplayerController::StartMultiplayerGame() {
    // The exchange stands last so that isPaying_ is set only when the other two tests let the
    // start go on. It then holds off a second press until onPaid or onPaymentFailed clears it, so
    // one start does not ask for two deductions.
    if (!rooms().isMaster() || trackBuildingStarted || std::exchange(isPaying_, true)) return;
    // Whoever came in from now on would race without a ticket.
    rooms().setRoomOpen(false);
    waitForService();
    // The list is brought up to date after the room is closed and right before it is read, because
    // the lookup below dereferences the player of each id and so needs that player to be present.
    UpdatePlayerList();
    std::vector<std::string> ids;
    for (const int actor : playerIDs) ids.push_back(userIdOf(*PlayerWithID(actor)));
    // The service gets the ids as one text, such as "a,b,c". The success handler keeps its own
    // copy of playerIDs, so that the race starts with those who were charged even if the list
    // changes before the reply.
    service().TRGameBalanceDeduction(rooms().room().properties.getText(kTicketPrice), join(ids, ","),
                                     {this, [this, payers = playerIDs](const std::string& r) { onPaid(payers, r); }},
                                     {this, &TR_MultiplayerController::onPaymentFailed});
}

void TR_MultiplayerController::onPaid(const std::vector<int>& payers, const std::string& response) {
    logInfo("Balance Deduction: " + response);
    // A reply can arrive and still be a refusal, so the status field decides. A refusal takes the
    // same path as a failed call and brings its message along.
    if (Json::parse(response)[webFields::kStatus] != webFields::kSucceeded) return onPaymentFailed(response);
    isPaying_ = false;
    loadingScreen->setActive(false);
    // Mastership may have passed to another player during the wait, and only the master may start
    // the room.
    if (rooms().isMaster()) startWith(payers);
}

void TR_MultiplayerController::onPaymentFailed(const std::string& response) {
    isPaying_ = false;
    loadingScreen->setActive(false);
    const std::string reason = Json::parse(response)[webFields::kMessage].text();
    // Without an answer the tickets may have been paid. The same racers can try again at no cost, but no others.
    if (!reason.empty() && rooms().isMaster()) rooms().setRoomOpen(true);
    userInterface().ShowErrorMessage("Tickets not paid", reason.empty() ? ServicesHandler::kNoConnection : reason);
}

void TR_MultiplayerRPCs::onGameStarted(int starters) {
    // Recorded before the ticket is taken, so that TR_Rewards already holds this race's number of
    // starters when takeRoomTicket runs.
    TR_Rewards::self().NumPlayers = starters;
    takeRoomTicket();
}

}  // namespace vx
