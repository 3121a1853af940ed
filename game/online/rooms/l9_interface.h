// The screen of the private rooms: the list, the create form and the password for racers; the ticket, the wait and the
// builder's card for spectators.
//
// A room's password stays with its creator. The room itself shows only that it is locked: a racer enters, tells the
// master what was typed, and is sent away again unless that is right.
#pragma once

#include <set>
#include <string>

#include "game/online/rooms/room_screen.h"

namespace vx {

class GPE_SpectatorTicket_Panel;
class InputField;
class Text;

class L9_Interface : public RoomScreen {
public:
    /// How long a racer in a locked room may take to send the password.
    static constexpr float kPasswordSeconds = 5;

    Ref<Object> mainButtons;
    Ref<Object> roomsPanel;
    Ref<Object> roomsListPanel;
    /// A row with the descendants "name", "num", "lockIcon" and "btnJoin".
    Prefab listItem;
    Ref<Object> noRoomText;
    Ref<Object> roomCreatePanel;
    Ref<InputField> roomNameField, roomPasswordField;
    Ref<Object> authPanel;
    Ref<InputField> authPasswordField;
    Ref<Text> authDescription, authError;
    Ref<Object> TrackBuildingPlayer;

    Ref<Object> roomSpecatorPanel;
    Ref<Object> spectatorTicketDialog;
    /// Takes that dialog's place for a tournament's room. It may be left out.
    Ref<GPE_SpectatorTicket_Panel> eventTicketPanel;
    Ref<Object> SpectatorRoomWait_Panel;
    Ref<Text> spectatorWaitText;
    /// The card of the racer who builds.
    Ref<Object> TrackBuildingSpectator;
    Ref<Text> txtPlayerName, txtTotalGames, txtGamesWon, txtWinRatio;
    Ref<Image> playerColor;
    int availableTicketsSpectator = 0;

    void InLobby() override;
    void OnRoomListUpdate() override { UpdateRoomList(); }
    void OnJoinRoom() override;
    void onRefused() override;

    void BtnRooms();
    void BtnSpectate();
    void BtnBack();
    void BtnCreateRoom();
    void BtnAuthJoinRoom();
    void BuySpectatorTicket();
    /// Ends a spectator's wait for a room.
    void stopWaiting();

protected:
    /// The scene was opened to watch a grand-prix event, whose racers and tickets are elsewhere.
    virtual bool servesEvent() const;
    /// A spectator has picked that room.
    virtual void watch(const std::string& roomName);
    /// The web service's replies about tickets and the room's game go to the log.
    virtual bool logsReplies() const { return false; }
    /// Enters as a spectator, or offers the ticket that it takes.
    void enterToWatch(const std::string& roomName);

private:
    void onStart() override;
    void onLateUpdate() override;
    void onLeftRoom() override;
    void onDisconnected() override;
    void onPlayerEntered(const RoomPlayer& player) override;

    // l9_interface.cpp
    void openList();
    void UpdateRoomList();
    void addRow(const RoomListing& room);
    void pick(const std::string& roomName, const std::string& lock);
    void enterToRace(const std::string& lock);
    bool mayStay() const;
    void CheckRoomPassword(const RoomPlayer& sender, const std::string& password);
    void AdmitPlayer();

    // l9_interface_watcher.cpp
    void loadTickets();
    void waitToWatch(const std::string& roomName);
    void onTicketBought(const std::string& response);
    Routine CheckSpectatorWait(std::string sp_RoomName);
    void SpectatorUpdate_ResponseSuccess(const std::string& response);
    void SpectatorUpdate_ResponseFail(const std::string& response);
    void showBuilderCard();

    std::string roomToJoin = "myroom";
    /// The lock of the room that was picked.
    std::string expectedPassword;
    /// What was typed for `roomToJoin`, trimmed.
    std::string roomPassword;
    bool createdRoom_ = false;
    /// For the room that was picked to watch.
    bool holdsEventTicket_ = false;
    /// On the master: the racers whose password is still to come. Each has one try.
    std::set<int> awaitedPasswords_;
    TaskHandle wait_;
};

/// The lobby's entry for that room; null when it lists none.
const RoomListing* listingOf(const std::string& roomName);

}  // namespace vx
