// Driving-school levels 3 to 5, played against the real service.
#include "tests/support/school_race.h"

#include <gmock/gmock.h>

#include <set>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "engine/render/text_3d.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/pitstop_manager.h"
#include "game/race/control/school_race_display.h"
#include "tests/support/autopilot.h"
#include "tests/support/lessons.h"

namespace vx {
namespace {

// The fixture holds one player at one service. enter() comes before the other helpers, because
// driver and autopilot are empty until it fills them. car(), display() and robot() look up the
// current object on each call, so they still fit after a level has been loaded again.
class SchoolRace : public testing::Test {
protected:
    void enter(Mode level) {
        account = server.newAccount("Ada", 0, schoolLevel(level));
        driver.emplace(DriverOptions{.server = &server, .account = account});
        enterSchoolRace(game(), level);
        autopilot.emplace(game());
    }

    Driver& game() { return *driver; }
    Autopilot& pilot() { return *autopilot; }
    static RaceCar& car() { return *RaceCar::ins(); }
    static SchoolRaceDisplay& display() { return *instanceOf<SchoolRaceDisplay>(); }
    static BotController& robot() { return *AIController::self()->bots.at(0); }
    std::size_t uploads() { return game().line().sent(endpoints::kGameState).size(); }

    /// The balance without the bonuses for clean driving, of which a race pays less than a level's reward.
    static int rewards() { return static_cast<int>(app().VorlixCredits) / 15000 * 15000; }

    /// The pop-up, the service and the saved profile all show the balance and the open level.
    void expectWon(Mode won) {
        const int next = schoolLevel(won) + 1;
        game().wait(0.2f);
        const float balance = app().VorlixCredits;
        EXPECT_TRUE(game().sees("Player Account Balance: " + creditsText(balance)));
        const Json progress = server.post(endpoints::kDsLevel, {{"token", account.token}});
        EXPECT_EQ(progress["total_balance"].asFloat(), balance);
        EXPECT_EQ(progress["level"].asInt(), next);
        // The copies in memory are wiped before Load(), so the two checks after it can pass only
        // on what was saved. Without this they would find the old values still there.
        app().VorlixCredits = 0;
        app().levelLock(next) = 0;
        app().Load();
        EXPECT_EQ(app().VorlixCredits, balance);
        EXPECT_EQ(app().levelLock(next), 1);
    }

    /// By the level's briefing, as from the school's list.
    void goOnTo(int scene) {
        game().press("Next level");
        game().waitForScene(scenes::kMainMenu);
        startFromBriefing(game(), scene);
    }

    /// The end panel stays, nothing more is paid or opened, and its button starts the level afresh.
    void expectLost(const std::string& message, Mode lost) {
        game().waitForText(message, 60);
        const float balance = app().VorlixCredits;
        const int moves = car().MoveCounter;
        game().tap(Key::W);
        game().wait(1);
        EXPECT_EQ(car().MoveCounter, moves);
        EXPECT_EQ(app().VorlixCredits, balance);
        EXPECT_EQ(app().levelLock(schoolLevel(lost) + 1), 0);

        // The race's scene number is noted first, because the retry ends in the same scene.
        // Waiting for the loading scene in between proves that it was left; a wait for the old
        // number alone could be met at once.
        const int scene = game().sceneIndex();
        game().press("Try again");
        game().waitForScene(scenes::kLoading);
        game().waitForScene(scene);
        pilot().play("F");
        EXPECT_EQ(car().MoveCounter, 1);
        EXPECT_FALSE(game().sees(message));
    }

