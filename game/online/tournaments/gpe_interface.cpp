// The lobby's main buttons and its two lists.
#include "game/online/tournaments/gpe_interface.h"

#include <algorithm>
#include <utility>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/ads_manager.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/tournaments/gpe_timmer.h"
#include "game/online/tournaments/gpe_tournament_obj.h"
#include "game/online/tournaments/tournament_replies.h"

namespace vx {
namespace {

// The service's codes go into both `tickets` and `ownCodes`. UpdateRoomList may later replace the
// first with the lock of a live room, while the second stays what the service gave this player.
// The prizes stand in the order first, second, third, on which showRoomInfo and askForEntry rely.
GPE_Interface::StageRoom stageRoomOf(const Json& room) {
    return {.id = room[webFields::events::kId].asInt(),
            .level = room[webFields::events::kLevel].asInt(),
            .title = room[webFields::events::kTitle].text(),
            .message = room[webFields::events::kMessage].text(),
            .startTime = room[webFields::events::kStartTime].text(),
            .tickets = room[webFields::tournaments::kTickets].text(),
            .ownCodes = room[webFields::tournaments::kTickets].text(),
            .prizes = {room[webFields::events::kFirstPrize].asInt(), room[webFields::events::kSecondPrize].asInt(),
                       room[webFields::events::kThirdPrize].asInt()}};
}

}  // namespace

GPE_Timmer& GPE_Interface::clock() const { return GPE_TimmerPanel->get<GPE_Timmer>(); }

void GPE_Interface::onStart() {
    isSpectatorMode() = false;
    // Back from a room whose server was lost: the tournaments again.
    if (std::exchange(onlineSession().opensRoomList, false)) BtnRooms();
}

void GPE_Interface::BtnRooms() {
    app().adsManager->ShowBanner(false);
    // Already in the lobby, the tournaments fetched earlier are shown without a new request.
    // Otherwise the session is started, and InLobby goes on from there.
    if (rooms().state() == RoomClientState::InLobby) return showTournaments();
    controller().StartMultiplayerSession();
}

void GPE_Interface::BtnSpectate() {
    // Set before the scene changes so that the next screen finds it. This screen's own onStart
    // clears it again.
    isSpectatorMode() = true;
    LoadLevel(scenes::kPrivateRooms);
}

void GPE_Interface::ShopBtn() {
    app().UI_Screen_Name = "shop";
    LoadLevel(scenes::kMainMenu);
}

void GPE_Interface::LoadLevel(int LevelNo) {
    app().adsManager->ShowBanner(false);
    leaveOnlinePlay(LevelNo);
}

void GPE_Interface::BtnBack() {
    for (const Ref<Object>& panel : {tournamentsPanel, roomsPanel, GPE_Check_Btn}) panel->setActive(false);
    mainButtons->setActive(true);
}

void GPE_Interface::InLobby() {
    // The request goes out first and the panel opens while the reply is still on its way. The rows
    // follow in gpet_success.
    checkTournaments();
    showTournaments();
    publishRacer();
}

void GPE_Interface::showTournaments() {
    mainButtons->setActive(false);
    roomsPanel->setActive(false);
    tournamentsPanel->setActive(true);
    GPE_Check_Btn->setActive(true);
}

void GPE_Interface::checkTournaments() {
    controller().waitForService();
    service().GPE_Tournament_Call({this, &GPE_Interface::gpet_success}, {this, &GPE_Interface::onListFailed});
}

void GPE_Interface::gpet_success(const std::string& resp) {
    controller().loadingScreen->setActive(false);
    // The old rows go first, or a second visit to the lobby would list the tournaments twice.
    clearRows(*tournamentListPanel);
    for (const Json& tournament : listedIn(resp)) {
        auto& row = instantiate(Tournament_CreateObj, tournamentListPanel).get<GPE_Tournament_Obj>();
        // The row gets its way back to this screen before it reads its data and draws itself.
        row.gpscript = *this;
        row.read(tournament);
        row.UpdateRowUI();
    }
}

// Serves the tournament list, the room list and the query for the player's own codes alike, so the
// log line does not tell which of them failed.
void GPE_Interface::onListFailed(const std::string& resp) {
    logWarning("Tournament list failed: " + resp);
    controller().loadingScreen->setActive(false);
    controller().Message_UI(reasonIn(resp), true);
}

void GPE_Interface::checkRooms(int tID) {
    logInfo("Tournament: " + toText(tID));
    // An id of 0 counts as no tournament, and neither the stage nor the stored id is touched.
    if (tID == 0) return;
    controller().waitForService();
    comunication& info = app();
    info.GPE_TournamentID = tID;
    // Has to run before canJoinNext_GP_Level is read, because the time allowed may have run out
    // since the flag was set.
    info.CheckExpiry();
    // The stage reached is kept only for the tournament stored in the preferences and only while
    // its time runs. A player at stage 2 of tournament 7 who opens tournament 9 begins at stage 1,
    // as does one who comes back to 7 too late.
    if (tID != preferences().getInt("gpe_tID") || !info.canJoinNext_GP_Level) info.GPE_SUB_LVL = 1;
    service().GPE_Room_Call(tID, {this, &GPE_Interface::gp_resp_success}, {this, &GPE_Interface::onListFailed});
}

void GPE_Interface::gp_resp_success(const std::string& resp) {
    controller().loadingScreen->setActive(false);
    stageRooms_.clear();
    for (const Json& room : listedIn(resp)) stageRooms_.push_back(stageRoomOf(room));
    // The reply may hold rooms of several stages. For a player at stage 2, levels 1, 2, 2 and 3
    // leave two rooms.
    std::erase_if(stageRooms_, [](const StageRoom& room) { return room.level != app().GPE_SUB_LVL; });
    Create_RoomsUI_Rows();
    GPE_RoomDescription_Txt->text = "Click \"INFO\" button for more.\nThanks";
}

void GPE_Interface::Create_RoomsUI_Rows() {
    UpdateRoomList();
    roomsPanel->setActive(true);
}

// A room in which racers wait has its live row in place of the plain one.
void GPE_Interface::UpdateRoomList() {
    clearRows(*roomsListPanel);
    // A room that nobody has made yet gets the stage's size.
    const int places = controller().maxPlayersInRoom;
    // Each room is copied because its `tickets` may be replaced below. The stored one keeps the
    // service's codes, which count again once the live room is gone.
    for (StageRoom room : stageRooms_) {
        // The title ends up in a prompt with color tags, so tags inside it are escaped and show as
        // plain text.
        const std::string title = escapeTags(shownRoomName(room.title));
        const RoomListing* live = listingOf(room.title);
        // A null pointer means that no such room is live. The codes that admit are then those of
        // the live room's lock, and its free places leave out the racers inside: 6 places with 2
        // racers give 4 free.
        if (live && isOffered(*live) && takesRacers(*live)) {
            room.tickets = live->properties.getText(roomKeys::kLock);
            const int size = placesIn(*live);
            addRow(listRoomJoinObj, room, freePlacesText(size - racersIn(*live), size), "Room \"" + title);
        } else {
            addRow(listRoomCreateObj, room, freePlacesText(places, places),
                   "Room Name : <color=lime>" + title + "</Color>");
        }
    }
}

void GPE_Interface::addRow(const Prefab& model, const StageRoom& room, const std::string& freePlaces,
                           const std::string& naming) {
    Object& row = instantiate(model, roomsListPanel);
    row.child("name").get<Text>().text = shownRoomName(room.title);
    row.child("start").get<Text>().text = room.startTime + " | GMT+1";
    // Both handlers hold a copy of the room, since stageRooms_ is emptied and filled anew with the
    // next reply.
    row.child("INFO").get<Button>().onClick.add([this, room] { showRoomInfo(room); });
    row.child("places").get<Text>().text = freePlaces;
    row.child("btnJoin").get<Button>().onClick.add([this, room, naming] { askForEntry(room, naming); });
}

void GPE_Interface::showRoomInfo(const StageRoom& room) const {
    GPE_RoomDescription_Txt->text = escapeTags(room.message) + "\n\n1st Prize: " + creditsFigure(room.prizes[0]) +
                                    "\n2nd Prize: " + creditsFigure(room.prizes[1]) +
                                    "\n3rd Prize: " + creditsFigure(room.prizes[2]);
}

}  // namespace vx
