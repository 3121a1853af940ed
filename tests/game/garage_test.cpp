#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/garage/car_rotating.h"
#include "game/race/strat_piece.h"
#include "tests/support/driver.h"
#include "tests/support/test_server.h"

namespace vx {
namespace {

using testing::ElementsAre;
using Entry = Loadout::Entry;

void swipe(Driver& game, const std::string& arrow, int cards) {
    while (cards-- > 0) game.press(arrow);
    game.wait(1);
}

TEST(Garage, CardsFillTheLoadoutToItsLimitsAndAFreedPlaceIsReused) {
    Driver game;
    game.loadScene(scenes::kLevel6Garage);
    game.step();
    EXPECT_FALSE(game.shows("Previous card"));
    for (int press = 0; press < 3; ++press) game.press("Double Turn/Card");
    swipe(game, "Next card", 1);
    for (int press = 0; press < 2; ++press) game.press("Extra Fuel/Card");
    swipe(game, "Next card", 7);
    EXPECT_FALSE(game.shows("Next card"));
    game.press("Weather/Card");
    game.press("Remove Extra Fuel");
    game.press("Remove Double Turn");
    swipe(game, "Previous card", 1);
    game.press("Turbo Speed/Card");

    EXPECT_THAT(schoolLoadout().entries(),
                ElementsAre(Entry{StratPiece::DOUBLE_TURN, 1}, Entry{StratPiece::TURBO_SPEED, 1},
                            Entry{StratPiece::WEATHER, 1}));
    EXPECT_TRUE(onlineLoadout().empty());
    // The tank of levels 6 to 8 starts full, so a spare tank must say that it fills no more than that; it names no
    // full tank, which level 1's tank of 56 would belie.
    EXPECT_THAT(game.textOf("Extra Fuel/Card"), testing::HasSubstr("at most 55"));
    EXPECT_THAT(game.textOf("Extra Fuel/Card"), testing::Not(testing::HasSubstr("full tank")));
    game.press("Race");
    game.waitForScene(scenes::kLevel6);
}

// Level 6's garage hints at the parts while the player is at that level, until a card is pressed.
TEST(Garage, TheHintShowsAtLevel6UntilACardIsPressed) {
    Driver game;
    constexpr char kHint[] = "Press a card to take that part into the race";
    for (const Mode mode : {Mode::TrackBuilding, Mode::StratParts}) {
        app().DS_LVL = mode;
        game.loadScene(scenes::kLevel6Garage);
        game.step(2);
        EXPECT_EQ(game.sees(kHint), mode == Mode::StratParts) << number(mode);
    }
    game.press("Double Turn/Card");
    EXPECT_FALSE(game.sees(kHint));
}

// Opened other than from the menu, the online garage leads back to the rooms that the player came from.
TEST(Garage, ItsBackButtonLeadsToThePrivateRoomsOrTheHeats) {
    for (const auto& [mode, rooms] :
         {std::pair(Mode::Spectating, scenes::kPrivateRooms), std::pair(Mode::HeatNC, scenes::kHeatBuilding)}) {
        Driver game;
        app().DS_LVL = mode;
        game.loadScene(scenes::kGarage);
        game.step(2);
        game.press("Back");
        game.waitForScene(rooms);
    }
}

TEST(Garage, ADragRestsOnTheNearestCardAndTurnsTheCar) {
    Driver game;
    game.loadScene(scenes::kLevel6Garage);
    const Vec2 middle = game.pixelOf(game.find("Double Turn/Card"));
    game.drag(middle, middle - Vec2(400, 0));
    game.wait(1);
    EXPECT_NEAR(game.pixelOf(game.find("Extra Fuel/Card")).x, middle.x, 1);

    const Object& car = instanceOf<CarRotating>()->object();
    const float yaw = car.yaw();
    const Vec2 grip = instanceOf<CarRotating>()->cam->worldToScreen(car.position());
    game.drag(grip, grip + Vec2(20, 0));
    EXPECT_NEAR(deltaAngle(yaw, car.yaw()), -30, 0.1f);
}

class StratPartShopTest : public testing::Test {
protected:
    StratPartShopTest() {
        game.loadScene(scenes::kGarage);
        game.step(3);
    }
    void offer() {
        game.press("DOUBLE_TURN/Card");
        game.step(3);
    }
    int owned() { return server.post("/ReturnStrat_Parts", {{"token", account.token}})["DOUBLE_TURN"].asInt(); }

