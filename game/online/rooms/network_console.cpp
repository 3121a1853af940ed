/*
 * Drives two trial clients of the same room service, each from its own callbacks. The logging one
 * waits for a button press, and from there each answer starts the next step: the connection joins
 * the lobby, and the lobby looks for rooms. The matching one connects as soon as it starts, but
 * looks for a room only when `MultiplayerGameFindMatch` is called.
 */
#include "game/online/rooms/network_console.h"

#include <fmt/format.h>

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"

namespace vx {
namespace {

constexpr int kConsolePlayers = 6;
constexpr int kMatchPlayers = 4;

std::string summaryOf(const RoomListing& room) {
    return fmt::format("{} {} {}", room.name, room.playerCount, room.maxPlayers);
}

}  // namespace

void Network_Controller::onStart() {
    Connect_BTN->setActive(true);
    InLobby_Panel->setActive(false);
}

void Network_Controller::Connect_Btn() {
    rooms().connect("v1.4.12", app().UserToken);
    loging(std::string(stateName(rooms().state())));
}

void Network_Controller::loging(const std::string& txt) {
    logInfo(txt);
    LogTxt->text += "\n" + txt;
}

void Network_Controller::Clear_Btn() { LogTxt->text.clear(); }

// The flag tells what this press does, and is turned over last. It starts false, so the first
// press hides the log and labels the button "Show"; the second shows it.
void Network_Controller::Show_Hide_Btn() {
    logView->setActive(IsShowing);
    showHideLabel->text = IsShowing ? "Hide" : "Show";
    IsShowing = !IsShowing;
}

void Network_Controller::onConnected() {
    loging("You'r Conected :)");
    rooms().joinLobby();
}

void Network_Controller::onJoinedLobby() {
    loging("In Lobby :)");
    Connect_BTN->setActive(false);
    InLobby_Panel->setActive(true);
    Check_Room_Btn();
}

// Also runs on entering the lobby, so an empty list makes a room without a press.
void Network_Controller::Check_Room_Btn() {
    loging("Checking for Rooms !");
    for (const RoomListing& room : rooms().roomList()) loging("Found Room: " + room.toText());
    if (!rooms().roomList().empty()) return;
    loging("No Rooms available at this time");
    CreateRoom();
}

void Network_Controller::CreateRoom() { rooms().createRoom("TeamCup", {.maxPlayers = kConsolePlayers}); }

void FindMatch::onStart() {
    logInfo("connecting...");
    rooms().connect("version 0.0.1", app().UserToken);
    rooms().joinLobby();
    if (rooms().isConnected()) logInfo("connected");
}

void FindMatch::MultiplayerGameFindMatch() {
    // Counts down from 3 to 1, so with rooms of 1 and 3 players the second is joined, whatever
    // their order. Rooms with nobody or with four never match.
    for (int wanted = kMatchPlayers - 1; wanted > 0; --wanted) {
        for (const RoomListing& room : rooms().roomList()) {
            logInfo(summaryOf(room) + " bet: " + room.properties.getText("bet"));
            if (room.playerCount != wanted) continue;
            logInfo("joining " + room.name);
            return rooms().joinRoom(room.name);
        }
    }
    // No listed room matched. If this fails too, `onJoinRandomFailed` makes a room.
    rooms().joinRandomRoom("", 1);
}

void FindMatch::getRoomsList() const {
    for (const RoomListing& room : rooms().roomList()) logInfo(summaryOf(room));
}

void FindMatch::onJoinRandomFailed() {
    logInfo("finding failed");
    rooms().createRoom("room2", {.maxPlayers = kMatchPlayers});
}

void FindMatch::onJoinedRoom() {
    logInfo("room joined");
    text->text = toText(rooms().room().playerCount());
}

}  // namespace vx
