/*
 * Feeds arbitrary bytes to the game's readers of tracks, recordings, profiles and rich text. Each
 * reader may refuse its input, but what it accepts has to keep the promises stated here, mostly
 * that it can be saved and read again. Small builder functions supply well-formed samples, and
 * gameSubjects() pairs each reader with its samples under a name.
 */
#include <algorithm>
#include <cmath>

#include "content/world/track_plans.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text_layout.h"
#include "game/app/game_data.h"
#include "game/replay/game_sequence_recorder.h"
#include "game/track/lattice.h"
#include "game/track/track_info.h"
#include "game/track/track_pieces.h"
#include "tests/fuzz/subjects.h"

namespace vx {
namespace {

RuntimeOptions silent() {
    return {.log = [](LogLevel, std::string_view) {}};
}

void readTrack(std::string_view input) {
    const Runtime game(silent());
    const TrackInfo track = TrackInfoReceiver::fromJson(Json::parse(input)).info();
    promise(std::ssize(track.track_tokens) <= TrackInfo::kMostTokens, "a track has a bounded size");
    // Most input ends here. An open track is acceptable, and only a closed one has to survive the
    // round trip.
    if (!track.isClosedLoop()) return;
    promise(TrackInfo::fromJson(Json::parse(track.toJson())).isClosedLoop(), "a closed track survives saving");
}

std::string closedTrack() {
    std::vector<Hex> pieces = readyMadePlan(0);
    // Moves the first piece to the end, so that {p0, p1, p2} becomes {p1, p2, p0}. The pit token
    // is still added ahead of all of them.
    std::ranges::rotate(pieces, pieces.begin() + 1);
    TrackInfo track;
    track.AddToken(kPitToken, kPitPosition, kNoRotation);
    for (const Hex cell : pieces) track.AddToken(kLaneToken, piecePosition(cell), kNoRotation);
    return track.toJson();
}

void readRecording(std::string_view input) {
    const Runtime game(silent());
    GameSequenceRecorder recording;
    try {
        recording = GameSequenceRecorder::Deserialize(input);
    } catch (const std::invalid_argument&) {
        return;
    }
    // Runs outside the try block on purpose of the check: a recording that was accepted as
    // playable must be readable again, so a refusal here is not swallowed.
    if (recording.isPlayable()) GameSequenceRecorder::Deserialize(recording.Serialize());
}

std::string shortRecording() {
    const Runtime game(silent());
    GameSequenceRecorder recording{.level = 8, .subLevel = 2};
    recording.AddPlayerInitPos(kRecordedPlayer, {1, 0, 2});
    recording.AddPlayerInitRot(kRecordedPlayer, euler(0, 60, 0));
    // The move starts at the position given to AddPlayerInitPos, which keeps the sample
    // consistent.
    recording.AddGameSequence(kRecordedPlayer, {1, 0, 2}, {2, 0, 2}, kNoRotation, kNoRotation, "F", 1);
    recording.addEvent("", "weather", 2);
    return recording.Serialize();
}

void readProfile(std::string_view input) {
    const Runtime game(silent());
    const std::optional<GameData> data = GameData::fromJson(input);
    // No value means the input was refused, which is fine. Once read, a profile has to be accepted
    // again in its saved form.
    if (data) promise(GameData::fromJson(data->toJson()).has_value(), "a profile that was read can be saved");
}

std::string usedProfile() {
    const Runtime game(silent());
    GameData data;
    data.profile.UserName = "Ada";
    data.profile.UserToken = "token";
    data.profile.CouponCodes = {"A1", "B2"};
    return data.toJson();
}

void readRichText(std::string_view input) {
    const Runtime game(silent());
    // The three styles take the paths without a width limit, with wrapping, and with a cut and an
    // ellipsis.
    for (const TextStyle& style : {TextStyle{}, {.maxWidth = 90}, {.maxWidth = 90, .ellipsis = true}}) {
        const Vec2 size = layOutText(input, style).size;
        // Rules out infinity and NaN, which an extreme size tag could otherwise bring into the
        // sums.
        promise(std::isfinite(size.x) && std::isfinite(size.y), "a text has a size");
    }
}

}  // namespace

std::vector<FuzzSubject> gameSubjects() {
    // The samples are built anew on each call. The rich text one mixes nested tags, a two-byte
    // letter, a tab, a line break and a colour that is never closed.
    return {
        {"track", readTrack, {closedTrack()}},
        {"recording", readRecording, {shortRecording()}},
        {"profile", readProfile, {usedProfile()}},
        {"rich-text", readRichText, {"<b>Læs</b> <i>on</i>\n\t<size=40><color=#ff8000>now</color></size> <color=red>"}},
    };
}

}  // namespace vx