    TestServer server;
    TestAccount account = server.newAccount("Ada", 7000);
    Driver game{{.server = &server, .account = account}};
};

TEST_F(StratPartShopTest, ADoubleTapBuysOnceAndAnOwnedPartReturnsToTheRowForFree) {
    game.line().delay("/purchase_stratPart", 30);
    offer();
    const Vec2 buy = game.pixelOf(game.find("Buy"));
    game.click(buy);
    game.click(buy);
    EXPECT_FALSE(game.sees("Successfully Purchased"));
    game.waitForText("Remaining Balence is : 2,000VC");
    // The part's name as the garage writes it.
    EXPECT_TRUE(game.sees("Successfully Purchased Strat part : Double Turn\n"));
    game.press("OK");

    game.press("Remove Double Turn");
    offer();
    EXPECT_TRUE(game.shows("Remove Double Turn"));
    offer();
    game.press("Buy");
    EXPECT_TRUE(game.logged("You donot have sufficient balance"));
    EXPECT_EQ(game.line().sent("/purchase_stratPart").size(), 1u);
    EXPECT_EQ(owned(), 1);
}

TEST_F(StratPartShopTest, AFailedPurchaseIsNotConfirmedAndTheRowFollowsTheService) {
    game.line().loseReplies("/purchase_stratPart", 1);
    offer();
    game.press("Buy");
    game.waitForText("Cannot connect");
    game.step(3);
    EXPECT_FALSE(game.sees("Successfully Purchased"));
    game.press("Cancel");
    EXPECT_TRUE(game.shows("Remove Double Turn"));
}

/// A visit to the garage by a player who has the given credits and has bought the given parts.
class GarageVisit : public testing::Test {
protected:
    Driver& visit(int credits, const std::vector<std::string>& bought = {}) {
        const TestAccount account = server.newAccount("Ada", credits);
        for (const std::string& part : bought) {
            server.post("/purchase_stratPart", {{"token", account.token}, {"strat_part", part}});
        }
        game.emplace(DriverOptions{.server = &server, .account = account});
        game->loadScene(scenes::kGarage);
        game->step(3);
        return *game;
    }

    TestServer server;
    std::optional<Driver> game;
};

using StratPartShop = GarageVisit;
using OnlineLoadout = GarageVisit;

// With too little VC the purchase is refused in words on the panel, whose figures are written as elsewhere.
TEST_F(StratPartShop, APurchaseBeyondTheBalanceSaysWhyAndTheFiguresHaveSeparators) {
    Driver& game = visit(4999);
    game.press("DOUBLE_TURN/Card");
    game.step(3);
    EXPECT_TRUE(game.sees("5,000"));
    EXPECT_TRUE(game.sees("4,999"));
    game.press("Buy");
    game.step(3);
    EXPECT_TRUE(game.sees("You do not have enough VC for this part"));
    EXPECT_TRUE(game.line().sent("/purchase_stratPart").empty());
}

// An online race starts with every part that the player owns, so the loadout shows them before any race of the run.
TEST_F(OnlineLoadout, ShowsWhatThePlayerOwnsAndHoldsNoMore) {
    Driver& game = visit(12000, {"DOUBLE_TURN"});
    game.press("Online loadout");
    EXPECT_THAT(onlineLoadout().entries(), ElementsAre(Entry{StratPiece::DOUBLE_TURN, 1}));
    EXPECT_TRUE(game.shows("Remove Double Turn"));
    EXPECT_FALSE(game.sees("An online race starts with"));
    game.press("Double Turn/Card");
    EXPECT_THAT(onlineLoadout().entries(), ElementsAre(Entry{StratPiece::DOUBLE_TURN, 1}));
    EXPECT_TRUE(game.sees("Every Double Turn you own is in the loadout. Buy more in the Shop tab."));
    game.press("Remove Double Turn");
    EXPECT_FALSE(game.sees("Buy more in the Shop tab"));
    game.press("Double Turn/Card");
    EXPECT_THAT(onlineLoadout().entries(), ElementsAre(Entry{StratPiece::DOUBLE_TURN, 1}));

    // A part bought in the shop joins them.
    game.press("Shop");
    game.press("DOUBLE_TURN/Card");
    game.step(3);
    game.press("Buy");
    game.waitForText("Successfully Purchased");
    game.press("OK");
    EXPECT_THAT(onlineLoadout().entries(), ElementsAre(Entry{StratPiece::DOUBLE_TURN, 2}));
}

TEST_F(OnlineLoadout, APartNotOwnedSaysWhereToBuyIt) {
    Driver& game = visit(7000);
    game.press("Online loadout");
    game.press("Double Turn/Card");
    EXPECT_TRUE(onlineLoadout().empty());
    EXPECT_TRUE(game.sees("You own no Double Turn yet. Buy one in the Shop tab."));
}

}  // namespace
}  // namespace vx
