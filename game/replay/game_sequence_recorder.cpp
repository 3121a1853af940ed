/*
 * Files the events of a race by time, writes them as JSON text and reads that text back. An event
 * goes under the seconds since the scene was loaded plus `timeTrialTime`, and its action is turned
 * into a code when the `GameParams` is built. Reading is checked in two steps: `Deserialize`
 * throws on a missing number or an oversized list, and `isPlayable`, which the caller has to ask,
 * judges whether the numbers are usable. Start poses are written exactly and read strictly, the
 * poses of events are rounded and read leniently.
 */
#include "game/replay/game_sequence_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

namespace keys = webFields::saveRecording;

// Compared with the action as it is given, before any translation.
constexpr std::string_view kUnrecordedPresses[] = {"S", "B", "TV", "SP", "RightMirror", "LeftMirror", "ResetMirror"};

// Several names may share a code: "L1" and "forwardLeft" both give "FL". No code is itself a name
// on the left, so translating twice changes nothing; `readEvent` relies on this, as it builds its
// events through the same constructor.
constexpr std::pair<std::string_view, std::string_view> kActionCodes[] = {
    {"forward", "F"},
    {"L1", "FL"},
    {"forwardLeft", "FL"},
    {"R1", "FR"},
    {"forwardRight", "FR"},
    {"L2", "L"},
    {"left", "L"},
    {"R2", "R"},
    {"right", "R"},
    {"forwardUp", "FU"},
    {"forwardDown", "FD"},
    {"forwardLeftUp", "FLU"},
    {"forwardLeftDown", "FLD"},
    {"forwardRightUp", "FRU"},
    {"forwardRightDown", "FRD"},
};

// Holds for the names, the start positions and the start rotations separately; exactly 32 of each
// still pass.
constexpr int kMostRacers = 32;
constexpr int kMostSlots = 10'000;
/// No track reaches this far from the origin.
constexpr float kWorldReach = 500;

// Both are written so that a NaN fails them.
bool isSound(Vec3 position) { return glm::length(position) < kWorldReach; }
// A loose bound that leaves room for rounding. It does not promise unit length, so users of the
// rotation normalize it.
bool isSound(Quat rotation) { return glm::length(rotation) < 2; }

// These are the three poses that `GameSequenceManager::apply` uses; `RF` is not among them.
bool isSound(const GameParams& event) { return isSound(event.PF) && isSound(event.PT) && isSound(event.RT); }

using WriteNumber = JsonValue (*)(float);
using ReadNumber = float (*)(const Json&);

// Has the same shape as `toThousandths`, so that `written` can take either.
JsonValue exact(float value) { return value; }

// 1.23456 becomes 1.235. JSON has no NaN or infinity, so a value that is not finite, or overflows
// when multiplied by 1000, is written as 0.
JsonValue toThousandths(float value) {
    const float rounded = std::nearbyint(value * 1000) / 1000;
    return JsonValue::raw(std::isfinite(rounded) ? toText(rounded) : "0");
}

JsonObject written(Vec3 vector, WriteNumber write) {
    return JsonObject().add(keys::kX, write(vector.x)).add(keys::kY, write(vector.y)).add(keys::kZ, write(vector.z));
}

// Writes x, y and z as for a vector and then adds w, the layout that `readRotation` expects.
JsonObject written(Quat rotation, WriteNumber write) {
    return written(Vec3(rotation.x, rotation.y, rotation.z), write).add(keys::kW, write(rotation.w));
}

// The name is a value inside each entry and not a key, so `Deserialize` can walk the poses as a
// plain list.
template <class Value>
JsonArray writtenPoses(const OrderedMap<std::string, Value>& poses) {
    JsonArray array;
    for (const auto& [name, pose] : poses) {
        array.add(JsonObject().add(keys::kRacerName, name).add(keys::kStart, written(pose, exact)));
    }
    return array;
}

