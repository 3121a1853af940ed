// The room list, and a racer's way into a room.
#include "game/online/rooms/l9_interface.h"

#include <algorithm>
#include <utility>

#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui.h"
#include "game/app/ads_manager.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_game.h"
#include "game/online/rooms/room_messages.h"

namespace vx {
namespace {

using roomKeys::kLock;
using roomKeys::kPasswordLock;

constexpr char kInvalidPassword[] = "Invalid password!";

/// The lock of a grand-prix event's room is its ticket codes, which have to be typed in full.
bool lacksCodes(const std::string& lock, const std::string& typed) {
    return !lock.empty() && lock != kPasswordLock && lock != typed;
}

// Reads the room that the client is in, so it has to be asked before leaving.
bool hasPassword() { return rooms().room().properties.getText(kLock) == kPasswordLock; }

}  // namespace

// The pointer leads into the client's own list. Use it at once and do not keep it past an update
// of that list.
const RoomListing* listingOf(const std::string& roomName) {
    const auto found = std::ranges::find(rooms().roomList(), roomName, &RoomListing::name);
    return found == rooms().roomList().end() ? nullptr : &*found;
}

bool L9_Interface::servesEvent() const { return rulesOf(app().sceneMode()).eventStages; }

void L9_Interface::onStart() {
    rooms().onMessage(*this, roomMessages::kCheckPassword, &L9_Interface::CheckRoomPassword);
    // Taken from the master only, or another member could let a racer in.
    rooms().onMessage(*this, roomMessages::kAdmitPlayer, &L9_Interface::AdmitPlayer, fromMaster);
    // Back from a room whose server was lost, the list opens again, as it does for one who came to watch.
    const bool backToList = std::exchange(onlineSession().opensRoomList, false);
    // The flag has been spent by now even if the spectator's branch is taken, so it cannot open
    // the list at a later start.
    if (isSpectatorMode()) {
        BtnSpectate();
    } else if (backToList) {
        BtnRooms();
    }
}

void L9_Interface::onLateUpdate() {
    if (isSpectatorMode()) return showBuilderCard();
    RoomScreen::onLateUpdate();
}

void L9_Interface::BtnRooms() {
    isSpectatorMode() = false;
    if (!servesEvent()) return openList();
    if (!app().canJoinNext_GP_Level) app().GPE_SUB_LVL = 1;
    app().adsManager->ShowBanner(true);
    leaveOnlinePlay(scenes::kEventLobby);
}

void L9_Interface::BtnSpectate() {
    // Set before the list opens, because InLobby and UpdateRoomList choose panels and rows by it.
    isSpectatorMode() = true;
    openList();
}

void L9_Interface::openList() {
    // Has to come before the session starts: onJoinedLobby would otherwise take the controller
    // into a random public room.
    controller().isPrivateGame = true;
    // A client already in the lobby gets no further news of joining it, so the screen is filled
    // here. Otherwise the session leads to InLobby through onJoinedLobby.
    if (rooms().state() == RoomClientState::InLobby) {
        InLobby();
        UpdateRoomList();
    } else {
        controller().StartMultiplayerSession();
    }
    playersInHeat->setActive(false);
}

void L9_Interface::BtnBack() {
    stopWaiting();
    isSpectatorMode() = false;
    if (servesEvent()) return controller().LeaveMultiplayer();
    roomsPanel->setActive(false);
    playersInHeat->setActive(false);
    mainButtons->setActive(true);
}

void L9_Interface::InLobby() {
    mainButtons->setActive(false);
    roomsPanel->setActive(true);
    roomCreatePanel->setActive(!isSpectatorMode());
    roomSpecatorPanel->setActive(isSpectatorMode());
    if (!isSpectatorMode()) return publishRacer();
    // Published before any room is entered, so that a master sees a spectator arrive and asks it
    // for no password.
    rooms().setPlayerProperty(kPlayerTypeKey, kSpectatorType);
    if (!servesEvent()) loadTickets();
}

void L9_Interface::UpdateRoomList() {
    clearRows(*roomsListPanel);
    bool listsAny = false;
    for (const RoomListing& room : rooms().roomList()) {
        // Spectators also see the rooms that take no more racers.
        if (!isOffered(room) || (!isSpectatorMode() && !takesRacers(room))) continue;
        addRow(room);
        listsAny = true;
    }
    noRoomText->setActive(!listsAny);
}

void L9_Interface::addRow(const RoomListing& room) {
    const std::string lock = room.properties.getText(kLock);
    const Object& row = instantiate(listItem, roomsListPanel);
    row.findDescendant("name")->get<Text>().text = shownRoomName(room.name);
    const int places = placesIn(room);
    // With 6 places and 4 racers, a racer's row is given 2 free of 6. Spectators take up no place,
    // hence the endless sign.
    row.findDescendant("num")->get<Text>().text =
        isSpectatorMode() ? "∞" : freePlacesText(places - racersIn(room), places);
    row.findDescendant("lockIcon")->setActive(!lock.empty());
    // The name and the lock are copied, since the button may be pressed after the listing has
    // changed. mayStay looks at the lock again once inside.
    row.findDescendant("btnJoin")->get<Button>().onClick.add(
        [this, name = room.name, lock] { isSpectatorMode() ? watch(name) : pick(name, lock); });
}

void L9_Interface::pick(const std::string& roomName, const std::string& lock) {
    roomToJoin = roomName;
    expectedPassword = lock;
    roomPassword.clear();
    // The empty lock matters only if the room has to be made; for a room that exists, its own lock
    // stays in force.
    if (lock.empty()) return enterToRace("");
    authDescription->text =
        "Room \"" + shownRoomName(roomToJoin) + "\" requires password\nPlease enter password \nto join.";
    authError->text.clear();
    authPasswordField->setText("");
    authPanel->setActive(true);
    ui().focus(authPasswordField);
}

void L9_Interface::BtnAuthJoinRoom() {
    roomPassword = trimmed(authPasswordField->text());
    // For a room with a password this refuses nothing, not even an empty field. The word travels
    // to the master after the room is entered.
    const bool refused = lacksCodes(expectedPassword, roomPassword);
    authError->text = refused ? kInvalidPassword : "";
    if (refused) return;
    authPanel->setActive(false);
    enterToRace("");
}

void L9_Interface::BtnCreateRoom() {
    roomToJoin = roomNameField->text();
    roomPassword = trimmed(roomPasswordField->text());
    // The name of an existing room leads into it, but on no easier terms than its row.
    if (const RoomListing* room = listingOf(roomToJoin)) {
        if (!isOffered(*room) || !takesRacers(*room)) return controller().Message_UI("Error joining room!", true);
        if (lacksCodes(room->properties.getText(kLock), roomPassword))
            return controller().Message_UI(kInvalidPassword, true);
    }
    // Only the mark is published. The word itself stays in roomPassword, against which
    // CheckRoomPassword compares later: " abc " is kept as "abc", and the room shows
    // kPasswordLock.
    enterToRace(roomPassword.empty() ? "" : std::string(kPasswordLock));
}

void L9_Interface::enterToRace(const std::string& lock) {
    controller().loadingScreen->setActive(true);
    controller().JoinRoomByName(roomToJoin, lock);
}

// The list may have been a moment behind.
bool L9_Interface::mayStay() const {
    const RoomProperties& room = rooms().room().properties;
    // The public rooms that JoinRoom makes start without this key, while JoinRoomByName sets it
    // from the first, so its absence tells that the room is of another kind.
    if (!room.has(roomKeys::kTrackId)) return false;
    if (isSpectatorMode()) return true;
    // A racer may stay only while the room waits. Once the track is being built the id is
    // kBuilding, and the newcomer is turned away.
    return room.getInt(roomKeys::kTrackId) == roomKeys::kWaiting && !lacksCodes(room.getText(kLock), roomPassword);
}

void L9_Interface::OnJoinRoom() {
    if (!mayStay()) {
        // The message comes before the leaving, because its wording depends on the properties of
        // the room.
        onRefused();
        return BtnLeaveRoom();
    }
    // Whoever is master on entering has just made the room. One who becomes master later keeps
    // false here, and so does not pose as the keeper of the password.
    createdRoom_ = rooms().isMaster();
    roomsPanel->setActive(false);
    mainButtons->setActive(false);
    TrackBuildingSpectator->setActive(isSpectatorMode());
    TrackBuildingPlayer->setActive(!isSpectatorMode());
    RoomScreen::OnJoinRoom();
    // Until the master has let it in, the server counts a racer of a room with a password as no member.
    if (!isSpectatorMode() && hasPassword() && !createdRoom_) {
        // The game is not entered yet; AdmitPlayer does that when the master agrees. If the word
        // is wrong, the master kicks this racer instead.
        return rooms().send(roomMessages::kCheckPassword, RoomTarget::Master, roomPassword);
    }
    // A spectator of a room with a password is let in once the service has taken its ticket, and only then hears
    // the master's answer.
    if (!isSpectatorMode() || rooms().room().properties.getInt(roomKeys::kTrackId) == roomKeys::kWaiting) {
        return enterRoomGame(*this, {}, logsReplies());
    }
    // This spectator came after the waiting phase, so it has to ask for the state of the room.
    enterRoomGame(*this, {}, logsReplies(), [this](const std::string&) { controller().RequestStatus(); });
}

void L9_Interface::AdmitPlayer() { enterRoomGame(*this, {}, logsReplies()); }

void L9_Interface::onPlayerEntered(const RoomPlayer& player) {
    const int actor = player.actor;
    if (!rooms().isMaster() || !hasPassword() || player.isSpectator() || controller().unadmitted.contains(actor))
        return;
    // A master who did not create the room has no password to compare with, so newcomers to a
    // locked room are sent away.
    if (!createdRoom_) return controller().kick(actor);
    controller().unadmitted.insert(actor);
    awaitedPasswords_.insert(actor);
    // The erase tells whether the word is still due. If it came after 2 seconds, CheckRoomPassword
    // has removed the actor, the erase at 5 seconds yields 0 and nobody is kicked.
    after(kPasswordSeconds, [this, actor] {
        if (awaitedPasswords_.erase(actor) && rooms().inRoom()) controller().kick(actor);
    });
}

void L9_Interface::CheckRoomPassword(const RoomPlayer& sender, const std::string& password) {
    // The number is removed before the word is compared, which is what limits a racer to one try.
    // A second message, or one from somebody who was not asked, ends here.
    if (!awaitedPasswords_.erase(sender.actor)) return;
    // Even the right password comes too late once building has started.
    if (trimmed(password) != roomPassword || controller().trackBuildingStarted) return controller().kick(sender.actor);
    controller().unadmitted.erase(sender.actor);
    rooms().sendTo(roomMessages::kAdmitPlayer, sender.actor);
}

void L9_Interface::onRefused() {
    controller().Message_UI(
        hasPassword() ? "The room did not let you in. Is the password right?" : "The room did not let you in.", true);
}

void L9_Interface::onLeftRoom() {
    RoomScreen::onLeftRoom();
    TrackBuildingSpectator->setActive(false);
    awaitedPasswords_.clear();
    // The timers of the password checks must not outlive the room, since in the next one the same
    // actor number can belong to somebody else.
    cancelDelayedCalls();
}

void L9_Interface::onDisconnected() {
    RoomScreen::onDisconnected();
    stopWaiting();
    authPanel->setActive(false);
    spectatorTicketDialog->setActive(false);
    UpdateRoomList();
}

}  // namespace vx
