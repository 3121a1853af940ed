// The room controller of a building scene. It connects, finds or makes a room, keeps the racers in their building
// order, starts the building and the race, and sends what the local player builds. A heat finds its room by itself; the
// named rooms of a private game are chosen on the `RoomScreen`, which is on the same object, as is `MultiplayerRPCs`.
//
// No turn number travels: every client applies the same messages and leaves, in the same order, to the same list.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/online/online_session.h"
#include "game/online/room_seeker.h"
#include "game/online/rooms/room_mode.h"

namespace vx {

class Button;
class MultiplayerRPCs;
class RoomScreen;
class Text;

class MultiplayerController : public Component, public RoomSeeker {
public:
    static constexpr float kRaceTicketPrice = 100'000;

    /// The scene's controller, of whichever mode.
    static Ref<MultiplayerController> self() { return instanceOf<MultiplayerController>(); }

    explicit MultiplayerController(RoomMode mode = {});

    const RoomMode mode;
    std::string lobbyName;
    std::string cupType = "team";
    int maxPlayersInRoom;
    /// Named rooms, not heats.
    bool isPrivateGame = false;
    bool IsTicketPurchased = false;
    /// The building order, as actor numbers. It is fixed by "StartGame"; after that only leavers are taken out.
    std::vector<int> playerIDs;
    bool trackBuildingStarted = false;
    /// On the master: the members who are left out of the order, as sent away or not yet let in.
    std::set<int> unadmitted;

    // Every scene has these.
    Ref<Object> loadingScreen;
    Ref<Object> Message_Panel;
    /// On it: the text and the button.
    Ref<Text> messageText;
    Ref<Button> messageButton;
    Ref<Text> Ping_Txt;
    /// Each has the name's text in its part "Name".
    std::vector<Ref<Object>> Player_Names;
    /// Its children are the boundary variants.
    Ref<Object> boudaryParent;
    // These may be left out.
    Ref<Text> roomPlayersText;
    /// The master's button that starts a private room.
    Ref<Object> btnPlay;
    Ref<Object> BuyTicketPanel;
    Ref<Object> PlayerInHeat_Panel;

    // The way into a room: multiplayer_controller.cpp

    /// Without a race ticket it only offers one.
    void StartMultiplayerSession();
    void BuyTicket_Btn();
    void RestartTournament();
    void ConnectToServer();
    void JoinRandomRoom();
    /// An empty name makes a new heat room.
    virtual void JoinRoom(const std::string& roomName);
    /// Enters as a spectator; does nothing for a racer.
    void JoinRoomByName(const std::string& roomName, bool isSpectator);
    /// Enters as a racer, and makes the room, with that lock, if there is none.
    virtual void JoinRoomByName(const std::string& roomName, const std::string& roomPasswwrd);
    /// A literal would pass for the flag.
    void JoinRoomByName(const std::string&, const char*) = delete;
    static std::string RandomString(int num);
    static constexpr char kDisconnectedMessage[] = "Disconnected from multiplayer server!";

    virtual void Message_UI(const std::string& text, bool Show);
    /// Shows the loading screen until a reply of the web service hides it. Its back arrow and Esc leave, and when no
    /// reply comes in time it gives up and says so.
    void waitForService();

    virtual void LeaveRoom();
    virtual void LeaveMultiplayer();
    void Load_Level(int levelNo);

    // The room and its starts: multiplayer_controller_room.cpp

    /// How many racers the present room takes: its own size.
    int places() const;
    /// How many racers a room of these properties and this maximum of members takes.
    static int placesOf(const RoomProperties& properties, int maxPlayers);
    /// The racers in the room whom the master has not sent away. Spectators take no place.
    int admittedRacers() const;
    void UpdatePlayerList();
    void UpdateRoomText();
    void UpdateRoomPlayerIDs();
    /// Null when the player is gone.
    const RoomPlayer* PlayerWithID(int id) const { return rooms().player(id); }
    /// Asks that member to leave. Whether or not it does, it will not build or race.
    void kick(int actor);
    void BtnStartGame();
    /// Whether the host's Play may start the room now: not before every racer has a colour of its own.
    bool mayStartNow() const;
    /// A room starts once: a second call does nothing.
    virtual void StartMultiplayerGame();
    virtual void StartGameAfterTrackbuilding();
    /// For a spectator who has entered after the start: fetches the track from the master.
    void RequestStatus();

    // Turns: multiplayer_controller_turns.cpp

    bool isMyTurn() const;
    /// The name of the racer who builds; the turn's number when there is none.
    std::string TurnProcessor() const;
    /// Null when there is none.
    const RoomPlayer* GetTurnProcessor() const;
    void SendTrackPiecePosition(float x, float z, float angle);
    // These three end the local player's turn, on this board too, once the room hands them back.
    void SendFixRequest(float x, float z, float angle);
    void SendUndoRequest(int num);
    void PassTurn();

protected:
    void onStart() override;
    void enterLobby() override;
    void onConnectFailed(std::string_view cause) override;
    void onDisconnected() override;
    void onJoinedLobby() override;
    void onRoomListChanged() override;
    void onJoinRandomFailed() override;
    void onJoinRoomFailed() override;
    void onCreateRoomFailed() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;
    void onPlayerEntered(const RoomPlayer& player) override;
    void onPlayerLeft(const RoomPlayer& player) override;
    void onPlayerPropertiesChanged(const RoomPlayer& player, const RoomProperties& changes) override;

    /// For the master: starts the room with these racers, in this order.
    void startWith(std::vector<int> order);
    /// On the master, once, between sending "StartGame" and acting on it.
    virtual void onBuildingStarts();
    /// Tells those who wait to watch whether they may enter.
    virtual void reportRoom(bool allowSpectators, bool logReply);
    /// The options of a new room whose properties all show in the lobby. It adds a boundary and an empty id list.
    static RoomOptions listedRoom(RoomProperties properties, int maxPlayers);
    Ref<RoomScreen> screen() const;
    MultiplayerRPCs& multiplayerPRCs() const;

private:
    void UpdatingPING();
    void takeHeatNumber();
    void PlayerName_UI(int Index, const std::string& Name, bool Show);
    void stayInLobby(const std::string& message);
    bool hasPlaceForNewcomer() const;
    void startIfFull();
    void refreshPlayButton();
    void dropFromOrder(int actor);

    int heat = 0;
};

}  // namespace vx
