/*
 * Checks the weather arithmetic first, and then what a player sees and may press during a race of
 * level 6, up to the panels that end it. The race tests share the Level6 fixture: enter() leaves
 * the countdown running, while start() also waits until the car may move. They press keys and
 * named buttons and read the screen back. To reach a late state quickly, they set the lap, fuel,
 * weather or position directly on the car, bot and level, which they reach through singletons.
 */
#include <gmock/gmock.h>

#include "content/kit/theme.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/resources.h"
#include "engine/render/text_3d.h"
#include "engine/ui/ui.h"
#include "game/race/control/l6_billboards.h"
#include "tests/game/race/level6_fixture.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"

namespace vx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(Weather, APushWearsOneRivalDownAndOnlyTheRestStrengthensItsTarget) {
    // The values stand in the order sun, cloud, rain. In the first row a push of 3 towards sun
    // uses 2 to wear the cloud down to 0, and the remaining 1 goes to sun; the rain of 4 is
    // untouched. In the fourth row the push of 1 is used up on the sun, so cloud gains nothing.
    // The number is not simply that of the largest value: {1, 0, 4} counts as sun. An unknown
    // target, 7, changes nothing.
    const struct {
        Weather before;
        int towards, gear;
        Weather after;
        int number;
    } cases[] = {
        {{0, 2, 4}, kSunWeather, 3, {1, 0, 4}, kSunWeather},
        {{0, 0, 4}, kRainWeather, 5, {0, 0, 5}, kRainWeather},
        {{1, 0, 0}, kCloudWeather, 4, {0, 3, 0}, kCloudWeather},
        {{2, 0, 0}, kCloudWeather, 1, {1, 0, 0}, kSunWeather},
        {{3, 0, 0}, kRainWeather, 3, {0, 0, 0}, kAnyWeather},
        {{5, 1, 0}, kSunWeather, 5, {9, 0, 0}, kSunWeather},
        {{1, 1, 1}, 7, 2, {1, 1, 1}, kCloudWeather},
    };
    for (const auto& each : cases) {
        Weather weather = each.before;
        weather.pushTowards(each.towards, each.gear);
        // The pointer difference is the row's index, which names the failing case.
        EXPECT_EQ(weather, each.after) << &each - cases;
        EXPECT_EQ(weather.number(), each.number) << &each - cases;
    }
}

using RaceScreens = Level6;

TEST_F(RaceScreens, ABalanceOfMillionsIsWrittenInFull) {
    game.step();
    // Default stream formatting would write a float of this size as 1e+07.
    app().VorlixCredits = 10'000'000;
    enter();
    EXPECT_TRUE(game.sees("Vorlix Credits : 10,000,000"));
}

TEST_F(RaceScreens, TheBackArrowAsksBeforeItThrowsTheRaceAway) {
    start();
    game.press("Back");
    game.wait(1);
    EXPECT_EQ(game.sceneIndex(), scenes::kLevel6);
    EXPECT_TRUE(game.canPress("Leave"));
    game.press("Stay in the race");
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
    // A closed panel alone would not show that the race still runs; an accepted move does.
    game.tap(kForward);
    game.step(2);
    EXPECT_EQ(car().MoveCounter, 1);
    game.press("Back");
    game.press("Leave");
    game.waitForScene(scenes::kMainMenu);
    // The player lands on the school's list of levels, from which the level was started, and not on the home screen.
    game.waitUntil([&] { return game.canPress("Level 6"); }, "the school's levels", 2);
    EXPECT_FALSE(game.canPress("Online Heats"));
    EXPECT_EQ(app().UI_Screen_Name, "SS") << "the next visit of the menu opens at home";
}

