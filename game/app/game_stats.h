// What the player did since the last upload, lap by lap, with the result of the race. `lapNum` is always the lap that
// the car is driving.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"

namespace vx {

class GameStats {
public:
    using Lap = OrderedMap<std::string, std::string>;

    // Set by the upload.
    int level = 1;
    int SubLevel = 0;
    int trackID = 0;

    /// The finishing place; 0 while the race goes on.
    int lap_position = 0;
    float level_reward = 0;
    float Race_Lap_Time = 0;
    float Fuel_Units_Left = 0;
    OrderedMap<int, Lap> lapInfo;
    std::vector<std::pair<std::string, float>> rewards;

    // Each of these also counts as a move.
    void AddMovePerLap(int lapNum);
    void AddDrivingStraight(int lapNum);
    void AddTurns(int lapNum);
    void AddLaneShifts(int lapNum);
    void AddRearPosition(int lapNum);

    void AddSpeedUp(int lapNum);
    void AddBrakeDown(int lapNum);
    void AddMirrorsTouched(int lapNum);
    void AddTopViews(int lapNum);
    void AddRunDry(int lapNum);
    void AddPitstops(int lapNum);
    void AddRefueling(int lapNum);
    void AddChangingTires(int lapNum);
    void AddRepairingMotor(int lapNum);

    // Each of these also counts as a strat part used.
    void AddExtraFuel(int lapNum);
    void AddWeatherPart(int lapNum);
    void AddRemoveCurb(int lapNum);
    void AddDoubleTurn(int lapNum);
    void AddGearTurn(int lapNum);
    void AddTurboSpeed(int lapNum);
    void AddTurboBrake(int lapNum);
    void AddExtraTurn(int lapNum);
    void AddRepairMotor(int lapNum);

    // Each of these also counts as a crash.
    void AddCrashedIntoRobot(int lapNum);
    void AddCrashedIntoCurb(int lapNum);
    void AddPitLaneCrashes(int lapNum);

    // These add their value, so call them once a lap.
    void AddHighestGearInRace(int lapNum, int Gear_No);
    void AddHighestAverageSpeedInRace(int lapNum, int Speed);
    void AddPolePositionGained(int lapNum, int position);

    // These replace their value.
    void AddSector1Record(int lapNum, float record);
    void AddSector2Record(int lapNum, float record);
    void AddSector3Record(int lapNum, float record);
    void AddLaneRecord(int lapNum, float record);
    void AddInfo(int lapNum, const std::string& key, std::string val);

    void AddSuccessMoveCredit(int credit);

    // What is absent reads as 0.
    int GetMovesPerLap(int lapNum) const;
    int TotalMoves() const;
    float GetLaneTime(int lapNum) const;
    int GetTotalCrashes() const;
    int GetTotalStratpartsUsed() const;

    /// The text for the service, which applies each `uploadId` once.
    std::string ToJson(const std::string& token, const std::string& uploadId) const;

private:
    void add(int lapNum, const char* key, int amount = 1);
    void addWithTotal(int lapNum, const char* key, const char* totalKey);
    std::string valueOf(int lapNum, const char* key) const;
    int total(const char* key) const;
};

}  // namespace vx
