// The screen of the ticket rooms: the settings of a new room, and inside a room its price and what each place would
// win.
#pragma once

#include <string>

#include "game/online/rooms/room_screen.h"

namespace vx {

class Button;
class InputField;
class Text;

/// `playersInHeat` is the menu inside a room.
class TR_Interface final : public RoomScreen {
public:
    /// What a ticket toggle's label has behind the price in thousands.
    static constexpr char kPriceSuffix[] = "K\nVC";

    Ref<Object> roomsPanel;
    Ref<Object> roomSettings;
    Ref<InputField> roomNameField;
    /// Toggle groups. A toggle's text is its part "Label".
    Ref<Object> raceTicket, numLaps;

    /// What a room of the list costs, before it is entered. The controller fills it.
    Ref<Object> roomInfoPanel;
    Ref<Text> roomInfoText, balanceText;
    Ref<Button> joinButton;

    Ref<Text> roomHeading, roomInfo;
    Ref<Object> expectedRewardsPanel;
    Ref<Text> expectedRewardsText;
    Ref<Object> errorMessagePanel;
    /// On it: the title and the message.
    Ref<Text> errorTitle, errorText;

    void InLobby() override;
    void OnRoomListUpdate() override;
    void OnJoinRoom() override;
    void onRefused() override;

    void BtnShowRoomSettings() { roomSettings->setActive(true); }
    void ShowErrorMessage(const std::string& title, const std::string& msg);
    /// In VC; 0 for a label that is no price.
    float chosenPrice() const;
    std::string chosenLaps() const;

private:
    void onStart() override;
    void askForBalance();
    void onPlayerEntered(const RoomPlayer& player) override;
    void onPlayerLeft(const RoomPlayer& player) override;
    void onDisconnected() override;

    void UpdateRoomInfo(const std::string& price, const std::string& laps);
    void UpdateExpectedRewards();
};

/// Gives the share rule the price of the room that the player is in.
void takeRoomTicket();

}  // namespace vx