// The window's close button throws the race away as well, so it asks the same question. Leave then quits, and so does
// a second close while the question is open, so that a close can never be stuck.
TEST_F(RaceScreens, ClosingTheWindowAsksBeforeItThrowsTheRaceAway) {
    for (const bool secondClose : {false, true}) {
        // This game hides the fixture's own. Each round ends with a request to quit, so the second
        // needs a fresh game on the same server.
        Driver game{{.server = &server}};
        enterLevel6(game);
        game.waitUntil([] { return !car().IsCrashed; }, "the start");
        input().feedCloseRequest();
        game.step(2);
        EXPECT_FALSE(runtime().quitRequested());
        ASSERT_TRUE(game.canPress("Leave"));
        // Its words say that the game closes, which the back arrow's question does not.
        EXPECT_EQ(game.textOf("Leave/Label"), "Quit");
        EXPECT_THAT(game.textOf("Leave_Race_Panel/Box/Heading"), HasSubstr("Quit the game"));
        game.press("Stay in the race");
        // The back arrow opens the same panel, which must not keep the words of the close request.
        game.press("Back");
        EXPECT_EQ(game.textOf("Leave/Label"), "Leave");
        EXPECT_THAT(game.textOf("Leave_Race_Panel/Box/Cost"), Not(HasSubstr("game closes")));
        game.press("Stay in the race");
        game.tap(kForward);
        game.step(2);
        EXPECT_EQ(car().MoveCounter, 1) << "the race goes on";

        input().feedCloseRequest();
        game.step(2);
        EXPECT_FALSE(runtime().quitRequested());
        // One round closes the window again while the question is still open, the other answers
        // it.
        secondClose ? input().feedCloseRequest() : game.press("Leave");
        game.step(2);
        EXPECT_TRUE(runtime().quitRequested()) << (secondClose ? "a second close" : "Leave");
    }
}

// With nothing in progress there is nothing to lose, and nothing to ask.
TEST_F(RaceScreens, ClosingTheWindowOfAFinishedRaceQuitsAtOnce) {
    start();
    // Marks the race as finished without driving it, which is what the close request must take
    // into account.
    car().setOver();
    input().feedCloseRequest();
    game.step(2);
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
}

// Esc is the back arrow, and while the question is open Esc and Enter alike take the safe answer: a race is left only
// by the pointer on "Leave".
TEST_F(RaceScreens, EscAsksAsTheBackArrowDoesAndEscOrEnterStays) {
    start();
    game.tap(Key::Escape);
    game.step(2);
    EXPECT_TRUE(game.canPress("Leave"));
    game.tap(Key::Escape);
    game.step(2);
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
    EXPECT_EQ(game.sceneIndex(), scenes::kLevel6);
    game.tap(kForward);
    game.step(2);
    EXPECT_EQ(car().MoveCounter, 1);
    // The first move has to end before the later one can be accepted and bring the counter to 2.
    Autopilot(game).waitUntilReady();

    game.tap(Key::Escape);
    game.step(2);
    ASSERT_TRUE(game.canPress("Leave"));
    // The answer that Enter takes is the highlighted one.
    const auto colorOf = [&](const char* answer) { return game.find(answer).get<Image>().color; };
    EXPECT_EQ(colorOf("Stay in the race"), theme::kAccent);
    EXPECT_NE(colorOf("Leave"), theme::kAccent);
    // Enter must take the highlighted answer, so the colours are checked before it is tapped.
    game.tap(Key::Enter);
    game.step(2);
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
    EXPECT_EQ(game.sceneIndex(), scenes::kLevel6);
    game.tap(kForward);
    game.step(2);
    EXPECT_EQ(car().MoveCounter, 2) << "the race goes on after Enter";

    game.tap(Key::Escape);
    game.step(2);
    game.press("Leave");
    game.waitForScene(scenes::kMainMenu);
}

/// Where each shown object of the screen comes in the order of drawing.
std::map<const Object*, std::size_t> drawingOrder() {
    std::map<const Object*, std::size_t> order;
    // Walks depth first and numbers a parent before its children, starting from 0. A hidden object
    // is left out with everything below it, so looking it up with at() throws.
    const std::function<void(const Object&)> visit = [&](const Object& object) {
        if (!object.activeSelf()) return;
        order.emplace(&object, order.size());
        for (const Object* child : object.childList()) visit(*child);
    };
    for (const Ref<Canvas>& canvas : ui().canvases()) visit(canvas->object());
    return order;
}

TEST_F(RaceScreens, TheRobotsLapMessageLiesBeneathThePanelThatEndsTheRace) {
    enter();
    // One lap short of the end, so the bot's next lap both raises the lap message and wins the
    // race.
    AIController::self()->bots.front()->MyCurrentLap = app().maxLaps - 1;
    Autopilot(game).play("R2");
    game.waitForText("Robot has Won", 120);
    game.wait(0.3f);
    // Both must be on screen at once, or the comparison of their places would have nothing to look
    // up.
    ASSERT_TRUE(game.sees("Robot is on Lap No : "));
    const auto order = drawingOrder();
    // A higher place is drawn later and so lies on top: HUD, then PopUp, then End_Panel.
    EXPECT_LT(order.at(&game.find("PopUp")), order.at(&game.find("End_Panel")));
    EXPECT_GT(order.at(&game.find("PopUp")), order.at(&game.find("HUD")));
}

