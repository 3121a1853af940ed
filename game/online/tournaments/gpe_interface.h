// The lobby of the grand-prix events: the tournaments, the rooms of the stage that the player has reached, and the way
// into one. Stage 1 asks for a ticket's code, a later stage for the player's e-mail address within three minutes of the
// last race.
//
// Those two checks are a courtesy. Who may race is decided by the web service once the player is in the room, and whom
// it refuses leaves again. No code is ever logged or shown.
#pragma once

#include <string>
#include <vector>

#include "contract/prizes.h"
#include "game/online/rooms/room_screen.h"

namespace vx {

class GPE_Timmer;
class InputField;
class Text;

class GPE_Interface final : public RoomScreen {
public:
    /// A room of a tournament, as the web service lists it.
    struct StageRoom {
        int id = 0;
        int level = 0;
        std::string title, message, startTime;
        /// The codes that admit, joined by ",": the live room's own while racers wait in it.
        std::string tickets;
        /// The codes that the service gave this player, joined by ",". They are the room's only for one who holds a
        /// ticket for it, whereas the live room's are listed to everybody in the lobby.
        std::string ownCodes;
        prizes::Podium prizes{};
    };

    Ref<Object> mainButtons;
    Ref<Object> tournamentsPanel, tournamentListPanel;
    /// A row that carries a `GPE_Tournament_Obj`.
    Prefab Tournament_CreateObj;
    Ref<Object> roomsPanel, roomsListPanel;
    /// The rows of a stage's room, and of one in which racers wait. Their children are the title, the start, the INFO
    /// button, the free places and the button that enters.
    Prefab listRoomCreateObj, listRoomJoinObj;
    Ref<Text> GPE_RoomDescription_Txt;
    /// The rules of a tournament, and the button that opens them.
    Ref<Object> Check_GPE_Panel, GPE_Check_Btn;

    Ref<Object> authPanel_password, authPanel_email;
    Ref<InputField> authPasswordField, authPasswordField_email;
    Ref<Text> authDescription, authDescription_email;
    Ref<Text> authError, authError_email;

    Ref<Text> roomHeading;
    /// Carries the clock.
    Ref<Object> GPE_TimmerPanel;
    GPE_Timmer& clock() const;

    // The lists: gpe_interface.cpp
    void BtnRooms();
    void BtnSpectate();
    void ShopBtn();
    void LoadLevel(int LevelNo);
    void BtnBack();
    void Btn_GPE_RoomCheck(bool isActive) { Check_GPE_Panel->setActive(isActive); }
    void InLobby() override;
    void OnRoomListUpdate() override { UpdateRoomList(); }
    void checkRooms(int tID);

    // The way into a room: gpe_interface_entry.cpp
    void BtnAuthJoinRoom();
    void OnJoinRoom() override;
    void onRefused() override;

private:
    void onStart() override;
    void showTournaments();
    void checkTournaments();
    void gpet_success(const std::string& resp);
    void gp_resp_success(const std::string& resp);
    void onListFailed(const std::string& resp);
    void Create_RoomsUI_Rows();
    void UpdateRoomList();
    void addRow(const Prefab& model, const StageRoom& room, const std::string& freePlaces, const std::string& naming);
    void showRoomInfo(const StageRoom& room) const;

    void onLeftRoom() override;
    void onDisconnected() override;
    void onPlayerLeft(const RoomPlayer& player) override;
    void onRoomPropertiesChanged(const RoomProperties& changes) override;
    /// `naming` ends the prompt.
    void askForEntry(const StageRoom& room, const std::string& naming);
    bool acceptsCode();
    void askForOwnCodes();
    void onOwnCodes(const std::string& resp);
    bool acceptsEmail();
    void closeEntryPanels();
    void askForAdmission();
    void onNotAdmitted(const std::string& error);
    void leaveBecause(const std::string& reason);

    /// Those of the player's stage, from the last reply.
    std::vector<StageRoom> stageRooms_;
    StageRoom roomToJoin;
    bool hasAskedForAdmission_ = false;
};

}  // namespace vx
