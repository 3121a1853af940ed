// From a room's row to a place in the room.
#include <algorithm>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/store/preferences.h"
#include "engine/store/secrets.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/app/comunication.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_game.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_timmer.h"
#include "game/online/tournaments/tournament_replies.h"

namespace vx {
namespace {

// The preference under which the codes are kept, in sealed form.
constexpr char kCodesKey[] = "gpe_room_pass";
// Compared as a whole in onNotAdmitted, where this text means a refusal and any other error counts
// as a lost connection.
constexpr char kForbidden[] = "HTTP 403";
constexpr char kRoomTaken[] = "This room is full or racing. Take another, or try again when its race is over.";
constexpr char kNoTicket[] =
    "It takes a ticket of your own for this room. Buy one in the shop, and enter with its code.";

bool isFirstStage() { return app().GPE_SUB_LVL == 1; }

// Blanks around the typed code are ignored, and the rest must equal one whole entry: " B2 " is
// among "A1,B2", but "B" is not. The test for an empty entry keeps a blank field from matching an
// empty piece of the list.
bool isAmong(std::string_view typed, const std::string& codes) {
    return !trimmed(typed).empty() && std::ranges::count(split(codes, ','), trimmed(typed)) > 0;
}

void rememberCodes(const std::string& codes) { preferences().setString(kCodesKey, secrets().seal(codes)); }

std::string rememberedCodes() {
    const std::string stored = preferences().getString(kCodesKey);
    std::string codes = secrets().unseal(stored).value_or("");
    // When unsealing gives back the very text that was stored, that text lay there unsealed, so it
    // is written again in sealed form.
    if (!codes.empty() && codes == stored) rememberCodes(codes);
    return codes;
}

// The expiry is worked out anew at each call, because time runs on while a panel stands open and
// the flag alone could be out of date.
bool isInTimeForNextStage() {
    app().CheckExpiry();
    return app().canJoinNext_GP_Level;
}

}  // namespace

void GPE_Interface::askForEntry(const StageRoom& room, const std::string& naming) {
    // The copy carries the choice through the later steps, up to OnJoinRoom, whatever happens to
    // the rows meanwhile.
    roomToJoin = room;
    Check_GPE_Panel->setActive(false);
    comunication& info = app();
    // The id is used again when the race starts and GPE_MultiplayerController reports the room's
    // new status.
    info.GPE_RoomID = room.id;
    info.GPE_1st_Prize = room.prizes[0];
    info.GPE_2nd_Prize = room.prizes[1];
    info.GPE_3rd_Prize = room.prizes[2];
    if (isFirstStage()) {
        authDescription->text = "Please enter Ticket Code to join \n" + naming;
        authError->text.clear();
        authPasswordField->setText("");
        authPanel_password->setActive(true);
        ui().focus(authPasswordField);
    } else if (isInTimeForNextStage()) {
        authDescription_email->text = "Please enter your EMAIL ID to join \n" + naming;
        authError_email->text.clear();
        authPasswordField_email->setText("");
        authPanel_email->setActive(true);
        ui().focus(authPasswordField_email);
    } else {
        GPE_RoomDescription_Txt->text = "The three minutes to enter this stage are over.";
    }
}

// The typed code has to be among the room's codes and among the player's own. False has two
// meanings: the code is wrong, or the service is being asked for newer codes, in which case
// onOwnCodes takes the entry up again.
bool GPE_Interface::acceptsCode() {
    const std::string typed = authPasswordField->text();
    const bool authenticated = isAmong(typed, roomToJoin.tickets);
    authError->text = authenticated ? "" : "Invalid password!";
    if (!authenticated) return false;
    // A code that somebody else bought is turned away here, before the room: the service would refuse its player.
    if (!isAmong(typed, roomToJoin.ownCodes)) {
        askForOwnCodes();
        return false;
    }
    // The whole list is kept and not just the typed code, since BtnAuthJoinRoom passes it on to
    // JoinRoomByName. A later stage asks for no code and passes on what was kept here.
    rememberCodes(roomToJoin.tickets);
    return true;
}

// The player's codes may be older than a ticket bought since, so the service is asked again before the player is
// turned away.
void GPE_Interface::askForOwnCodes() {
    controller().waitForService();
    service().GPE_Room_Call(app().GPE_TournamentID, {this, &GPE_Interface::onOwnCodes},
                            {this, &GPE_Interface::onListFailed});
}

void GPE_Interface::onOwnCodes(const std::string& resp) {
    controller().loadingScreen->setActive(false);
    // The panel may have been closed during the wait, for instance by a lost connection, and the
    // reply then no longer matters.
    if (!authPanel_password->activeSelf()) return;
    for (const Json& room : listedIn(resp)) {
        if (room[webFields::events::kTitle].text() == roomToJoin.title) {
            roomToJoin.ownCodes = room[webFields::tournaments::kTickets].text();
        }
    }
    // This does not go round in circles: the player's codes now hold the typed one, so acceptsCode
    // passes its second test without asking the service again.
    if (isAmong(authPasswordField->text(), roomToJoin.ownCodes)) return BtnAuthJoinRoom();
    closeEntryPanels();
    controller().Message_UI(kNoTicket, true);
}

bool GPE_Interface::acceptsEmail() {
    // The time is checked again because the panel may have stood open beyond the limit. The
    // address must match exactly apart from blanks around it.
    const bool authenticated = isInTimeForNextStage() && trimmed(authPasswordField_email->text()) == app().UserEmail;
    authError_email->text = authenticated ? "" : "Invalid Email ID!";
    return authenticated;
}

void GPE_Interface::closeEntryPanels() {
    authPanel_password->setActive(false);
    authPanel_email->setActive(false);
}

void GPE_Interface::BtnAuthJoinRoom() {
    if (!(isFirstStage() ? acceptsCode() : acceptsEmail())) return;
    closeEntryPanels();
    const RoomListing* live = listingOf(roomToJoin.title);
    // A room without a listing is no obstacle here. One that is listed but takes no racers is
    // turned down before a join is tried.
    if (live && !takesRacers(*live)) return controller().Message_UI(kRoomTaken, true);
    controller().loadingScreen->setActive(true);
    controller().JoinRoomByName(roomToJoin.title, rememberedCodes());
}

void GPE_Interface::OnJoinRoom() {
    // The list may have been a moment behind.
    const RoomProperties& room = rooms().room().properties;
    // Checked against the room itself and before the screen changes, so that a player who is
    // turned away leaves without having seen the room's view.
    if (room.getInt(roomKeys::kTrackId) != roomKeys::kWaiting) return leaveBecause(kRoomTaken);
    // The code is compared once more, now with the lock of the room entered. The field still holds
    // it, because closeEntryPanels hides the panels without clearing them.
    if (isFirstStage() && !isAmong(authPasswordField->text(), room.getText(roomKeys::kLock))) {
        return leaveBecause("Invalid password!");
    }
    tournamentsPanel->setActive(false);
    roomHeading->text = roomToJoin.title;
    RoomScreen::OnJoinRoom();
    clock().Init(roomToJoin.startTime);
    // Reset for each room entered, or the request made for an earlier room would suppress this
    // one.
    hasAskedForAdmission_ = false;
    askForAdmission();
}

// Only a master can make the room's game, so anyone else may have to wait for its id, or to become the master.
void GPE_Interface::askForAdmission() {
    // Called on entering, when the game id changes and when a player leaves, since the one who
    // left may have been the master. The flag lets one request through per stay.
    if (hasAskedForAdmission_) return;
    if (!rooms().isMaster() && rooms().room().properties.getInt(roomKeys::kGameId) < 1) {
        return logInfo("<color=red>Not Game ID Set</color>");
    }
    // Set before the request, so that a room event during the wait does not send a second one.
    hasAskedForAdmission_ = true;
    enterRoomGame(*this, [this](const std::string& error) { onNotAdmitted(error); });
}

void GPE_Interface::onNotAdmitted(const std::string& error) {
    // Without a clear refusal the stage reached is kept, and the player can try again from there.
    if (error != kForbidden) return leaveBecause(ServicesHandler::kNoConnection);
    // Every finisher moves up a stage here. One who did not qualify starts over.
    app().GPE_SUB_LVL = 1;
    leaveBecause(
        "The tournament did not admit you. It takes a ticket of your own for this room, or a top-three place in the "
        "stage before.");
}

void GPE_Interface::leaveBecause(const std::string& reason) {
    controller().Message_UI(reason, true);
    BtnLeaveRoom();
}

void GPE_Interface::onRefused() { controller().Message_UI("The room did not let you in.", true); }

void GPE_Interface::onRoomPropertiesChanged(const RoomProperties& changes) {
    RoomScreen::onRoomPropertiesChanged(changes);
    if (changes.has(roomKeys::kGameId)) askForAdmission();
}

void GPE_Interface::onPlayerLeft(const RoomPlayer& player) {
    RoomScreen::onPlayerLeft(player);
    askForAdmission();
}

void GPE_Interface::onLeftRoom() {
    RoomScreen::onLeftRoom();
    // Also cancels the clock's repeated calls, which could otherwise act on a room that the player
    // has left.
    clock().stop();
}

void GPE_Interface::onDisconnected() {
    RoomScreen::onDisconnected();
    clock().stop();
    // Once the track is being built the lobby's panels are no longer in charge, so they are left
    // as they are.
    if (controller().trackBuildingStarted) return;
    // "Rooms" connects again.
    for (const Ref<Object>& panel : {playersInHeat, authPanel_password, authPanel_email}) panel->setActive(false);
    BtnBack();
}

}  // namespace vx