TEST_F(RaceScreens, TheCountdownHoldsTheCarForThreeSeconds) {
    enter();
    EXPECT_TRUE(game.sees("1/3"));
    EXPECT_TRUE(game.sees("Vorlix Credits : 0"));
    // A tap at 2.7 seconds is still ignored. The further 0.4 brings the clock to 3.1, just past
    // the countdown.
    game.wait(2.7f);
    game.tap(kForward);
    EXPECT_EQ(car().MoveCounter, 0);
    game.wait(0.4f);
    EXPECT_FALSE(game.shows("Countdown"));
    game.tap(kForward);
    game.step();
    EXPECT_EQ(car().MoveCounter, 1);
}

TEST_F(RaceScreens, TheTopViewKeepsThePlayersChoiceOfButtonsAndNeverOpensLate) {
    start();
    drive({kView});
    game.pressWhenReady("Top F");
    EXPECT_EQ(car().MoveCounter, 1);
    // The switch's own label says only what it is; the line above it says what a press does.
    EXPECT_EQ(game.textOf("ActivateControl_Btn"), "BUTTONS \n ON Press to hide the move buttons");
    game.press("ActivateControl_Btn");
    EXPECT_FALSE(game.canPress("Top F"));
    EXPECT_TRUE(game.sees("Press to show the move buttons"));
    game.wait(2);
    game.press("Cockpit");
    // Opening the view again must bring back the hidden buttons' state, and not the default.
    drive({kView});
    game.wait(1);
    EXPECT_TRUE(game.sees("BUTTONS \n OFF"));
    EXPECT_FALSE(game.canPress("Top F"));

    // The view is open here, so three toggles end in the cockpit. The second after them would
    // reveal an opening that arrives late.
    drive({kView, kView, kView});
    game.wait(1);
    EXPECT_FALSE(game.shows("ActivateControl_Btn"));
    EXPECT_FALSE(level().topView.TV_Cockpit_Btn->isActive());
}

TEST_F(RaceScreens, EachAnswerToACrashGivesItsHeading) {
    start();
    retireBot();
    const Vec3 grid = car().object().position();
    const std::pair<const char*, float> answers[] = {
        {"Turn left", -60}, {"Turn right", 60}, {"Turn round", 180}, {"Straight on", 0}};
    int crashes = 0;
    for (const auto& [answer, turn] : answers) {
        // Each round starts from the same cell and heading, from which one move forward ends in a
        // crash.
        car().placeAt(grid, 180);
        game.step(3);
        drive({kForward});
        ASSERT_TRUE(game.shows("Crash_Panel"));
        EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});
        game.press(answer);
        // The angle is signed: from 180, left ends at 120 (-60) and right at 240 (+60). Turning
        // round ends at 0 and is expected as +180, not -180.
        EXPECT_EQ(deltaAngle(180, car().object().yaw()), turn);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(game.shows("Crash_Panel"));
        ++crashes;
        // One lamp lights for each crash, from the first on. After two crashes lamps 0 and 1 are
        // lit; the fourth crash finds all three lit already.
        for (int lamp = 0; lamp < 3; ++lamp) EXPECT_EQ(level().Gear_Box->child(lamp).isActive(), lamp < crashes);
    }
}

TEST_F(RaceScreens, ThePitButtonsServiceTheCarAndSendItOut) {
    start();
    // A low tank, a damaged motor and sunshine give each of the pit's services something to do.
    car().Allowed_Move_Count = 7;
    car().CrashCount = 2;
    level().weather = Weather{.sunnyWeather = 2};
    car().placeAt(findObject("GarageColor")->position(), 300);
    game.wait(1);
    EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});
    EXPECT_EQ(game.textOf("Tyre advice"), "The sun shines: fit sun tyres, or you are held to gear 3");
    // Cloud tyres are ordered first to show that the later choice replaces them.
    for (const char* order : {"Cloud tyres", "Sun tyres", "Refuel", "Repair motor"}) game.press(order);
    EXPECT_FALSE(car().hasWrongTyres());
    EXPECT_EQ(game.textOf("Row/Fuel"), "Fuel 55");
    EXPECT_EQ(car().CrashCount, 0);

    game.press("Drive");
    game.wait(2);
    EXPECT_FALSE(game.shows("PitStopUI"));
    EXPECT_EQ(car().CurruntPolygon->name, "gEntry");
}