    // Members are destroyed from the last to the first: the autopilot goes before the driver it
    // was made from, and the driver before the server it was given a pointer to. Keep this order.
    TestServer server;
    TestAccount account;
    std::optional<Driver> driver;
    std::optional<Autopilot> autopilot;
};

// The boards by the track say what a lap or the win pays, in the player's way of writing numbers.
TEST_F(SchoolRace, TheBoardsSayTheRewardInThePlayersLanguage) {
    account = server.newAccount("Ada", 0, 5);
    driver.emplace(DriverOptions{.server = &server, .account = account});
    for (const auto& [level, board] : {std::pair{Mode::WinTheRace, "Each lap pays\n60.000 VC"},
                                       {Mode::DriveFar, "The win pays\n75.000 VC"},
                                       {Mode::PitStop, "A lap in the lead\npays 75.000 VC"}}) {
        game().step();
        // With English off, the thousands are set apart by a dot, as in 60.000. The language is
        // changed before the level is entered, so the boards come up under it.
        app().IsEnglish = false;
        enterSchoolRace(game(), level);
        std::vector<std::string> slogans;
        // Both sets are searched, since lap 1 shows one and lap 2 the other. Boards without the
        // text child are passed over.
        for (const SchoolRaceDisplay& shown = display();
             const Ref<Object>& set : {shown.Billboards_L1, shown.Billboards_L2}) {
            for (const Object* board : set->childList()) {
                if (const Ref<Object> text = board->findDescendant("BillBoard_Txt")) {
                    slogans.push_back(text->get<Text3D>().text);
                }
            }
        }
        EXPECT_THAT(slogans, testing::Contains(board)) << schoolLevel(level);
    }
}

TEST_F(SchoolRace, Level3PaysEachLapAndUsesNoFuel) {
    enter(Mode::WinTheRace);
    const float before = app().VorlixCredits;
    EXPECT_TRUE(game().sees("Beat the robot"));
    // The strat parts' key says why nothing opens.
    game().tap(Key::Tab);
    game().step(2);
    EXPECT_TRUE(game().sees("This level has no strat parts. They come in level 6, from the garage."));
    // The first crossing of the line completes no lap and pays nothing. The second ends lap 1 and
    // pays 60000; rewards() rounds down to a multiple of 15000, so 61200 with bonuses would still
    // read as 60000.
    pilot().driveToLine();
    EXPECT_EQ(rewards(), 0);
    pilot().driveToLine();
    EXPECT_EQ(rewards(), 60000);
    EXPECT_EQ(game().textOf("Lap"), "Lap 2/2");
    EXPECT_TRUE(game().shows("Billboards_L2") && !game().shows("Billboards_L1"));
    pilot().race();
    EXPECT_EQ(rewards(), 120000);
    EXPECT_EQ(game().textOf("Lap"), "Lap 2/2") << "the finish is no third lap";
    EXPECT_EQ(car().Allowed_Move_Count, kFullTank);
    // The pop-up says what, beyond the level's prize, the player was paid.
    const float bonuses = app().VorlixCredits - before - 120000;
    ASSERT_GT(bonuses, 0);
    game().wait(0.2f);
    EXPECT_TRUE(game().shows("Bonuses"));
    EXPECT_THAT(game().textOf("Bonuses"), testing::StartsWith("Including " + creditsText(bonuses) + " from "));
    expectWon(Mode::WinTheRace);
    goOnTo(scenes::kLevel4);
    EXPECT_EQ(app().DS_LVL, Mode::DriveFar);
}

TEST_F(SchoolRace, Level4PaysOnceAtTheFinish) {
    enter(Mode::DriveFar);
    pilot().race();
    EXPECT_EQ(rewards(), 75000);
    // Unlike level 3, this level takes one unit of fuel for each move, so a race of 30 moves ends
    // 30 below the full tank.
    EXPECT_EQ(car().Allowed_Move_Count, kFullTank - static_cast<float>(car().MoveCounter));
    expectWon(Mode::DriveFar);
    goOnTo(scenes::kLevel5);
    EXPECT_EQ(app().DS_LVL, Mode::PitStop);
}

TEST_F(SchoolRace, Level5IsWonWithAPitStopAndLeadsToThreeLapsOfLevel6) {
    enter(Mode::PitStop);
    game().tap(Key::W);
    EXPECT_EQ(car().MoveCounter, 0) << "before the start";
    pilot().driveToLine();
    pilot().driveToPit();
    game().wait(0.6f);
    EXPECT_EQ(car().object().yaw(), 240);
    EXPECT_TRUE(car().hasWrongTyres());
    pilot().servicePit();
    EXPECT_EQ(car().Allowed_Move_Count, kFullTank);
    EXPECT_FALSE(car().hasWrongTyres());
    pilot().driveToLine();
    EXPECT_TRUE(game().sees("Ada's Lap No : 2"));
    // Only a lap in the lead pays, and the robot's pace varies, so the place is read from the
    // screen: a text that starts with 1 asks for 75000, any other for 0. The winning lap then adds
    // 75000 in either case, which makes 150000 or 75000.
    const int afterFirstLap = rewards();
    EXPECT_EQ(afterFirstLap, game().textOf("New_UI").starts_with("1") ? 75000 : 0);
    pilot().race();
    EXPECT_EQ(rewards(), afterFirstLap + 75000);
    EXPECT_EQ(game().textOf("Lap"), "Lap 2/2");
    EXPECT_FALSE(game().sees("Lap No : 3")) << "the finish starts no lap";
    expectWon(Mode::PitStop);
    goOnTo(scenes::kLevel6Garage);
    EXPECT_EQ(app().DS_LVL, Mode::StratParts);
    // maxLaps is one more than the laps to drive: 4 stands for three.
    EXPECT_EQ(app().maxLaps, 4);
}

TEST_F(SchoolRace, TheRobotMovesByItselfAndAgainWhenTheTurnIsLost) {
    enter(Mode::WinTheRace);
    // The frames between the robot's moves, to the nearest second.
    const auto pauses = [this](int seconds) {
        std::set<int> seen;
        const Node* node = robot().currentNode;
        for (int frame = 1, last = 0; frame <= 60 * seconds; ++frame) {
            game().step();
            if (std::exchange(node, robot().currentNode) == node) continue;
            // With 60 frames to a second, a move at frame 430 after one at frame 240 gives 190 /
            // 60, rounded to 3. The first pause is counted from the call, as last starts at 0.
            seen.insert(roundToInt(static_cast<float>(frame - std::exchange(last, frame)) / 60));
        }
        return seen;
    };
    EXPECT_THAT(pauses(45), testing::ElementsAre(3, 4, 5));
    pilot().play("F");
    // Stopping the routines right after the player's move loses the robot's turn. It must come
    // back by itself, but only after about 9 seconds or more. The check for an empty set is needed
    // because Each holds when there are no elements at all.
    display().stopRoutines();
    EXPECT_THAT(pauses(22), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::Ge(9))));
}

