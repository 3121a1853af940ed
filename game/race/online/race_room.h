// The room of an online race, as the racer's own car, display and set-up see it. The race's coordinator derives from
// it. Racers are named by their actor numbers, and a time of `kLargestFloat` stands for no time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/scene.h"

namespace vx {

class Text;

inline constexpr int kMostRacersInRoom = 6;

/// What the coordinator writes on the screen. The scene fills every field.
struct RaceRoomFittings {
    /// The round trip in milliseconds, as a bare number.
    Ref<Text> Ping_Txt;
    Ref<Text> txtMyPosition, txtPositionSuffix, txtLeadingPlayer;
    /// The leader's laps. They start hidden; show or hide each text's own object.
    Ref<Text> lap1Time, lap2Time, lap3Time;

    /// The statistics, and their two pages: all racers, and the player's own figures.
    Ref<Object> EndStatsPanel, Player_BG_Panel, Stats_BG_Panel;
    Ref<Text> PlayerPositionText, RewardText;
    /// Hidden rows of four texts: name, place, time, moves.
    std::array<Ref<Object>, kMostRacersInRoom> PlayersInfo;
    Ref<Text> My_State_Position_Text;
    /// Holds `myStateLapRows`, hidden rows of three texts: lap, time, moves, from the time trial down.
    Ref<Object> myStateLapInfo;
    std::vector<Ref<Object>> myStateLapRows;
    Ref<Text> myStateNumCrashes, myStateNumStratparts, myStateRaceIncome, myStateTotalBalance;
};

class RaceRoom : public Component, public RaceRoomFittings {
public:
    static Ref<RaceRoom> self() { return instanceOf<RaceRoom>(); }

    /// The racer list has arrived. Until then the car does nothing.
    bool isReady = false;
    /// A racer's index is the number of its pit.
    std::vector<int> playerIDs;
    int myIndex = 0;
    /// Seconds, in the order in which they arrived.
    OrderedMap<int, float> timeTrialTimes;
    /// The racers who are out, with the reason.
    OrderedMap<int, std::string> outOfRace;
    int MyPositionInRace = 0;

    /// The player may still move in this round.
    bool IsMyTurn = false;
    /// The seconds left of the turn, and of a whole one.
    float timer = 0;
    float maxTime = 3;

    // The car's calls

    virtual void SendMyMove(Vec3 fromPos, float fromAngle, Vec3 toPos, float toAngle, const std::string& sp) = 0;
    /// Passes the turn. Does nothing in the time trial.
    virtual void UpdateTurn() = 0;
    virtual void CalculatePosition() = 0;
    virtual void SendTimetrialTime(float time) = 0;
    virtual void SendSectorRecord(float sectorRecord, int sectorNumber) = 0;
    virtual void UseWeatherStratPart(int gear, int weather) = 0;
    /// `time` is on the clock of this scene.
    virtual void LapComplete(float time, int lapNum) = 0;
    virtual void SendRaceComplete() = 0;
    virtual void OutOfRace(const std::string& reason) = 0;
    /// The two columns of the results: the places, and the names with their times.
    virtual std::array<std::string, 2> ResultTexts() = 0;

    // The display's calls

    /// The finishers, fastest first.
    virtual std::vector<int> RaceWinners() const = 0;
    /// Also of a racer who has left.
    virtual std::string GetPlayerName(int id) const = 0;

    // The scene's buttons

    virtual void SendStartRaceSignal() = 0;
    virtual void PlayerStatsPanel_Btn(bool show) = 0;
    virtual void MyStats_Btn(bool show) = 0;
    virtual void LeaveMultiplayer() = 0;

    /// Publishes a property of the local player.
    void SetPlayerParam(std::string_view key, int val);
    void SetPlayerParam(std::string_view key, const std::string& val);

    /// The racers who have a time and are still in the room, fastest first: the table, and the grid.
    std::vector<int> timeTrialOrder() const;
    /// Every racer who is still in the room has a time.
    bool hasAllTrialTimes() const;
};

}  // namespace vx
