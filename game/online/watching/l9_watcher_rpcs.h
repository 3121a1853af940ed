// The spectator's client. It drives nothing: it hears the messages that the racers send each other, keeps a remote car
// for each of them, and writes the boards and the results. Its one duty comes when it is left as the room's master: it
// then reports the game as cancelled.
//
// `SpectatorBets` and the scene's `SectorBoard` are on the same object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/race/strat_piece.h"

namespace vx {

class Button;
class L9_PlayerPos_UI;
class SpectatorBets;
class Text;

class L9_SpectatorRPCs final : public Component, public RoomListener {
public:
    static Ref<L9_SpectatorRPCs> self() { return instanceOf<L9_SpectatorRPCs>(); }

    // Set by the scene.

    Prefab opponentModel, oppInfoBox, InfoHex;
    /// The parent of the cars' info boxes.
    Ref<Object> infoLayer;
    std::map<StratPiece, TextureRef> stratParts;
    /// The message panel, its text and its button.
    Ref<Object> msgPanel;
    Ref<Text> msgTxt;
    /// Whether the message tells of a win: its sign is then the chequered flag.
    bool messageCheers = false;
    Ref<Button> msgButton;
    /// The dialog, with the button that shows and hides it.
    Ref<Object> raceResultPanel;
    Ref<Object> raceResultDialog;
    Ref<Text> raceResultText;
    Ref<L9_PlayerPos_UI> pp_ui_scr;

    /// The track is built.
    bool isRead = false;
    /// The racers' actor numbers. A racer's index is the number of its pit.
    std::vector<int> playerIDs;
    /// By actor number, in the order in which they were made. A car is never taken away.
    OrderedMap<int, Ref<MultiplayerOpponent>> gamePlayers;
    /// The reasons, by actor number.
    OrderedMap<int, std::string> outOfRace;

    /// For the set-up. Seats the racers, or asks the master who they are.
    void onTrackBuilt();
    static int DriversInRace() { return static_cast<int>(racers().size()); }
    void BtnToggleTimeTrialPanel();
    void BtnToggleRacePanel();
    /// The game has ended, or was cancelled.
    bool isOver() const { return isOver_; }

private:
    // The cars: l9_watcher_rpcs.cpp
    void onCreate() override;
    void UpdatePlayerIDs(const std::vector<int>& ids);
    void seatRacers();
    /// None when the racer has a car already.
    Ref<MultiplayerOpponent> CreatePlayer(const RoomPlayer& racer, Vec3 fromPos, float fromAngle);
    void PositionUpdate(int sender, Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle, const std::string& sp);
    void TimetrialTime(int sender, float time);
    void StartRace();
    void StartRaceAtTime(int sender, float time);
    void SectorRecordUpdate(int sender, float time, int sector);
    void placeOnGrid(const RoomPlayer& racer);
    void parkInPit(int actor);
    Ref<Object> pitOf(int actor) const;
    Ref<MultiplayerOpponent> carOf(int actor) const { return gamePlayers.valueOr(actor, {}); }
    TextureRef StratPartImage(const std::string& name) const;
    Color UI_ColorAt(int number) const;
    SpectatorBets& bets() const;

    // The standings and the end: l9_watcher_results.cpp
    void onPlayerPropertiesChanged(const RoomPlayer& player, const RoomProperties& changes) override;
    void Update_PP_UI();
    /// Everyone who races or has raced, by ascending actor number.
    std::vector<RoomPlayer> field() const;
    void catchUp();
    void RaceComplete(int sender);
    void OutOfRace(int sender, const std::string& reason);
    void TakeOutIdle(int actor);
    void onPlayerLeft(const RoomPlayer& player) override;
    void onDisconnected() override;
    void takeOut(int actor, const std::string& reason);
    Routine UpdateRaceResults();
    std::string resultLines() const;
    void cancelIfNobodyRaces();
    void CancelGameRequest();
    void GameEnded(int sender);
    void GameCancelled(int sender);
    /// Words on the pop-up, as the racers have them: plain text, whoever's name is in it.
    static void announce(const std::string& news);
    void showMessage(const std::string& text, bool cheers = false);
    /// Its button leads to the main menu.
    void showLastMessage(const std::string& text);

    static constexpr float cAlpha = 0.6f;

    /// The last record of each racer who has left.
    std::map<int, RoomPlayer> disconnectedPlayers;
    bool hasSeenStart_ = false;
    bool hasCaughtUp_ = false;
    bool isOver_ = false;
    bool hasAFinisher_ = false;
};

}  // namespace vx
