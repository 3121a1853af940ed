// The controller of the ticket rooms, whose racers each pay the room's price into a pot. It connects at once, lists the
// rooms, and lets a room start only when the web service has taken every racer's ticket.
#pragma once

#include <string>
#include <vector>

#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"

namespace vx {

class InputField;
class TR_Interface;

class TR_MultiplayerController final : public MultiplayerController {
public:
    static Ref<TR_MultiplayerController> self() { return instanceOf<TR_MultiplayerController>(); }

    TR_MultiplayerController();

    Ref<Object> roomsListPanel;
    /// A row with the descendants "name", "ticket", "laps", "num", "started" and "btnJoin".
    Prefab listItem;
    Ref<Object> noRoomText;

    void UpdateRoomList();
    void ShowRoomInfoPanel(const std::string& roomName, int price, int laps);
    void CreateRoom(InputField& roomName);
    /// Makes a room with the screen's settings. It never enters an existing one.
    void JoinRoom(const std::string& roomName) override;
    /// Has the tickets paid, and starts when they are.
    void StartMultiplayerGame() override;

protected:
    /// In a room, the list's own words of the loss would not be seen: the room is told lost, with what becomes of its
    /// tickets.
    void onDisconnected() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;

private:
    void onStart() override;
    /// The pot is all that the web service keeps of a ticket room.
    void onBuildingStarts() override {}

    TR_Interface& userInterface() const;
    void addRow(const RoomListing& room);
    /// Shows the overlay when the player may go on, and the reason when not. `verb` is what the player is about to do.
    bool beginEntry(float price, const std::string& verb);
    void onPaid(const std::vector<int>& payers, const std::string& response);
    void onPaymentFailed(const std::string& response);

    bool isPaying_ = false;
    bool isInRoom_ = false;
};

class TR_MultiplayerRPCs final : public MultiplayerRPCs {
    void onGameStarted(int starters) override;
};

}  // namespace vx
