/*
 * Enters level 6, turns it into a numbered heat and calls the level's reward update by hand, so
 * the podium can be checked for a chosen place without driving. One test reads the prizes, results
 * and lap times off the panel, the other whether a place opens the next heat.
 */
#include "content/screens/race/results.h"
#include "game/app/services_handler.h"
#include "tests/game/race/level6_fixture.h"

namespace vx {
namespace {

class Podium : public Level6 {
protected:
    void finishHeat(int heat, int place) {
        enter();
        app().DS_SUB_LVL = heat;
        app().UserName = "Ada";
        kit::canvas("Podium", {heatPodium(level().podium, [] {}, [] {})});
        level().L8_Update_Rewards(place);
    }
};

TEST_F(Podium, ShowsThePrizesTheResultsAndTheLapsThatWereSent) {
    finishHeat(2, 2);
    for (const char* text : {"Bot\n18,000 VC", "Ada\n12,000 VC", "Bot\n6,000 VC", "12,000 VC\nEarned in this Race"}) {
        EXPECT_TRUE(game.sees(text)) << text;
    }
    EXPECT_TRUE(game.textOf("AllStats").starts_with("Results " + bot().shownName() + " 1 Ada 2 #2"));
    // Every colour is written with a capital, as "Blue" and "White" are.
    bot().takeName("green");
    // The update runs again because the results text does not follow a changed bot name by itself.
    level().L8_Update_Rewards(2);
    EXPECT_TRUE(game.textOf("AllStats").starts_with("Results Green 1 Ada 2 #2"));

    GameStats& sent = app().Service_Handler->prevStats;
    sent.AddTurns(1);
    sent.AddLaneRecord(1, 21.5f);
    game.press("Statistics");
    EXPECT_TRUE(game.sees("21.50"));
    // Until the service has answered with the balance that holds the prize, no balance is shown.
    EXPECT_FALSE(game.sees("Total Balance"));
    EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});
}

TEST_F(Podium, OnlyAPassingPlaceLeadsToTheNextHeat) {
    // Heat 1 lets place 4 through and stops place 5, heat 4 stops even place 2, and after heat 5 a
    // win leads no further.
    const struct {
        int heat, place;
        bool goesOn;
    } cases[] = {{1, 4, true}, {1, 5, false}, {4, 1, true}, {4, 2, false}, {5, 1, false}};
    for (const auto& each : cases) {
        finishHeat(each.heat, each.place);
        EXPECT_EQ(game.canPress("Next heat"), each.goesOn) << "heat " << each.heat << ", place " << each.place;
    }
}

}  // namespace
}  // namespace vx