TEST_F(RaceScreens, BillboardsFollowTheLapAndFaceTheCar) {
    start();
    const Object& board = *level().BillBoard_Manager->billboards.at(1);
    const auto text = [&] { return board.child("BandAD_S1/BillBoard_Txt").get<Text3D>().text; };
    const auto picture = [&] { return board.child("BandAD_S1/Back").get<MeshRenderer>().sharedMaterial()->texture; };
    EXPECT_EQ(text(), "Your TeamCaptain can teach\nYou how to use StratParts ");
    const Vec3 toCar = car().object().position() - board.position();
    // The board may be off by one degree at most from the direction to the car.
    EXPECT_NEAR(deltaAngle(board.child(0).yaw(), headingOf(toCar)), 0, 1);

    for (const int lap : {2, 3}) {
        level().showLap(lap);
        for (const Ref<Object>& each : level().BillBoard_Manager->billboards) {
            EXPECT_TRUE(each->child("BandAD_S1/Back").get<MeshRenderer>().sharedMaterial()->texture) << "lap " << lap;
        }
    }
    // One lap past the race's three, the board falls back to a sponsor picture without text.
    level().showLap(4);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(picture(), resources().texture("textures/sponsor1"));
}

TEST_F(RaceScreens, ASectorWithoutARecordShowsZeros) {
    enter();
    SectorBoard& board = *SectorBoard::ins();
    board.offerRecord(1, 7.5f);
    // Slower than the 7.5 before it, so it must not replace the record.
    board.offerRecord(1, 9);
    board.UpdateSectorRecords();
    std::map<int, std::string> shown;
    for (const Ref<Object>& text : findAllWithTag("sector_rec_txt")) {
        // Keyed by sector number, so the order in which the texts are found does not matter.
        shown[board.GetSectorNumber(*text)] = text->get<Text3D>().text;
    }
    EXPECT_EQ(shown, (std::map<int, std::string>{{1, "07.50"}, {2, "00.00"}, {3, "00.00"}}));
}

TEST_F(RaceScreens, AnIdlePlayerLosesToTheBotAndCanTryAgain) {
    start();
    bot().MyCurrentLap = app().maxLaps - 1;
    // The player's single input; from here the bot races alone.
    drive({kTurnRight});
    game.waitForText("Robot has Won TRY AGAIN", 120);
    EXPECT_FLOAT_EQ(timeScale(), 0.01f);
    EXPECT_TRUE(car().isOver());
    EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});

    game.press("Try again");
    game.waitForScene(scenes::kLoading);
    game.waitForScene(scenes::kLevel6);
    // Outlasts the three-second countdown, during which a key would be ignored.
    game.wait(3.5f);
    drive({kForward});
    EXPECT_EQ(car().MoveCounter, 1);
}

TEST_F(RaceScreens, RunningDryInTheGrandPrixLeadsToTheMenuAndNotIntoTheRaceAgain) {
    enterTimeTrial(game, Mode::GrandPrix);
    skipToGrid(game, 1);
    // Ends the race directly, without burning the fuel first.
    level().EndGame_UI("Out of Race \n You Run Dry");
    // The button is taken by its position in the panel, so reordering the panel's children would
    // break this press.
    game.press(level().End_Panel->child(1));
    game.waitForScene(scenes::kMainMenu);
}

TEST_F(RaceScreens, TheGrandPrixHasFiveLapsWhenItIsEnteredFromLevelSeven) {
    enter();
    // As the finish of level 7 leaves it: the grand prix chosen and open.
    app().DS_LVL = Mode::GrandPrix;
    app().DS_L8_Lock = 1;
    // Called directly in place of a win, so it finds just the level and lock set above.
    level().Winner_Next_Level_Btn(scenes::kMainMenu);
    game.waitForScene(scenes::kMainMenu);
    game.waitForText("Build one track and race five heats on it.");
    EXPECT_EQ(app().maxLaps, 6);
}

TEST_F(RaceScreens, TheBotCannotWinBehindTheWinnerPopUp) {
    start();
    bot().MyCurrentLap = app().maxLaps - 1;
    car().setOver();
    while (bot().MyCurrentLap < app().maxLaps) {
        // The test presses for the bot, once every 1.5 seconds, until the bot has its laps.
        bot().ButtonCall();
        game.wait(1.5f);
        // Fails the test instead of looping forever if the bot gets stuck.
        ASSERT_LT(timeSinceSceneLoad(), 60);
    }
    // The bot has completed its laps by now, yet the race already over for the player must not
    // turn into a loss.
    EXPECT_FALSE(game.shows("End_Panel"));
}

}  // namespace
}  // namespace vx
