/*
 * Plays recordings in the replay scene and checks what a viewer sees: cars, camera, lap box, speed
 * control and error texts. The fixture's recording is filled by record, turned to text by play and
 * handed out by open as the reply to the history request, after which the scene loads. A test must
 * therefore finish recording before it calls play. Broken replies go straight to open.
 */
#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"
#include "game/replay/game_sequence_manager.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

class Replay : public testing::Test {
protected:
    Replay() {
        // A repeated Blue must not make another car: the first test expects two robo objects.
        recording.players = {"Player", "Blue", "Blue"};
        recording.AddPlayerInitPos("Player", {1, 0, 2});
        recording.AddPlayerInitPos("Blue", {11, 0, 6});
    }

    void record(float time, const std::string& name, const char* action, int number = 1, Vec3 from = kZero,
                Vec3 to = kZero) {
        recording.param[time].emplace_back(name, from, to, kNoRotation, euler(0, 60, 0), action, number);
    }

    static std::string replyWith(const std::string& data) {
        return JsonObject().add("status", "success").add("game_data", data).text();
    }

    void open(int status, const std::string& reply) {
        game.line().answerWith(std::string(endpoints::kGetHistory), status, reply);
        game.loadScene(scenes::kReplay);
        game.step(2);
    }

    void play() { open(200, replyWith(recording.Serialize())); }

    static Object& car(const std::string& name) { return *instanceOf<GameSequenceManager>()->playersInGame.at(name); }
    static bool isNear(Vec3 a, Vec3 b) { return distance(a, b) < 0.05f; }

    // The address of server goes into game, so server must be declared first: it is then built
    // before game and outlives it.
    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Ada", 0, 8)}};
    GameSequenceRecorder recording;
};

TEST_F(Replay, FollowsThePlayerThroughTheTrialAndTheFieldThroughTheRace) {
    // Second 0 opens the time trial with 40 on its clock, and second 4 starts the race. Nobody has
    // no car, and the entries at second 5 carry zero positions; neither may stop the replay or
    // drag a car to the origin.
    record(0, "", "StartTimeTrial", 40);
    record(4, "", "StartRace");
    record(4, "", "weather", kRainWeather);
    record(5, "Player", "lap_complete", 2);
    record(5, "Nobody", "F");
    record(5, "Blue", "Stall");
    record(8, "Blue", "Crash", 1, {12, 0, 6}, {9, 0, 6});
    play();
    EXPECT_EQ(findAllWithTag("robo").size(), 2u);
    EXPECT_GT(findAllWithTag("wp").size(), 100u) << "without an id, the scene's own track is laid";

    game.wait(5.5f);
    EXPECT_TRUE(game.sees("36."));
    EXPECT_FALSE(car("Blue").isActive());
    // During the trial the camera hangs 3.7 above the Player's start.
    EXPECT_TRUE(isNear(Camera::main()->object().position(), {1, 3.7f, 2}));

    game.wait(4);
    EXPECT_TRUE(game.sees("Lap\n2"));
    EXPECT_FALSE(game.shows("Time trial"));
    EXPECT_TRUE(game.find("Weather").child(0).isActive());
    // In the race the camera stands over the midpoint of both cars: (1, 0, 2) and (11, 0, 6) give
    // x 6 and z 4.
    EXPECT_TRUE(isNear(Camera::main()->object().position(), {6, 10.2f, 4}));

    game.waitForText("Move history completed!");
    // The closing text appears as the last move starts, not when it ends: Blue is still near x 12
    // and needs the following second to reach 9.
    EXPECT_GT(car("Blue").position().x, 11.5f);
    game.wait(1);
    EXPECT_TRUE(isNear(car("Blue").position(), {9, 0, 6}));
    EXPECT_NEAR(car("Blue").yaw(), 60, 0.5f);
}