JsonArray writtenSlots(const OrderedMap<float, std::vector<GameParams>>& slots) {
    // Times that differ only beyond the digits that are written become one slot.
    OrderedMap<std::string, JsonArray> byTime;
    for (const auto& [time, events] : slots) {
        // When two times give the same text, the events of the later slot are appended to those
        // already there.
        JsonArray& data = byTime[toText(time)];
        for (const GameParams& event : events) data.add(JsonValue::raw(event.Serialize()));
    }
    JsonArray array;
    for (const auto& [time, data] : byTime) {
        // The time goes in as a quoted string, which `strictly` parses back; the events are JSON
        // already and go in unquoted.
        array.add(
            JsonValue::raw(fmt::format(R"({{"{}":"{}", "{}":{}}})", keys::kTime, time, keys::kEvents, data.text())));
    }
    return array;
}

// Turns a failed parse into the exception that `Deserialize` promises, so a bad number cannot slip
// through as some default.
template <class Number>
Number required(const std::optional<Number>& number) {
    if (!number) throw std::invalid_argument("the recording lacks a number");
    return *number;
}

// For times and start poses, where one unreadable number refuses the whole recording.
float strictly(const Json& node) { return required(parseFloat(node.text())); }

// For the poses of events, where an unreadable number does not refuse the recording by itself.
// What comes out is still judged by `isPlayable`.
float leniently(const Json& node) { return node.asFloat(); }

Vec3 readVector(const Json& node, ReadNumber read) {
    return {read(node[keys::kX]), read(node[keys::kY]), read(node[keys::kZ])};
}

// The constructor takes w first, though the text has it last.
Quat readRotation(const Json& node, ReadNumber read) { return Quat(read(node[keys::kW]), readVector(node, read)); }

// The values must follow the order of the constructor's parameters: several neighbours share a
// type, so a swap would still compile. The gear is the one number here that must be readable.
GameParams readEvent(const Json& event) {
    return {event[keys::kEventRacer].text(),
            readVector(event[keys::kFromPosition], leniently),
            readVector(event[keys::kToPosition], leniently),
            readRotation(event[keys::kFromRotation], leniently),
            readRotation(event[keys::kToRotation], leniently),
            event[keys::kAction].text(),
            required(parseInt(event[keys::kGear].text()))};
}

// Stops at the first id that cannot be read and leaves it and those after it at 0. An unreadable
// sub-level thus also leaves the track id at 0, for which the replay takes its template track.
// Nothing is thrown.
void readIds(const Json& root, GameSequenceRecorder& recording) {
    const std::pair<const char*, int*> ids[] = {{keys::kLevel, &recording.level},
                                                {keys::kSubLevel, &recording.subLevel},
                                                {keys::kTrackId, &recording.trackID},
                                                {keys::kGameId, &recording.gameID}};
    for (const auto& [key, id] : ids) {
        const std::optional<int> value = parseInt(root[key].text());
        if (!value) return logWarning(std::string("The recording has no readable ") + key);
        *id = *value;
    }
}

}  // namespace

GameParams::GameParams(std::string pName, Vec3 fromPos, Vec3 toPos, Quat fromRot, Quat toRot, std::string_view action,
                       int currentGear)
    : PN(std::move(pName)),
      PF(fromPos),
      PT(toPos),
      RF(fromRot),
      RT(toRot),
      act(translateAction(action)),
      g(currentGear) {}

std::string GameParams::translateAction(std::string_view act) {
    for (const auto& [given, code] : kActionCodes) {
        if (given == act) return std::string(code);
    }
    return std::string(act);
}

std::string GameParams::Serialize() const {
    return JsonObject()
        .add(keys::kEventRacer, PN)
        .add(keys::kFromPosition, written(PF, toThousandths))
        .add(keys::kToPosition, written(PT, toThousandths))
        .add(keys::kFromRotation, written(RF, toThousandths))
        .add(keys::kToRotation, written(RT, toThousandths))
        .add(keys::kAction, act)
        .add(keys::kGear, g)
        .text();
}

