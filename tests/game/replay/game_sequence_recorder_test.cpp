/*
 * Checks the recorder's text form from both sides: the exact JSON of one recorded moment, what
 * survives a round trip, and how damaged input is met. Moments are keyed by time, so whatever is
 * recorded at one value of timeTrialTime shares one data list. The fixture's runtime swallows log
 * messages.
 */
#include "game/replay/game_sequence_recorder.h"

#include <gmock/gmock.h>

#include "engine/scene/runtime.h"

namespace vx {
namespace {

class RecorderTest : public testing::Test {
protected:
    Runtime game{{.log = [](LogLevel, std::string_view) {}}};
    GameSequenceRecorder recording;
};

TEST_F(RecorderTest, WritesTheStoredFormat) {
    recording = {.level = 8, .subLevel = 2, .timeTrialTime = 2.5f};
    const Quat turned(0.8660254f, 0, 0.5f, 0);
    // Three presses go in and a single move comes out. Coordinates are rounded to three decimals:
    // 0.0625 lies exactly halfway and becomes 0.062, while 0.0035 becomes 0.004.
    for (const char* press : {"S", "TV", "L1"}) {
        recording.AddGameSequence("Player", {0.0625f, 0.0035f, -1.2344f}, {1.5f, 0.59f, -3}, turned, turned, press, 3);
    }
    EXPECT_EQ(recording.Serialize(),
              R"({"level":8,"subLevel":2,"trackID":0,"gameID":0,"players":["Player"],"initPos":[],"initRot":[],)"
              R"("param":[{"time":"2.5", "data":[{"PN":"Player","PF":{"x":0.062,"y":0.004,"z":-1.234},)"
              R"("PT":{"x":1.5,"y":0.59,"z":-3},"RF":{"x":0,"y":0.5,"z":0,"w":0.866},)"
              R"("RT":{"x":0,"y":0.5,"z":0,"w":0.866},"act":"FL","g":3}]}]})");
}

TEST_F(RecorderTest, ReadsBackAwkwardNamesAndTimesThatPrintAlike) {
    const std::string name = R"(Bot "\1")";
    recording.AddPlayerInitPos(name, {1 / 3.f, 0, 2});
    recording.AddPlayerInitRot(name, euler(0, 60, 0));
    int number = 0;
    // The first two floats differ, so they open separate moments here, but both print as 100.
    // Reading the text back merges them, which leaves two moments, the first holding entries 0 and
    // 1 in order.
    for (const float time : {100.f, 100.00001f, 101.f}) {
        recording.timeTrialTime = time;
        recording.addEvent(number == 1 ? name : "", "weather", number);
        ++number;
    }
    ASSERT_EQ(recording.param.size(), 3);

    const auto read = GameSequenceRecorder::Deserialize(recording.Serialize());
    EXPECT_THAT(read.players, testing::ElementsAre(name));
    EXPECT_EQ(read.initPos, recording.initPos);
    EXPECT_EQ(read.initRot, recording.initRot);
    EXPECT_EQ(read.param.size(), 2);
    EXPECT_THAT(read.param.at(100),
                testing::ElementsAre(testing::Field(&GameParams::g, 0), testing::Field(&GameParams::PN, name)));
}

TEST_F(RecorderTest, AnUnreadableIdIsForgivenButAnUnreadableTimeIsNot) {
    // trackID is readable by itself and still comes back as 0, because it follows the subLevel
    // that cannot be read; the level before it is kept.
    const auto read = GameSequenceRecorder::Deserialize(R"({"level":8,"subLevel":"x","trackID":4})");
    EXPECT_EQ(read.level, 8);
    EXPECT_EQ(read.trackID, 0);
    EXPECT_THROW(GameSequenceRecorder::Deserialize(R"({"param":[{"time":"soon"}]})"), std::invalid_argument);
}

}  // namespace
}  // namespace vx