TEST_F(SchoolRace, TheRobotWinsLevels3To5WhenItFinishesFirst) {
    for (const Mode level : {Mode::WinTheRace, Mode::DriveFar, Mode::PitStop}) {
        SCOPED_TRACE(schoolLevel(level));
        // The account is made only once, for level 3, so the locks of levels 4, 5 and 6 are still
        // closed when expectLost() looks at them.
        if (level == Mode::WinTheRace) enter(level);
        enterSchoolRace(game(), level);
        for (const Ref<BotController>& bot : AIController::self()->bots) bot->MyCurrentLap = app().maxLaps - 1;
        pilot().play("F");
        expectLost("Robot has Won TRY AGAIN", level);
    }
}

TEST_F(SchoolRace, TheSpareTankKeepsLevel4GoingUntilItIsForgotten) {
    enter(Mode::DriveFar);
    // The one move leaves 0. Each use of the spare tank adds 5, and changing the view costs
    // nothing, so the gauge reads 5 and then 10.
    car().Allowed_Move_Count = 1;
    pilot().raceMoves(1);
    for (const float fuel : {5.f, 10.f}) {
        EXPECT_FALSE(game().shows("SpareTank_Button"));
        game().press("SpareTank");
        game().press("SpareTank_Button");
        EXPECT_EQ(display().Fuel_Indicator_Text.text(), toText(fuel));
        // The second time from the top view.
        pilot().play("TV");
        game().wait(1);
    }
    // These ten moves use up the ten units, yet the race goes on: an empty tank alone does not end
    // it. The next press, which is not for the spare tank, does.
    pilot().raceMoves(10);
    EXPECT_FALSE(car().isOver());
    pilot().press("LeftMirror");
    expectLost("You Run Dry", Mode::DriveFar);
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(SchoolRace, Level5WarnsTwiceBeforeTheCarRunsDry) {
    enter(Mode::PitStop);
    // The move takes one unit, so 11 becomes 10 for the first warning, and further down 6 becomes
    // 5 for the second.
    car().Allowed_Move_Count = 11;
    pilot().play("F");
    EXPECT_TRUE(game().sees("Ada you are running dry. Go to Pitstop to Refuel."));
    car().Allowed_Move_Count = 6;
    pilot().play("F");
    EXPECT_TRUE(game().sees("Hurry up Ada you have only 5 Moves left."));
    car().Allowed_Move_Count = 0;
    pilot().press("F");
    expectLost("You Run Dry", Mode::PitStop);
    EXPECT_EQ(uploads(), 1u);
}

TEST_F(SchoolRace, ACrashInReverseLeavesTheCarOnItsCell) {
    enter(Mode::WinTheRace);
    for (const Mode level : {Mode::WinTheRace, Mode::PitStop}) {
        SCOPED_TRACE(schoolLevel(level));
        enterSchoolRace(game(), level);
        // Forward and back leave the car in reverse gear, so the lane shift that follows is made
        // backwards.
        for (const char* button : {"F", "B"}) pilot().play(button);
        const Vec3 cell = car().CurruntPolygon->position();
        pilot().play("L1");
        ASSERT_TRUE(game().shows("Crash_Panel"));
        game().press("Straight on");
        EXPECT_LT(distance(car().object().position(), cell), 0.01f);
        EXPECT_FALSE(car().IsRearGear);
        pilot().play("F");
        EXPECT_EQ(car().CrashCount, 1);
    }
}

TEST_F(SchoolRace, TheOlderPitManagerChangesTheWeatherAndNeverDrives) {
    enter(Mode::PitStop);
    // Waiting for the player's turn first means that no earlier move is still under way, so the
    // last two checks show that the drive button started nothing.
    pilot().waitUntilReady();
    PitstopManager& manager = *instanceOf<PitstopManager>();
    manager.PitStop_Btn("cloud");
    EXPECT_EQ(display().WeatherNo(), kCloudWeather);
    EXPECT_EQ(car().Tyer_Type, kRainTyres);
    manager.PitStop_Btn("drive");
    EXPECT_FALSE(car().isMoveUnderWay());
    EXPECT_TRUE(AIController::self()->allBotsDone);
}

}  // namespace
}  // namespace vx
