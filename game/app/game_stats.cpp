/*
 * Gathers the figures of a race lap by lap and writes them as one JSON text for the upload.
 * Figures are held as text in `lapInfo`, under the lap's number and then a key. Counters go
 * through `add`, which reads the old text, adds to it and writes it back; times go straight
 * through `AddInfo`, which overwrites. Kinds of moves, crashes and used parts also raise a shared
 * total in the same lap. The getters read those totals back, and `ToJson` turns numeric text into
 * JSON numbers again.
 */
#include "game/app/game_stats.h"

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"

namespace vx {
namespace {

using namespace webFields::statistics;

// The text "12" goes out as the bare number 12, and anything that is no JSON number as a quoted
// string.
JsonValue numberOrText(const std::string& text) { return isJsonNumber(text) ? JsonValue::raw(text) : JsonValue(text); }

// JSON has no infinity or NaN, so going through the text check sends such a value as a string and
// keeps the document valid.
JsonValue number(float value) { return numberOrText(toText(value)); }

}  // namespace

// Raises the total alone. The four kinds of move below raise it themselves, so calling this for
// the same move would count it twice.
void GameStats::AddMovePerLap(int lapNum) { add(lapNum, kMoves); }
void GameStats::AddDrivingStraight(int lapNum) { addWithTotal(lapNum, kDrivingStraight, kMoves); }
void GameStats::AddTurns(int lapNum) { addWithTotal(lapNum, kTurns, kMoves); }
void GameStats::AddLaneShifts(int lapNum) { addWithTotal(lapNum, kLaneShifts, kMoves); }
void GameStats::AddRearPosition(int lapNum) { addWithTotal(lapNum, kRearPosition, kMoves); }

// These events belong to no shared total: each raises its own counter and leaves moves, crashes
// and used parts as they are.
void GameStats::AddSpeedUp(int lapNum) { add(lapNum, kSpeedUps); }
void GameStats::AddBrakeDown(int lapNum) { add(lapNum, kBrakeDowns); }
void GameStats::AddMirrorsTouched(int lapNum) { add(lapNum, kMirrorsTouched); }
void GameStats::AddTopViews(int lapNum) { add(lapNum, kTopViews); }
void GameStats::AddRunDry(int lapNum) { add(lapNum, kRunningDry); }
void GameStats::AddPitstops(int lapNum) { add(lapNum, kPitStops); }
void GameStats::AddRefueling(int lapNum) { add(lapNum, kRefuelling); }
void GameStats::AddChangingTires(int lapNum) { add(lapNum, kTyreChanges); }
void GameStats::AddRepairingMotor(int lapNum) { add(lapNum, kMotorRepairs); }

// Each part used counts under its own key and once in `kStratPartsUsed`, which
// `GetTotalStratpartsUsed` sums.
void GameStats::AddExtraFuel(int lapNum) { addWithTotal(lapNum, kSpareTank, kStratPartsUsed); }
void GameStats::AddWeatherPart(int lapNum) { addWithTotal(lapNum, kWeatherPart, kStratPartsUsed); }
void GameStats::AddRemoveCurb(int lapNum) { addWithTotal(lapNum, kRemoveCurb, kStratPartsUsed); }
void GameStats::AddDoubleTurn(int lapNum) { addWithTotal(lapNum, kDoubleTurn, kStratPartsUsed); }
void GameStats::AddGearTurn(int lapNum) { addWithTotal(lapNum, kGearTurn, kStratPartsUsed); }
void GameStats::AddTurboSpeed(int lapNum) { addWithTotal(lapNum, kTurboSpeed, kStratPartsUsed); }
void GameStats::AddTurboBrake(int lapNum) { addWithTotal(lapNum, kTurboBrake, kStratPartsUsed); }
void GameStats::AddExtraTurn(int lapNum) { addWithTotal(lapNum, kExtraTurn, kStratPartsUsed); }
void GameStats::AddRepairMotor(int lapNum) { addWithTotal(lapNum, kRepairMotor, kStratPartsUsed); }

// The kind of crash is kept apart for the upload, while `GetTotalCrashes` reads the shared
// `kCrashes`.
void GameStats::AddCrashedIntoRobot(int lapNum) { addWithTotal(lapNum, kCrashesIntoBots, kCrashes); }
void GameStats::AddCrashedIntoCurb(int lapNum) { addWithTotal(lapNum, kCrashesIntoCurbs, kCrashes); }
void GameStats::AddPitLaneCrashes(int lapNum) { addWithTotal(lapNum, kPitLaneCrashes, kCrashes); }

void GameStats::AddHighestGearInRace(int lapNum, int Gear_No) { add(lapNum, kHighestGear, Gear_No); }
void GameStats::AddHighestAverageSpeedInRace(int lapNum, int Speed) { add(lapNum, kHighestAverageSpeed, Speed); }
void GameStats::AddPolePositionGained(int lapNum, int position) { add(lapNum, kPolePositions, position); }

// Times are stored, not added up: a second one for the same lap and sector replaces the first.
void GameStats::AddSector1Record(int lapNum, float record) { AddInfo(lapNum, kSector1Record, toText(record)); }
void GameStats::AddSector2Record(int lapNum, float record) { AddInfo(lapNum, kSector2Record, toText(record)); }
void GameStats::AddSector3Record(int lapNum, float record) { AddInfo(lapNum, kSector3Record, toText(record)); }
void GameStats::AddLaneRecord(int lapNum, float record) { AddInfo(lapNum, kLaneRecord, toText(record)); }
// Creates the lap and the key at first use, so no lap has to be announced before its figures
// arrive.
void GameStats::AddInfo(int lapNum, const std::string& key, std::string val) { lapInfo[lapNum][key] = std::move(val); }

// Appends an entry for each call, so equal credits stay separate in the upload instead of being
// summed.
void GameStats::AddSuccessMoveCredit(int credit) { rewards.emplace_back(kCleanMove, credit); }

// A lap or key without a figure reads as empty text, which does not parse and so gives 0.
int GameStats::GetMovesPerLap(int lapNum) const { return parseInt(valueOf(lapNum, kMoves)).value_or(0); }
int GameStats::TotalMoves() const { return total(kMoves); }
float GameStats::GetLaneTime(int lapNum) const { return parseFloat(valueOf(lapNum, kLaneRecord)).value_or(0); }
int GameStats::GetTotalCrashes() const { return total(kCrashes); }
int GameStats::GetTotalStratpartsUsed() const { return total(kStratPartsUsed); }

std::string GameStats::ToJson(const std::string& token, const std::string& uploadId) const {
    JsonObject laps;
    for (const auto& [lapNum, lap] : lapInfo) {
        JsonObject values;
        // The counters are text in `lapInfo`; without this step they would reach the service in
        // quotes.
        for (const auto& [key, value] : lap) values.add(key, numberOrText(value));
        // JSON names are strings, so lap 3 becomes the member "3".
        laps.add(toText(lapNum), values);
    }
    JsonArray earned;
    for (const auto& [key, value] : rewards)
        earned.add(JsonObject().add(kRewardKey, key).add(kRewardValue, number(value)));

    return JsonObject()
        .add(kLevel, level)
        .add(kSubLevel, SubLevel)
        .add(kTrackId, trackID)
        .add(kPlace, lap_position)
        .add(kLevelReward, number(level_reward))
        .add(kLapRecord, number(Race_Lap_Time))
        .add(kFuelLeft, number(Fuel_Units_Left))
        .add(kCompletionReward, number(level_reward))
        .add(webFields::kToken, token)
        .add(kLaps, laps)
        .add(kRewards, earned)
        .add(kUploadId, uploadId)
        .text();
}

void GameStats::add(int lapNum, const char* key, int amount) {
    // The first call for a key finds empty text, counts it as 0 and stores "1"; a stored "4"
    // becomes "5".
    AddInfo(lapNum, key, toText(parseInt(valueOf(lapNum, key)).value_or(0) + amount));
}

// Raising both in the same lap keeps the total in step with its kinds: two turns and a lane shift
// make three moves.
void GameStats::addWithTotal(int lapNum, const char* key, const char* totalKey) {
    add(lapNum, key);
    add(lapNum, totalKey);
}

std::string GameStats::valueOf(int lapNum, const char* key) const {
    // Looks the lap up with `find` rather than `[]`, so that asking for an undriven lap adds no
    // empty one to the upload.
    const Lap* lap = lapInfo.find(lapNum);
    return lap ? lap->valueOr(key, "") : "";
}

int GameStats::total(const char* key) const {
    int sum = 0;
    // Laps without the key add 0: two crashes in lap 1, none in lap 2 and one in lap 3 give 3. A
    // lap 0 is summed like the others.
    for (const auto& [lapNum, lap] : lapInfo) sum += parseInt(lap.valueOr(key, "")).value_or(0);
    return sum;
}

}  // namespace vx
