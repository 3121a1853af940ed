#include "game/app/game_stats.h"

#include "engine/core/format.h"
#include "engine/core/json.h"

namespace vx {
namespace {

// The keys that are read as well as written. All keys are spelt as the service stores them.
constexpr char KEY_MOVES_PER_LAP[] = "moves_per_lab";
constexpr char KEY_STRAT_PART_USED[] = "start_parts_used";
constexpr char KEY_CRASHES[] = "crashes";
constexpr char KEY_LANE_RECORDS[] = "lane_records_set";

JsonValue numberOrText(const std::string& text) { return isJsonNumber(text) ? JsonValue::raw(text) : JsonValue(text); }

JsonValue number(float value) { return numberOrText(toText(value)); }

}  // namespace

void GameStats::AddMovePerLap(int lapNum) { add(lapNum, KEY_MOVES_PER_LAP); }
void GameStats::AddDrivingStraight(int lapNum) { addWithTotal(lapNum, "driving_straight", KEY_MOVES_PER_LAP); }
void GameStats::AddTurns(int lapNum) { addWithTotal(lapNum, "turns", KEY_MOVES_PER_LAP); }
void GameStats::AddLaneShifts(int lapNum) { addWithTotal(lapNum, "lanes_shifts", KEY_MOVES_PER_LAP); }
void GameStats::AddRearPosition(int lapNum) { addWithTotal(lapNum, "rear_position", KEY_MOVES_PER_LAP); }

void GameStats::AddSpeedUp(int lapNum) { add(lapNum, "speed_up"); }
void GameStats::AddBrakeDown(int lapNum) { add(lapNum, "brake_downs"); }
void GameStats::AddMirrorsTouched(int lapNum) { add(lapNum, "mirrors_touched"); }
void GameStats::AddTopViews(int lapNum) { add(lapNum, "top_views"); }
void GameStats::AddRunDry(int lapNum) { add(lapNum, "running_dry"); }
void GameStats::AddPitstops(int lapNum) { add(lapNum, "pitstops"); }
void GameStats::AddRefueling(int lapNum) { add(lapNum, "no_of_refueling"); }
void GameStats::AddChangingTires(int lapNum) { add(lapNum, "no_of_changing_tires"); }
void GameStats::AddRepairingMotor(int lapNum) { add(lapNum, "no_of_reparing_motor"); }

void GameStats::AddExtraFuel(int lapNum) { addWithTotal(lapNum, "spare_tank", KEY_STRAT_PART_USED); }
void GameStats::AddWeatherPart(int lapNum) { addWithTotal(lapNum, "weather_part", KEY_STRAT_PART_USED); }
void GameStats::AddRemoveCurb(int lapNum) { addWithTotal(lapNum, "remove_curb", KEY_STRAT_PART_USED); }
void GameStats::AddDoubleTurn(int lapNum) { addWithTotal(lapNum, "double_turn", KEY_STRAT_PART_USED); }
void GameStats::AddGearTurn(int lapNum) { addWithTotal(lapNum, "gear_turn", KEY_STRAT_PART_USED); }
void GameStats::AddTurboSpeed(int lapNum) { addWithTotal(lapNum, "turbo_speed", KEY_STRAT_PART_USED); }
void GameStats::AddTurboBrake(int lapNum) { addWithTotal(lapNum, "turbo_brake", KEY_STRAT_PART_USED); }
void GameStats::AddExtraTurn(int lapNum) { addWithTotal(lapNum, "extra_turn", KEY_STRAT_PART_USED); }
void GameStats::AddRepairMotor(int lapNum) { addWithTotal(lapNum, "repair_motor", KEY_STRAT_PART_USED); }

void GameStats::AddCrashedIntoRobot(int lapNum) { addWithTotal(lapNum, "crashed_into_robot", KEY_CRASHES); }
void GameStats::AddCrashedIntoCurb(int lapNum) { addWithTotal(lapNum, "crashes_into_curb", KEY_CRASHES); }
void GameStats::AddPitLaneCrashes(int lapNum) { addWithTotal(lapNum, "no_of_pitlane_crashes", KEY_CRASHES); }

void GameStats::AddHighestGearInRace(int lapNum, int Gear_No) { add(lapNum, "highest_gear", Gear_No); }
void GameStats::AddHighestAverageSpeedInRace(int lapNum, int Speed) {
    add(lapNum, "highest_average_speed_race", Speed);
}
void GameStats::AddPolePositionGained(int lapNum, int position) { add(lapNum, "pole_positions", position); }

void GameStats::AddSector1Record(int lapNum, float record) { AddInfo(lapNum, "sector_1_records_set", toText(record)); }
void GameStats::AddSector2Record(int lapNum, float record) { AddInfo(lapNum, "sector_2_records_set", toText(record)); }
void GameStats::AddSector3Record(int lapNum, float record) { AddInfo(lapNum, "sector_3_records_set", toText(record)); }
void GameStats::AddLaneRecord(int lapNum, float record) { AddInfo(lapNum, KEY_LANE_RECORDS, toText(record)); }
void GameStats::AddInfo(int lapNum, const std::string& key, std::string val) { lapInfo[lapNum][key] = std::move(val); }

void GameStats::AddSuccessMoveCredit(int credit) { rewards.emplace_back("success_move", credit); }

int GameStats::GetMovesPerLap(int lapNum) const { return parseInt(valueOf(lapNum, KEY_MOVES_PER_LAP)).value_or(0); }
int GameStats::TotalMoves() const { return total(KEY_MOVES_PER_LAP); }
float GameStats::GetLaneTime(int lapNum) const { return parseFloat(valueOf(lapNum, KEY_LANE_RECORDS)).value_or(0); }
int GameStats::GetTotalCrashes() const { return total(KEY_CRASHES); }
int GameStats::GetTotalStratpartsUsed() const { return total(KEY_STRAT_PART_USED); }

std::string GameStats::ToJson(const std::string& token, const std::string& uploadId) const {
    JsonObject laps;
    for (const auto& [lapNum, lap] : lapInfo) {
        JsonObject values;
        for (const auto& [key, value] : lap) values.add(key, numberOrText(value));
        laps.add(toText(lapNum), values);
    }
    JsonArray earned;
    for (const auto& [key, value] : rewards) earned.add(JsonObject().add("Key", key).add("Value", number(value)));

    return JsonObject()
        .add("level", level)
        .add("SubLevel", SubLevel)
        .add("trackID", trackID)
        .add("lap_position", lap_position)
        .add("level_reward", number(level_reward))
        .add("personal_lap_record", number(Race_Lap_Time))
        .add("fuel_units_left", number(Fuel_Units_Left))
        .add("on_complete_level_reward", number(level_reward))
        .add("token", token)
        .add("lapInfo", laps)
        .add("rewards", earned)
        .add("upload_id", uploadId)
        .text();
}

void GameStats::add(int lapNum, const char* key, int amount) {
    AddInfo(lapNum, key, toText(parseInt(valueOf(lapNum, key)).value_or(0) + amount));
}

void GameStats::addWithTotal(int lapNum, const char* key, const char* totalKey) {
    add(lapNum, key);
    add(lapNum, totalKey);
}

std::string GameStats::valueOf(int lapNum, const char* key) const {
    const Lap* lap = lapInfo.find(lapNum);
    return lap ? lap->valueOr(key, "") : "";
}

int GameStats::total(const char* key) const {
    int sum = 0;
    for (const auto& [lapNum, lap] : lapInfo) sum += parseInt(lap.valueOr(key, "")).value_or(0);
    return sum;
}

}  // namespace vx
