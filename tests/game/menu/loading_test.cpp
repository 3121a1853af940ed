/*
 * Follows scene changes through the loading screen, and messages through the pop-up. The loading
 * tests watch the bar step by step and make sure that room events are held back until the next
 * scene stands; the pop-up test counts its seconds in scaled time.
 */
#include <gmock/gmock.h>

#include "content/screens/pop_up.h"
#include "engine/net/room_client.h"
#include "game/app/scenes.h"
#include "game/menu/information_pop_up.h"
#include "game/menu/loading_screen_manager.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

TEST(Loading, ASceneChangePassesThroughTheBar) {
    Driver game({.scene = [] {}});
    LoadingScreenManager::LoadScene(scenes::kMainMenu);
    game.waitForScene(scenes::kLoading);
    EXPECT_THAT(game.layoutFaults(), testing::IsEmpty());

    std::vector<float> fills;
    std::string lastText;
    // The loop ends when the loading screen is gone with its scene; the bound of 100 steps keeps a
    // stuck one from running on.
    while (const auto loading = instanceOf<LoadingScreenManager>()) {
        ASSERT_LT(fills.size(), 100u);
        fills.push_back(loading->ProgressImg->fill.amount);
        lastText = loading->ProgressText->text;
        game.step();
    }
    EXPECT_EQ(game.sceneIndex(), scenes::kMainMenu);
    EXPECT_EQ(lastText, "100%");
    // Without the full bars only the climb is left: at least 36 steps, the last between 0.3 and
    // 0.51, before the bar jumps to the end.
    std::erase(fills, 1.f);
    EXPECT_GE(fills.size(), 36u);
    EXPECT_NEAR(fills.back(), 0.405f, 0.105f);
}

TEST(Loading, RoomEventsWaitForTheSceneThatIsComing) {
    TestServer server;
    const TestAccount ada = server.newAccount("Ada");
    Driver game({.server = &server, .scene = [] {}});
    rooms().connect("v1", ada.token);
    LoadingScreenManager::LoadScene(Driver::kCustomScene);
    game.waitForScene(scenes::kLoading);
    game.step(30);
    // Thirty steps do not complete the connection, since the loading screen is still up.
    EXPECT_EQ(rooms().state(), RoomClientState::Connecting);
    game.waitForScene(Driver::kCustomScene);
    game.step();
    EXPECT_TRUE(rooms().isConnectedAndReady());
}

TEST(PopUp, StacksMessagesAndHidesFiveScaledSecondsAfterTheLast) {
    Driver game({.scene = [] { buildInformationPopUp(); }});
    const auto sayAndWait = [&](const std::string& message, float seconds) {
        Information_PopUp::Instance()->ShowMessage(message, true);
        game.wait(seconds);
    };
    sayAndWait("Lap 1", 2);
    // By the next check 6.8 seconds have passed since "Lap 1" but only 4.8 since "Low fuel", so
    // both still stand; 0.6 more makes 5.4 and hides them.
    sayAndWait("Low fuel", 4.8f);
    EXPECT_EQ(game.textOf("PopUp"), "Lap 1\nLow fuel");
    game.wait(0.6f);
    EXPECT_FALSE(game.shows("PopUp"));

    // At this scale the six seconds count as 0.006, far from the five.
    setTimeScale(0.001f);
    sayAndWait("Paused", 6);
    EXPECT_EQ(game.textOf("PopUp"), "Paused");
}

}  // namespace
}  // namespace vx