// Events with the same time share a slot and are replayed in the same frame. A racer joins
// `players` with its first recorded event; an empty name marks an event of the race and adds
// nobody.
void GameSequenceRecorder::AddGameSequence(const std::string& pName, Vec3 fromPos, Vec3 toPos, Quat fromRot, Quat toRot,
                                           std::string_view action, int gear) {
    if (std::ranges::count(kUnrecordedPresses, action) > 0) return;
    param[timeSinceSceneLoad() + timeTrialTime].emplace_back(pName, fromPos, toPos, fromRot, toRot, action, gear);
    if (!pName.empty()) AddPlayer(pName);
}

// The zero positions and the unturned rotations are fillers that pass `isPlayable`.
void GameSequenceRecorder::addEvent(const std::string& pName, std::string_view action, int number) {
    AddGameSequence(pName, kZero, kZero, kNoRotation, kNoRotation, action, number);
}

// Keeps each name once, in the order of first appearance.
void GameSequenceRecorder::AddPlayer(const std::string& gamePlayer) {
    if (std::ranges::count(players, gamePlayer) == 0) players.push_back(gamePlayer);
}

// The new value is built from the present ids before it is assigned, and every field not named
// takes its default, `timeTrialTime` included. This needs the class to stay an aggregate: a
// constructor or a private field would break it.
void GameSequenceRecorder::startAfresh() {
    *this = {.level = level, .subLevel = subLevel, .trackID = trackID, .gameID = gameID};
}

// Empty lists pass. Neither the order of the times nor a racer without a start pose is looked at.
bool GameSequenceRecorder::isPlayable() const {
    const auto startsSoundly = [](const auto& start) { return isSound(start.second); };
    const auto playsSoundly = [](const auto& slot) {
        return std::isfinite(slot.first) &&
               std::ranges::all_of(slot.second, [](const GameParams& event) { return isSound(event); });
    };
    return std::ranges::all_of(initPos, startsSoundly) && std::ranges::all_of(initRot, startsSoundly) &&
           std::ranges::all_of(param, playsSoundly);
}

std::string GameSequenceRecorder::Serialize() const {
    JsonArray names;
    for (const std::string& name : players) names.add(name);
    return JsonObject()
        .add(keys::kLevel, level)
        .add(keys::kSubLevel, subLevel)
        .add(keys::kTrackId, trackID)
        .add(keys::kGameId, gameID)
        .add(keys::kPlayers, names)
        .add(keys::kStartPositions, writtenPoses(initPos))
        .add(keys::kStartRotations, writtenPoses(initRot))
        .add(keys::kMoments, writtenSlots(param))
        .text();
}

GameSequenceRecorder GameSequenceRecorder::Deserialize(std::string_view json) {
    const Json root = Json::parse(json);
    const Json players = root[keys::kPlayers], positions = root[keys::kStartPositions],
               rotations = root[keys::kStartRotations], moments = root[keys::kMoments];
    // Tested before anything is copied, so an oversized recording is refused early.
    if (std::max({players.size(), positions.size(), rotations.size()}) > kMostRacers || moments.size() > kMostSlots) {
        throw std::invalid_argument("the recording is too large");
    }
    GameSequenceRecorder recording;
    for (const Json& name : players) recording.players.push_back(name.text());
    for (const Json& start : positions) {
        recording.AddPlayerInitPos(start[keys::kRacerName].text(), readVector(start[keys::kStart], strictly));
    }
    for (const Json& start : rotations) {
        recording.AddPlayerInitRot(start[keys::kRacerName].text(), readRotation(start[keys::kStart], strictly));
    }
    for (const Json& slot : moments) {
        // Slots with equal times become one, their events in the order of the text.
        std::vector<GameParams>& events = recording.param[strictly(slot[keys::kTime])];
        for (const Json& event : slot[keys::kEvents]) events.push_back(readEvent(event));
    }
    // Read last and without throwing: a recording with unreadable ids is still returned.
    readIds(root, recording);
    return recording;
}

}  // namespace vx
