/*
 * Checks the grand prix's screen between the heats, where the places reached so far decide whether
 * there is a next heat. enterAfter first sets the server's reply about the heats raced and then
 * enters the builder scene, in that order because the scene asks for it on the way in. The tests
 * read the buttons and the cards, then go on to fetching a track, to replays and to a server out
 * of reach.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/l8_gp_controller.h"
#include "game/menu/loading_screen_manager.h"
#include "game/track/track_building_controller.h"
#include "tests/support/track_building.h"

namespace vx {
namespace {

class HeatScreen : public testing::Test {
protected:
    /// Each heat has paid 1000.
    void enterAfter(const std::vector<int>& positions) {
        JsonArray raced;
        int heat = 0;
        for (const int position : positions) {
            raced.add(JsonObject()
                          .add("sub_level", ++heat)
                          .add("position_in_race", position)
                          .add("on_complete_level_reward", 1000));
        }
        // The positions stand in the order of the heats: {4, 3} is a fourth place in heat 1 and a
        // third in heat 2, and heat 3 is up next.
        game.line().answerWith("sublevel", 200, JsonObject().add("mySublevel", heat + 1).add("pervious", raced).text());
        enterBuilder(game, Mode::GrandPrix);
        game.step(3);
    }

    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Ada", 500, 8)}};
};

TEST_F(HeatScreen, ThePlacesSoFarDecideWhetherThereIsANextHeat) {
    // The button names the heat that it starts, the first one too.
    enterAfter({});
    EXPECT_EQ(game.textOf("Next heat"), "Start heat 1");
    // The place needed rises from heat to heat: fourth is enough in heat 1, third in heat 2,
    // second in heat 3, and heats 4 and 5 must be won. So {1, 4} ends at heat 2 in spite of the
    // win before. Heat 3's card shows dashes while it can still be raced, zeros when the driver is
    // out before it, and otherwise its result.
    const struct {
        std::vector<int> positions;
        bool nextHeat, completed;
        const char* heat3;
    } cases[] = {
        {{4, 3}, true, false, "Position - Prize -"},
        {{1, 4}, false, false, "Position 0 Prize 0"},
        {{4, 3, 2, 2}, false, false, "Position 2 Prize 1,000"},
        {{4, 3, 2, 1, 1}, false, true, "Position 2 Prize 1,000"},
        {{1, 1, 1, 1, 2}, false, false, "Position 1 Prize 1,000"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::PrintToString(each.positions));
        // The scene is entered afresh with each reply, so nothing may remain from the case before.
        enterAfter(each.positions);
        EXPECT_EQ(app().DS_SUB_LVL, std::ssize(each.positions) + 1);
        EXPECT_EQ(game.canPress("Next heat"), each.nextHeat);
        if (each.nextHeat) EXPECT_EQ(game.textOf("Next heat"), fmt::format("Start heat {}", app().DS_SUB_LVL));
        EXPECT_TRUE(game.canPress("Restart"));
        EXPECT_EQ(game.sees("GrandPrix Completed!"), each.completed);
        EXPECT_EQ(game.textOf("Heat 3 card/Stack/Result"), each.heat3);
        // The prize of a heat counts even when its place ends the run: {1, 4} still gives 2,000.
        EXPECT_EQ(instanceOf<L8_GPController>()->txtTotalWinnings->text, fmt::format("{},000", each.positions.size()));
    }
}

TEST_F(HeatScreen, WithoutTheHeatStateOnlyARestartLeadsOn) {
    game.line().reachable = false;
    enterBuilder(game, Mode::GrandPrix);
    game.step(3);
    // The places are unknown, so no heat may be offered; starting over needs none of them.
    EXPECT_FALSE(game.canPress("Next heat"));
    game.press("Restart");
    EXPECT_TRUE(waitForBuildingTurn(game));
}

TEST_F(HeatScreen, AMissingOrBrokenTrackOffersARestart) {
    enterAfter({1});
    game.press("Next heat");
    game.pressWhenReady("Close");
    // The first reply is sound JSON without a single token, the second breaks off inside a token.
    // Neither may leave a piece of track behind.
    for (const char* reply : {R"({"track_id":3,"track_tokens":[]})", R"({"track_id":3,"track_tokens":[{"na)"}) {
        game.line().answerWith("return_track", 200, reply);
        game.press("Next heat");
        game.pressWhenReady("Close");
        EXPECT_EQ(findObject("Track")->childCount(), 0);
    }
    game.press("Next heat");
    game.waitForText("No track stored");
    game.press("Restart");
    // Heat 2 was up next, and the restart goes back to heat 1.
    EXPECT_EQ(app().DS_SUB_LVL, 1);
    EXPECT_TRUE(waitForBuildingTurn(game));
}

TEST_F(HeatScreen, TheTrackIsAskedForOnceAtATimeAndAgainAfterAFailure) {
    enterAfter({1});
    game.expectError("");
    // The reply is slow and then lost, so one request covers both cases: a second press while it
    // is under way, and another after it has failed.
    game.line().delay("return_track", 30);
    game.line().loseReplies("return_track", 1);
    game.press("Next heat");
    // The first request is still under way, so this press must not send one.
    game.press("Next heat");
    EXPECT_EQ(game.line().sent("return_track").size(), 1u);
    game.wait(1);
    // The failure has to free the button again, which makes this the second request.
    game.press("Next heat");
    EXPECT_EQ(game.line().sent("return_track").size(), 2u);
}

TEST_F(HeatScreen, OnlyARacedHeatWithARecordingIsReplayed) {
    enterAfter({1, 1});
    game.press("Replays");
    // Two heats have been raced, so the third has nothing to replay.
    EXPECT_FALSE(game.canPress("Heat 3"));
    game.line().reachable = false;
    game.press("Heat 1");
    game.waitForText("no recording");
    game.line().reachable = true;
    game.line().answerWith("get_history", 200, R"({"status":"success"})");
    game.press("Heat 2");
    game.waitUntil([] { return LoadingScreenManager::sceneToLoad() == scenes::kReplay; });
    // The replay learns from this number which heat was chosen, here the second.
    EXPECT_EQ(app().ShowDSLVL, 2);
}

}  // namespace
}  // namespace vx
