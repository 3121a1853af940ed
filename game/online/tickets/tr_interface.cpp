#include "game/online/tickets/tr_interface.h"

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/tickets/tr_multiplayer_controller.h"
#include "game/race/control/online_rewards.h"

namespace vx {
namespace {

std::string chosenLabel(const Object& group) {
    for (const Object* option : group.childList()) {
        if (option->get<Toggle>().isOn()) return option->child("Label").get<Text>().text;
    }
    return {};
}

/// A pot may be paid or a ticket refunded while the list is open: when a room's server is lost, another server settles
/// that room some seconds after the game is back at the list.
constexpr float kBalanceSeconds = 4;

}  // namespace

void takeRoomTicket() {
    int& ticket = TR_Rewards::self().RoomTicket;
    ticket = rooms().room().properties.getInt(roomKeys::kTicketPrice, ticket);
}

float TR_Interface::chosenPrice() const {
    return parseFloat(replaceAll(chosenLabel(*raceTicket), kPriceSuffix, "")).value_or(0) * 1000;
}

std::string TR_Interface::chosenLaps() const { return chosenLabel(*numLaps); }

void TR_Interface::onStart() {
    every(kBalanceSeconds, kBalanceSeconds, [this] {
        if (roomsPanel->isActive()) askForBalance();
    });
}

void TR_Interface::askForBalance() {
    service().GetPlayerInfo({this, [](const std::string& reply) { takePlayerBalance(reply); }});
}

void TR_Interface::InLobby() {
    roomsPanel->setActive(true);
    OnRoomListUpdate();
    // A pot may have been paid or refunded while the list was away, so the list asks for the balance it shows and
    // checks each entry against, and goes on asking while it is open.
    askForBalance();
}

void TR_Interface::OnRoomListUpdate() { TR_MultiplayerController::self()->UpdateRoomList(); }

void TR_Interface::OnJoinRoom() {
    const RoomState& room = rooms().room();
    roomsPanel->setActive(false);
    roomHeading->text = room.name;
    UpdateRoomInfo(room.properties.getText(roomKeys::kTicketPrice), room.properties.getText(roomKeys::kLaps));
    RoomScreen::OnJoinRoom();
    takeRoomTicket();
    UpdateExpectedRewards();
}

void TR_Interface::onRefused() { ShowErrorMessage("Too late", "The room has started without you. You paid nothing."); }

void TR_Interface::onPlayerEntered(const RoomPlayer&) { UpdateExpectedRewards(); }

void TR_Interface::onPlayerLeft(const RoomPlayer& player) {
    RoomScreen::onPlayerLeft(player);
    UpdateExpectedRewards();
}

void TR_Interface::onDisconnected() {
    RoomScreen::onDisconnected();
    OnRoomListUpdate();
}

void TR_Interface::UpdateRoomInfo(const std::string& price, const std::string& laps) {
    const std::optional<float> figure = parseFloat(price);
    roomInfo->text = "Ticket: " + (figure ? creditsFigure(*figure) : price) + " VC\nLaps: " + laps;
}

void TR_Interface::UpdateExpectedRewards() {
    const int players = rooms().room().playerCount();
    expectedRewardsPanel->setActive(players >= 2);
    std::vector<std::string> lines;
    for (int place = 1; place <= players; ++place) {
        lines.push_back(toText(place) + ".\t\t" + creditsText(TR_Rewards::self().CalculateReward(place, players)));
    }
    expectedRewardsText->text = join(lines, "\n");
}

void TR_Interface::ShowErrorMessage(const std::string& title, const std::string& msg) {
    errorTitle->text = title;
    errorText->text = msg;
    errorMessagePanel->setActive(true);
}

}  // namespace vx
