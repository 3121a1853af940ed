// The coordinator of an online race. No server runs the race: each client drives its own car and sends what it did, and
// all apply the same messages by the same rules, so that each finds the rounds, the results and the end for itself. The
// master adds the racer list, the start and the reports to the web service; whoever becomes master takes these over.
//
// `MultiplayerGamePlayRPCs` is on the same object. Start this after the car, the display and the set-up.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "contract/race_results.h"
#include "game/online/race/lap_lists.h"
#include "game/online/room_seeker.h"
#include "game/race/online/race_room.h"

namespace vx {

class MultiplayerGamePlayRPCs;
class MultiplayerOpponent;

inline constexpr char kInactivityMessage[] = "Out of race because of inactivity.";
/// In seconds of real time: how long the room waits for one racer's move or pass in a round before it is put out.
inline constexpr float kStallLimit = raceResults::kStallSeconds;

/// What the results need of a racer, kept for when it has left the room.
struct OfflinePlayerInfo {
    /// Its user id at the web service.
    int DB_ID = 0;
    std::string Name;
    int Moves = 0;
};

class MultiplayerGamePlay : public RaceRoom, public RoomSeeker {
public:
    static Ref<MultiplayerGamePlay> self() { return instanceOf<MultiplayerGamePlay>(); }

    bool IsTimetrial = false;
    /// The racers who have finished, dropped out or left, each once, in the order in which this client learnt of it.
    std::vector<int> reachOrder;
    LapLists playerLaps;
    /// How far the player has come, in nodes.
    int NodeNum = 0;
    /// In seconds. It is 0 once the player has been dropped, which stops both clocks.
    float maxAllowedInactiveTime = 30;
    /// The rounds that have begun on this client, the first with the start. Every client counts them alike.
    int roundsBegun = 0;

    // The racer list, the time trial and the rounds: multiplayer_game_play.cpp

    void SendTimetrialTime(float time) override;
    void SendStartRaceSignal() override;
    /// Opens that racer's first lap.
    virtual void StartRaceAt(int senderID, float time, bool sendRequest);
    void SendMyMove(Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle, const std::string& sp) override;
    void UpdateTurn() override;
    void SendSectorRecord(float sectorRecord, int sectorNumber) override;
    void UseWeatherStratPart(int gear, int weather) override;
    void LapComplete(float time, int lapNum) override;

    // Positions and results: multiplayer_game_play_results.cpp

    void CalculatePosition() override;
    std::vector<Finisher> finishers() const;
    std::vector<int> RaceWinners() const override;
    /// Also publishes the player's own result and fills the rows of the statistics.
    std::array<std::string, 2> ResultTexts() override;
    std::string GetPlayerName(int id) const override { return infoOf(id).Name; }
    void PlayerStatsPanel_Btn(bool show) override;
    void MyStats_Btn(bool show) override;

    // The end: multiplayer_game_play_end.cpp

    void SendRaceComplete() override;
    void OutOfRace(const std::string& reason) override;
    bool AllOutOfRace() const;
    /// Every racer has finished or is out, and the podium is up.
    bool isOver() const { return isOver_; }

    // The connection: multiplayer_game_play_connection.cpp

    void LeaveMultiplayer() override;
    // For a race scene that is entered outside a room: these take the first room of the default lobby, or make one.
    void StartMultiplayerSession() { ConnectToServer(); }
    void JoinBestRoom();

private:
    friend class MultiplayerGamePlayRPCs;

    void onStart() override;
    void onUpdate() override;
    void UpdatePlayerListWithMaster();
    void takeOverAsMaster();
    void publishPhase();
    void beginRace();
    void reportStart();
    void runTurnTimer();
    void runInactivityClock();
    void watchForStallers();
    /// Stops both clocks, and tells the room that the player is out.
    void dropForInactivity();
    /// Counts that racer's pass of its turn.
    void notePass(int actor);
    /// A move of the player's own, as the room passes it on to everybody.
    void takeOwnMove(Vec3 fromPos, Vec3 toPos);
    void beginRoundIfDue();
    MultiplayerGamePlayRPCs& multiplayerPRCs() const;
    /// None for the player, and for anyone who does not race.
    static Ref<MultiplayerOpponent> opponent(int actor);
    static void hideCarOf(int actor);

    /// Follows a racer along the track from the ends of its moves, the same way on every client, so that every
    /// window ranks the racers alike. A cell without a node changes nothing.
    void noteProgress(int actor, Vec3 position);
    /// Nodes, and a whole lap of them for each pass of the line. Lowest for a racer who has not moved.
    int progressOf(int actor) const;
    /// Every racer, first place first: the finishers by their times, then those still racing by their progress, then
    /// those out of the race. Ties go by the grid.
    std::vector<int> standings() const;
    int gridPlaceOf(int actor) const;
    void showLeaderLaps(int actor);
    void takePosition(int position);
    void takeOwnResult(const std::vector<Finisher>& order);
    void UpdatePlayersInfo(int playerNo, const OfflinePlayerInfo& racer, const std::string& playerTime);
    void showOwnLaps();
    float ownPrize() const;
    std::string ownPlaceText() const;
    /// Of a racer in the room, or of one who has left it.
    OfflinePlayerInfo infoOf(int actor) const;
    static OfflinePlayerInfo infoOf(const RoomPlayer& player);

    void onPlayerLeft(const RoomPlayer& player) override;
    bool isDone(int actor) const;
    void takeOut(int actor, const std::string& reason);
    void takeOutLeaver(int actor);
    void endIfDue();
    void reportEnd();
    /// The web service holds the money: after a buy-in, a payout or a refund the balance shown is its word.
    void askForBalance();

    void JoinRoom(const std::string& roomName);
    void UpdatingPING();
    void enterLobby() override { JoinBestRoom(); }
    void onDisconnected() override;
    void onRoomListChanged() override;
    void onJoinRoomFailed() override;
    void onPlayerEntered(const RoomPlayer& player) override;

    /// The racers still in the race who have passed their turn in this round, each once.
    std::vector<int> playersProcessedTurn;
    /// Passes that came from a racer already counted in this round: they belong to the next.
    std::vector<int> earlyPasses_;
    /// For each of the player's own moves on their way through the room: whether the race had begun when it went.
    std::deque<bool> ownMoves_;
    float inactiveTime = 0;
    /// Since the round began, in real time; counted by the master.
    float roundWait_ = 0;
    /// The stallers that this client has put out as master, each once.
    std::vector<int> stallersNamed_;
    std::map<int, OfflinePlayerInfo> disconnectedPlayers;
    struct Progress {
        int node = 0;
        /// The passes of the line. The grid lies short of it.
        int laps = -1;
    };
    std::map<int, Progress> progress_;
    /// The racers in their order on the grid.
    std::vector<int> grid_;
    /// The winner's user id at the web service.
    int winnerID = 0;
    bool actsAsMaster_ = false;
    bool hasRaceBegun_ = false;
    bool isOver_ = false;
    /// This client has reported the end, or has heard that a master did.
    bool isReported_ = false;
};

class TR_MultiplayerGameplay final : public MultiplayerGamePlay {
public:
    static Ref<TR_MultiplayerGameplay> self() { return instanceOf<TR_MultiplayerGameplay>(); }

    void StartRaceAt(int senderID, float time, bool sendRequest) override;
};

}  // namespace vx
