// Two trials of the room service, for test scenes. They use its default lobby and versions of their own, so they never
// meet the game's players.
#pragma once

#include <string>

#include "engine/net/room_client.h"
#include "engine/scene/scene.h"

namespace vx {

class Text;

/// Connects, and writes all that happens to a log on the screen.
class Network_Controller : public Component, public RoomListener {
public:
    Ref<Object> GO_Logger;
    /// On it: the log's view, and the label of the button that shows and hides it.
    Ref<Object> logView;
    Ref<Text> showHideLabel;
    Ref<Text> LogTxt;
    Ref<Object> Connect_BTN;
    Ref<Object> InLobby_Panel;

    void Connect_Btn();
    void Clear_Btn();
    void Show_Hide_Btn();
    /// Makes a room if the lobby lists none.
    void Check_Room_Btn();
    void CreateRoom();
    void loging(const std::string& txt);

private:
    void onStart() override;
    void onConnected() override;
    void onDisconnected() override { loging("You'r NOT Conected :)"); }
    void onJoinedLobby() override;
    void onLeftLobby() override { loging("Left from lobby"); }
    void onJoinedRoom() override { loging("Room Joined: " + rooms().room().name); }
    void onLeftRoom() override { loging("Left from room"); }
    void onCreateRoomFailed() override { loging("Unable to create Room!"); }
    void onJoinRoomFailed() override { loging("Error joining room!"); }
    void onPlayerEntered(const RoomPlayer& player) override { loging(player.nickName + " Joined"); }
    void onPlayerLeft(const RoomPlayer& player) override { loging(player.nickName + " Left"); }

    /// The next press shows the log.
    bool IsShowing = false;
};

/// Joins the fullest room that has a place left.
class FindMatch : public Component, public RoomListener {
public:
    /// Shows the number of players.
    Ref<Text> text;

    void MultiplayerGameFindMatch();
    void getRoomsList() const;

private:
    void onStart() override;
    void onJoinedLobby() override { logInfo("Lobby joined"); }
    void onJoinRandomFailed() override;
    void onJoinedRoom() override;
};

}  // namespace vx
