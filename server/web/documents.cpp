/*
 * Turns uploaded JSON text into plain structs, checking each value on the way. Every reader first
 * parses the text into an object, then takes its fields through small helpers that either refuse
 * the document, naming the key, or fall back to 0 or an empty text. Identity and whole-number
 * fields are strict, while measured figures are lenient, so one odd figure does not lose a whole
 * race report.
 */
#include "server/web/documents.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/web_fields.h"
#include "server/web/replies.h"

namespace vx::backend {
namespace {

using Document = nlohmann::json;
namespace upload = webFields::statistics;

constexpr int kMostLevel = levels::kHighest;
constexpr int kMostSubLevel = 99;
constexpr int kMostPlace = 99;
constexpr double kMostCount = 10'000;
constexpr size_t kMostIdBytes = 128;
/// The list, a piece, its position.
constexpr int kTrackDepth = 3;

Document parseObject(std::string_view text) {
    // With exceptions off, broken JSON yields a discarded value, which is no object either, so the
    // one check below covers both cases.
    Document document = Document::parse(text, nullptr, false);
    require(document.is_object(), Status::BadRequest, "The document is not a JSON object.");
    return document;
}

[[noreturn]] void refuseKey(std::string_view key) {
    throw Refusal(Status::BadRequest, fmt::format("The document has no valid '{}'.", key));
}

/// 0 when the value is absent or no number: the game writes a time that it could not compute as a text.
double number(const Document& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_number() ? value->get<double>() : 0;
}

int integer(const Document& object, const char* key, int least, int most = std::numeric_limits<int>::max()) {
    const double value = number(object, key);
    // An absent key counts as 0: it is refused where `least` is 1, as for a race's level, and
    // accepted where `least` is 0 or -1. A present value must be written as an integer, so 3.0 and
    // "3" are refused. The range is tested before the cast, which keeps the cast within an int.
    if (value < least || value > most || (object.contains(key) && !object[key].is_number_integer())) refuseKey(key);
    return static_cast<int>(value);
}

std::string identifier(const Document& object, const char* key) {
    const auto value = object.find(key);
    if (value == object.end()) return "";
    if (value->is_structured()) refuseKey(key);
    // A number is accepted as an id and kept as its JSON text, so 42 and "42" read the same.
    const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
    if (text.size() > kMostIdBytes) refuseKey(key);
    return text;
}

double figure(const Document& object, const char* key) {
    const double value = number(object, key);
    // Anything outside the limits becomes 0, which keepLowest takes as no value. The upper limit
    // also makes the callers' casts to int fit.
    return value > 0 && value < kMostCount ? value : 0;
}

template <class T>
void keepLowest(T& lowest, T candidate) {
    // A `lowest` of 0 means nothing is recorded yet: 0, 31, 29 and 30 in turn leave 29.
    if (candidate > 0 && (lowest == 0 || candidate < lowest)) lowest = candidate;
}

void readLaps(const Document& laps, RaceReport& report) {
    if (!laps.is_object()) refuseKey(upload::kLaps);
    report.hasFirstLap = laps.contains("0") || laps.contains("1");
    for (const Document& lap : laps) {
        if (!lap.is_object()) refuseKey(upload::kLaps);
        for (const auto& entry : lap.items()) {
            // Each key is summed over the laps, so 3 in one lap and 4 in another give 7. Fractions
            // are dropped per lap, before adding, and a value that is no number adds 0 but still
            // creates its counter.
            report.counters[entry.key()] += static_cast<int>(figure(lap, entry.key().c_str()));
        }
        keepLowest(report.figures.laneTime, figure(lap, upload::kLaneRecord));
        // The game adds the highest gear when a lap is complete; the moves of an unfinished lap are no record.
        if (lap.contains(upload::kHighestGear)) {
            keepLowest(report.figures.lapMoves, static_cast<int>(figure(lap, upload::kMoves)));
        }
    }
}

int countBonuses(const Document& rewards) {
    const auto isBonus = [](const Document& reward) {
        return number(reward, upload::kRewardValue) == prizes::kSuccessMoveCredit;
    };
    // One entry with another value refuses the whole document, so the count alone tells what the
    // rewards are worth. An empty list is valid and counts 0.
    if (!rewards.is_array() || !std::all_of(rewards.begin(), rewards.end(), isBonus)) refuseKey(upload::kRewards);
    return static_cast<int>(rewards.size());
}

/// Writing a value back recurses, so its depth must be known first.
bool isWithinDepth(const Document& value, int depth) {
    if (!value.is_structured()) return true;
    // Each level down uses up one of `depth`, and a list or object met at 0 fails even when empty.
    // The check therefore never goes deeper than the limit itself. Starting from 3, a number
    // inside a position passes, but a list in its place does not.
    return depth > 0 && std::all_of(value.begin(), value.end(),
                                    [&](const Document& part) { return isWithinDepth(part, depth - 1); });
}

}  // namespace

RaceReport readRaceReport(std::string_view text) {
    const Document document = parseObject(text);
    // The fields are read in the order written, so a document with several bad ones is refused for
    // the first.
    RaceReport report{
        .token = identifier(document, webFields::kToken),
        .uploadId = identifier(document, upload::kUploadId),
        .level = integer(document, upload::kLevel, 1, kMostLevel),
        .subLevel = integer(document, upload::kSubLevel, 0),
        .trackId = integer(document, upload::kTrackId, -1),
        .figures = {.lapTime = figure(document, upload::kLapRecord), .fuelLeft = figure(document, upload::kFuelLeft)},
        .place = integer(document, upload::kPlace, 0, kMostPlace),
        .claimedReward = number(document, upload::kLevelReward)};
    // Laps and rewards may be left out, but when present they must have the right form; a null is
    // refused.
    if (document.contains(upload::kLaps)) readLaps(document[upload::kLaps], report);
    if (document.contains(upload::kRewards)) report.cleanMoveBonuses = countBonuses(document[upload::kRewards]);
    return report;
}

TrackDocument readTrack(std::string_view text) {
    const Document document = parseObject(text);
    const auto tokens = document.find(webFields::saveTrack::kTrackTokens);
    // The depth test has to come before dump() below, which recurses through the value.
    if (tokens == document.end() || !tokens->is_array() || !isWithinDepth(*tokens, kTrackDepth)) {
        refuseKey(webFields::saveTrack::kTrackTokens);
    }
    return {integer(document, webFields::saveTrack::kLevel, 0, kMostLevel), tokens->dump()};
}

RecordingLabel readRecordingLabel(std::string_view text) {
    const Document document = parseObject(text);
    // Both numbers may be absent and then read as 0.
    return {integer(document, webFields::saveRecording::kLevel, 0, kMostLevel),
            integer(document, webFields::saveRecording::kSubLevel, 0, kMostSubLevel)};
}

}  // namespace vx::backend
