// The way into the online modes, the fan club and the ranked lists.
#include <gmock/gmock.h>

#include "engine/services/device.h"
#include "game/app/scenes.h"
#include "game/app/team_sponsors.h"
#include "game/menu/main_menu_controller.h"
#include "game/online/online_session.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

MainMenu_Controller& menu() { return *MainMenu_Controller::ins(); }

class CommunityTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the menu is already up and gets a second to
    // settle before a test presses anything.
    CommunityTest() { game.wait(1); }

    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Astrid")}};
};

TEST_F(CommunityTest, AHeatAColourAndATeamAreHandedToTheRooms) {
    auto& teams = app().teamSponsors->teams;
    // A team without a car map is left out of the choice. The container thus holds one child fewer
    // than there are teams, and its first child is teams.at(1).
    teams.at(0).carMap = {};
    game.press("Online Heats");
    game.press("eSport Center");
    EXPECT_FALSE(game.shows("Black without a team")) << "only the qualifier can be raced without one";
    game.press("Orange");
    EXPECT_EQ(menu().teamChoiceContainer->childCount(), std::ssize(teams) - 1);
    game.press(menu().teamChoiceContainer->child(0));

    EXPECT_EQ(app().DS_LVL, Mode::HeatEC);
    EXPECT_EQ(app().Heat_Name, "EC");
    // The choice travels as properties of the local player: the colour as a number, the team by
    // its id and not by its place in the list.
    EXPECT_EQ(rooms().localPlayer().properties.getInt(playerKeys::kColor), 3);
    EXPECT_EQ(rooms().localPlayer().properties.getInt(playerKeys::kTeam), teams.at(1).id);
    game.waitForScene(scenes::kLoading);
}

TEST_F(CommunityTest, WatchingAMatchDoesNotOutlastTheReturnToTheMenu) {
    game.press("Watch a Match");
    EXPECT_TRUE(isSpectatorMode());
    game.waitForScene(scenes::kPrivateRooms);
    // The mark on the player may come later than the scene, so it is awaited.
    game.waitUntil([] { return rooms().localPlayer().isSpectator(); }, "the spectator's mark");
    game.loadScene(scenes::kMainMenu);
    game.wait(1);
    // The menu's flag and the player's mark in the rooms are two records of the same thing, and
    // clearing one of them would not clear the other.
    EXPECT_FALSE(isSpectatorMode());
    EXPECT_FALSE(rooms().localPlayer().isSpectator());
}

TEST_F(CommunityTest, TheFanClubListsEachTeamOnceAndOpensOnlyTheShownOnesPage) {
    // The list is opened, left and opened again: filling it a second time on top of the first
    // would double the count.
    for (const char* control : {"Fan club", "Back", "Fan club"}) game.press(control);
    const auto& teams = app().teamSponsors->teams;
    EXPECT_EQ(menu().teamsContainer->childCount(), std::ssize(teams));
    game.press(menu().teamsContainer->child(1));
    game.press("Visiting team");
    // Neither opening the list nor choosing a team may open a page, so the link of the pressed
    // button has to stand alone.
    EXPECT_THAT(device().openedLinks(), ElementsAre(teams.at(1).url));
}

TEST_F(CommunityTest, EachLevelIsRankedByItsOwnFigure) {
    // Each field holds a value that names it, so the text on screen tells which figure a level
    // reads. The same entry serves both lists.
    const std::string entry = R"([{"name": "Bo", "personal_lap_record": "lap", "fuel_units_left": "fuel", "points": 9,
        "moves_per_lab": "moves", "lane_records_set": "lanes", "on_complete_level_reward": 175000, "average": 3}])";
    game.line().answerWith("/hall", 200, R"({"status": "success", "session": )" + entry + R"(, "all": )" + entry + "}");
    game.press("Driving School");
    game.pressWhenReady("Missions");
    // Mission 7 ranks the session by reward but all times by lap, and mission 8 shows the points
    // followed by the average.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Mission 3", "1 Bo lap", "1 Bo lap"},     {"Mission 4", "1 Bo fuel", "1 Bo fuel"},
        {"Mission 5", "1 Bo moves", "1 Bo moves"}, {"Mission 6", "1 Bo lanes", "1 Bo lanes"},
        {"Mission 7", "1 Bo 175,000", "1 Bo lap"}, {"Mission 8", "1 Bo 9 3", "1 Bo 9 3"}};
    for (const auto& [tab, session, all] : cases) {
        game.pressWhenReady(tab);
        game.step(3);
        EXPECT_EQ(game.textOf("Session/Table/List"), session);
        EXPECT_EQ(game.textOf("All/Table/List"), all);
    }
}

}  // namespace
}  // namespace vx