TEST_F(Replay, TheSpeedControlShortensTheWaitAndIsKeptForTheNextVisit) {
    record(10, "", "StartRace");
    play();
    EXPECT_FALSE(game.shows("Speed bar"));
    game.press("Speed");
    game.slide("Speed bar", 0.5f);

    play();
    EXPECT_TRUE(game.sees("2.0x"));
    const double began = realTime();
    game.waitForText("Move history completed!");
    // Ten recorded seconds at double speed take five, and about one more goes by around them.
    EXPECT_NEAR(realTime() - began, 6, 0.2);
}

TEST_F(Replay, MomentsPlayInTheirStoredOrderOneAFrame) {
    // Second 1 is recorded first and so stays ahead of second 0. A time that runs backwards adds
    // no wait: lap 8 follows one frame after lap 7.
    record(1, "", "StartRace");
    record(1, "Player", "lap_complete", 7);
    record(0, "Player", "lap_complete", 8);
    play();
    game.waitForText("Lap\n7");
    game.step();
    EXPECT_TRUE(game.sees("Lap\n8"));
}

// The line that ends a heat of five laps counts a sixth; the box stops at the fifth, as the race's board does.
TEST_F(Replay, TheLapBoxStopsAtTheLastLapWhenTheHeatEnds) {
    app().maxLaps = 6;
    record(0, "", "StartRace");
    record(1, "Player", "lap_complete", 5);
    record(2, "Player", "lap_complete", 6);
    play();
    game.waitForText("Lap\n5");
    game.waitForText("Move history completed!");
    EXPECT_TRUE(game.sees("Lap\n5"));
    EXPECT_FALSE(game.sees("Lap\n6"));
}

TEST_F(Replay, WhatCannotBePlayedSaysSoAndLeavesAWayBack) {
    record(0, "Player", "F");
    const std::string sound = recording.Serialize();
    // Edits are made on the bare recording, before replyWith wraps it as a string inside the
    // reply, where its quotes would be escaped and the patterns would not match.
    const auto changed = [&](const char* from, const std::string& to) {
        return replyWith(replaceAll(sound, from, to));
    };
    std::string crowd = R"("players":[)";
    for (int i = 0; i < 1000; ++i) crowd += "\"" + toText(i) + "\",";

    // 3e38 still fits in a float, so that case has to be refused for its size. The two cases with
    // track 77 differ in the track reply: the last one is answered with a track that lists no
    // pieces.
    const struct {
        const char* name;
        int status;
        std::string reply;
        std::string track = {};
    } cases[] = {
        {"a failed request", 500, ""},
        {"an empty reply", 200, ""},
        {"an empty recording", 200, replyWith("")},
        {"a cut-off recording", 200, replyWith(sound.substr(0, sound.size() / 2))},
        {"a time that is no number", 200, changed(R"("time":"0")", R"("time":"soon")")},
        {"a move out of the world", 200, changed(R"("PT":{"x":0)", R"("PT":{"x":3e38)")},
        {"a crowd", 200, changed(R"("players":[)", crowd)},
        {"an unknown track", 200, changed(R"("trackID":0)", R"("trackID":77)")},
        {"a track without pieces", 200, changed(R"("trackID":0)", R"("trackID":77)"), R"({"detail":{"track_id":77}})"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        if (!each.track.empty()) game.line().answerWith(std::string(endpoints::kGetTrack), 200, each.track);
        open(each.status, each.reply);
        game.waitForText("Error Loading History!", 1);
        EXPECT_TRUE(game.canPress("Back to the grand prix"));
    }
}

TEST_F(Replay, CanBeLeftWhenTheHeatHasNoRecordingOrItsTrackNeverArrives) {
    app().ShowDSLVL = 3;
    game.loadScene(scenes::kReplay);
    game.waitForText("No recording");

    recording.trackID = 5;
    // The track is held back so that the loading text is still up when Back is pressed.
    game.line().delay(std::string(endpoints::kGetTrack), 1000);
    play();
    ASSERT_TRUE(game.sees("Loading the track"));
    game.press("Back");
    EXPECT_EQ(LoadingScreenManager::sceneToLoad(), scenes::kTrackBuilding);
}

}  // namespace
}  // namespace vx
