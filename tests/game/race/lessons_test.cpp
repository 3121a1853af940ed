// Driving-school levels 1 and 2, played as a new player does.
#include "tests/support/lessons.h"

#include <gmock/gmock.h>

#include "content/world/pit_layout.h"
#include "content/world/tracks.h"
#include "contract/endpoints.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/lesson_car.h"
#include "game/race/control/lesson_display.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Lessons : public testing::Test {
protected:
    static LessonCar& car() { return *LessonCar::ins(); }
    static int step() { return LessonDisplay::ins()->Sequence_no; }
    static bool standsOn(Vec3 place) { return glm::distance(car().object().position(), place) < 0.1f; }
    // Counts since the game began, so a test that loses twice would have to expect the sum.
    std::size_t uploads() { return game.line().sent(endpoints::kGameState).size(); }

    void play(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) pilot.play(button);
    }

    /// Checks the end panel, its reason, and that nothing was won; then starts the level again.
    void expectLoss(const std::string& message, const std::string& reason, Mode level, std::size_t expectedUploads) {
        // The further three seconds give a late or repeated upload time to show in the count
        // below.
        game.waitUntil([&] { return game.shows("End_Panel"); }, "the end panel", 5);
        game.wait(3);
        EXPECT_EQ(game.textOf("End_Panel/Words/Message"), message);
        EXPECT_THAT(game.textOf("End_Panel/Words/Reason"), HasSubstr(reason));
        EXPECT_EQ(uploads(), expectedUploads);
        EXPECT_EQ(app().VorlixCredits, ada.credits);
        EXPECT_EQ(app().DS_LVL, level);

        // Try again passes through the loading scene, so the level's own index must be noted
        // before the press.
        const int scene = game.sceneIndex();
        game.press("Try again");
        game.waitForScene(scenes::kLoading);
        game.waitForScene(scene);
        // One move proves that the level is really fresh: the fuel is 56 at the start and 55 after
        // it.
        pilot.play("F");
        EXPECT_FALSE(car().isOver());
        EXPECT_EQ(car().Allowed_Move_Count, 55);
    }

    // The order of these members matters: the account is made on the server, the game takes both,
    // and the pilot steers the game. They are destroyed in reverse, so the server outlives what
    // uses it.
    TestServer server;
    const TestAccount ada = server.newAccount("Ada", 500);
    Driver game{{.server = &server, .account = ada}};
    Autopilot pilot{game};
};

TEST_F(Lessons, TheMarkerShowsWhereEachScriptedMoveEnds) {
    enterLesson(game, Mode::DontCrash);
    while (step() < kTopViewStep) {
        game.wait(0.55f);
        // Read before the step is played, because the marker announces where the coming move will
        // end.
        const Vec3 marked = game.find("Destination_Pointer").position();
        const float fuel = car().Allowed_Move_Count;
        followGlow(game, step() + 1);
        // A step that leaves the fuel unchanged was no move, so the car need not stand on the
        // marker then.
        ASSERT_TRUE(car().Allowed_Move_Count == fuel || standsOn(marked)) << "before step " << step();
    }
    EXPECT_TRUE(standsOn(placeOf(levelOnePath().back())));
}

TEST_F(Lessons, OnlyTheButtonOfTheStepActsAndARefusedPressCostsNothing) {
    enterLesson(game, Mode::DontCrash);
    // At step 1 just F glows, so these three buttons and the two keys after them must all be
    // refused. Position, heading, gear, fuel and step are then compared with their starting
    // values.
    play({"S", "B", "L2"});
    game.tap(Key::A);
    game.tap(Key::Left);
    game.step(2);
    // The coach says why, where the next step is shown.
    EXPECT_EQ(game.textOf("Lesson/Words/Headline/Heading"), "Not that button");
    EXPECT_THAT(game.textOf("Lesson/Words/Text"), HasSubstr("straight on, the glowing button"));
    game.wait(1);
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(standsOn(placeOf({0, 0})));
    EXPECT_NEAR(car().object().yaw(), 300, 0.1f);
    EXPECT_EQ(car().Gear_Multiplyer, 1);
    EXPECT_EQ(car().Allowed_Move_Count, 56) << "a refused press burns fuel";
    EXPECT_THAT(glowingButtons(), ElementsAre("F"));
    // The refusal gives way to the step's own heading after a few seconds, without another press.
    game.wait(4);
    EXPECT_EQ(game.textOf("Lesson/Words/Headline/Heading"), "Straight on");

    // The forward button of the top view completes step 1 just as the cockpit's would.
    play({"TV"});
    game.pressWhenReady("Top F");
    pilot.waitUntilReady();
    EXPECT_EQ(step(), 2);
}

TEST_F(Lessons, ACurbEndsLevel1OnceAndTheWreckCannotWin) {
    // Entered with 2, the level starts in free driving; without it, at step 1 of the lesson.
    enterLesson(game, Mode::DontCrash, 2);
    pilot.driveThrough(placeOf({-9, 3}));
    pilot.driveThrough(placeOf(kLevelOneHalfWayCell));
    pilot.crashIntoCurb();
    game.tap(Key::Up);
    game.tap(Key::W);
    // The wreck is set down on the win cell after the half-way cell has been passed, so that the
    // crash alone can be what keeps it from winning.
    car().object().setPosition(placeOf(kLevelOneWinCell));
    expectLoss("Wrong Move Try Again", "curb", Mode::DontCrash, 1);
    // Try again returns to free driving, and not to the first step of the lesson. That takes the
    // Repeat lesson button, pressed after the second crash below.
    EXPECT_EQ(step(), kFreeDriving);
    // The lost attempt is one of the player's races, and no win.
    const Json figures = server.post(endpoints::kPlayerInfo + ada.token, {});
    EXPECT_EQ(figures["total_games"].asInt(), 1);
    EXPECT_EQ(figures["games_won"].asInt(), 0);

    pilot.crashIntoCurb();
    game.pressWhenReady("Repeat lesson");
    game.waitForText("Press the glowing button");
    EXPECT_EQ(step(), 1);
}

TEST_F(Lessons, AMemberWinsLevel1OnceAndIsShownTheTime) {
    enterLesson(game, Mode::DontCrash, 2);
    driveFreeLap(game, {.byKeys = true});
    game.waitForText("Race Time:", 1);
    game.press("OK");
    // A key tapped after the win must neither move the car on nor count the win again, as the
    // balance and the uploads below show.
    game.tap(Key::Left);
    game.step(5);
    // Time all but stands still behind the winner pop-up.
    EXPECT_LT(timeScale(), 0.01f);
    EXPECT_FALSE(game.shows("Sign in tab"));
    EXPECT_TRUE(game.canPress("Next level"));
    // The account's 500 and the 35,000 for level 1. A win paid twice would give 70,500.
    EXPECT_EQ(app().VorlixCredits, 35500);
    EXPECT_EQ(uploads(), 1);

    // The school's list marks the level as won, and still does after a restart, and after logging out and in: the
    // service, not the device, knows that level 1 was won and not only skipped by the tutorial.
    game.restart();
    game.pressWhenReady("Driving School");
    game.wait(1);
    EXPECT_THAT(game.textOf("Level 1"), HasSubstr("Won"));
    game.press("Back");
    game.pressWhenReady("Log out");
    game.press("Log out");
    game.pressWhenReady("Sign up or sign in");
    game.press("Sign in tab");
    game.fill("E-mail field", ada.email);
    game.fill("Password field", ada.password);
    game.press("Sign in now");
    game.step(2);
    // The sign-in may or may not ask for this, so it is answered just when it is there.
    if (game.canPress("Accept")) game.press("Accept");
    game.waitForText("Successfully Signed In", 2);
    game.pressWhenReady("OK", 2);
    game.pressWhenReady("Driving School");
    game.wait(1);
    EXPECT_THAT(game.textOf("Level 1"), HasSubstr("Won"));
}

// A press while the car glides is not kept for later: the coach says so, and it costs nothing.
TEST_F(Lessons, APressWhileTheCarGlidesIsExplainedAndCostsNothing) {
    enterLesson(game, Mode::DontCrash, 2);
    game.tap(Key::W);
    game.step(3);
    // Without this check the second tap could come after the move had ended, and would then be a
    // valid press.
    ASSERT_TRUE(car().isMoveUnderWay());
    game.tap(Key::W);
    game.step(2);
    EXPECT_EQ(game.textOf("Free lap/Words/Headline/Heading"), "Wait for the car");
    pilot.waitUntilReady();
    // Had the second tap been kept, the counter would be 2, the fuel 54 and the car one cell
    // further on.
    EXPECT_EQ(car().MoveCounter, 1);
    EXPECT_EQ(car().Allowed_Move_Count, 55);
    EXPECT_TRUE(standsOn(placeOf({-1, 0})));
    // Once the car stands, the word goes, and the lesson's own advice is back.
    game.step(2);
    EXPECT_EQ(game.textOf("Free lap/Words/Headline/Heading"), "Now on your own");
}

TEST_F(Lessons, BackingOverTheFinishAfterTheLessonDoesNotWinLevel1) {
    enterLesson(game, Mode::DontCrash);
    followGlow(game, kFreeDriving);
    game.tap(Key::Up);
    play({"B"});
    ASSERT_TRUE(car().IsRearGear);
    // The sign of side tells on which side of the line the car starts. The product below stays
    // positive while the car is still there and is zero or less once it has crossed: with the line
    // at 10 and a start at 12, side is 2, x = 11 gives 2 and x = 9 gives -2.
    const float line = placeOf(kLevelOneWinCell).x, side = car().object().position().x - line;
    // The limit of seven moves ends the loop if the car never reaches the line; the check after it
    // then fails.
    for (int moves = 0; moves < 7 && !car().isOver() && (car().object().position().x - line) * side > 0; ++moves)
        play({"F"});
    EXPECT_LE((car().object().position().x - line) * side, 0) << "the car has crossed the line";
    EXPECT_FALSE(car().isOver());
    EXPECT_EQ(app().VorlixCredits, ada.credits);
}

TEST_F(Lessons, AnArrowKeyLeavesReverseForFirstGear) {
    enterLesson(game, Mode::DontCrash, 2);
    // Forward from the start leads to {-1, 0}, so {1, 0} shows that F drove backwards.
    play({"B", "F"});
    ASSERT_TRUE(standsOn(placeOf({1, 0})));
    game.tap(Key::Up);
    play({"F"});
    // Back by exactly one cell: the arrow key changes the gear without moving the car, and F does
    // the driving.
    EXPECT_TRUE(standsOn(placeOf({0, 0})));
    EXPECT_FALSE(car().IsRearGear);
}

TEST_F(Lessons, TheFireStartsAtTheThirdPressAndCatchesWhoeverWaits) {
    enterLesson(game, Mode::DriveFast);
    play({"S"});
    EXPECT_EQ(game.textOf("Coach/Words/Headline/Heading"), "Move first") << "a shift at a standstill is explained";
    play({"F", "TV", "TV", "S"});
    // Gear 2 and not 3, because the shift refused at a standstill left the gear at 1.
    EXPECT_EQ(car().Gear_Multiplyer, 2) << "no shift before the first move";
    // The refused shift and the two view changes do not count towards the fire. F and the second S
    // do, which makes the B below the third press.
    game.wait(2);
    EXPECT_TRUE(findAllWithTag("fire").empty());

    play({"B"});
    game.wait(6);
    EXPECT_FALSE(findAllWithTag("fire").empty());
    EXPECT_FALSE(car().isOver()) << "the car has a head start";
    // No further key is pressed, so waiting alone must end the race.
    game.waitUntil([] { return car().isOver(); }, "the fire");
    expectLoss("Caught in Fire \n Try Again!", "The fire caught up with you", Mode::DriveFast, 1);
}

TEST_F(Lessons, TheFireWaitsWhileThePlayerIsAskedWhetherToLeave) {
    enterLesson(game, Mode::DriveFast);
    play({"S", "F", "TV", "TV", "S", "B"});
    game.waitUntil([] { return !findAllWithTag("fire").empty(); }, "the fire", 10);
    const auto burning = [] { return findAllWithTag("fire").size(); };
    // The fire must already burn when the question opens; otherwise an unchanged count would prove
    // nothing.
    const std::size_t before = burning();

    game.press("Back");
    // Long enough for an unpaused fire to spread or to catch the standing car.
    game.wait(30);
    EXPECT_EQ(burning(), before);
    EXPECT_FALSE(car().isOver());
    game.press("Stay in the race");
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
    // Asked by Esc, and answered by it, as well.
    const std::size_t beforeEsc = burning();
    // The fire burns on between the two questions, which is why beforeEsc is counted afresh.
    game.tap(Key::Escape);
    game.wait(30);
    EXPECT_EQ(burning(), beforeEsc);
    game.tap(Key::Escape);
    game.step(2);
    EXPECT_FALSE(game.shows("Leave_Race_Panel"));
    // The fire must resume once the question is closed, and not stay paused for good.
    game.waitUntil([] { return car().isOver(); }, "the fire");
    expectLoss("Caught in Fire \n Try Again!", "The fire caught up with you", Mode::DriveFast, 1);
}

// The top view is for counting the cells ahead: seven rows of them are in sight, and the coach's card covers none.
TEST_F(Lessons, TheTopViewShowsTheRowsAheadClearOfTheCoach) {
    enterLesson(game, Mode::DriveFast);
    play({"TV"});
    // The view needs time to settle before positions are projected through its camera.
    game.wait(1.5f);
    const Rect card = game.find("Coach").get<UiRect>().placement.box();
    const Rect screen{{0, 0}, {1280, 720}};
    for (int rows = 1; rows <= 7; ++rows) {
        // Row 3, for example, is the point three cell pitches straight ahead of the car. Just this
        // point is tested, not the whole cell.
        const Vec2 pixel = game.pixelOf(car().object().position() + car().object().forward() * (rows * kRaceCellPitch));
        EXPECT_TRUE(screen.contains(pixel) && !card.contains(pixel))
            << rows << " rows ahead, at " << pixel.x << ", " << pixel.y;
    }
}

TEST_F(Lessons, ACurbEndsLevel2) {
    enterLesson(game, Mode::DriveFast);
    pilot.crashIntoCurb();
    // The wreck rolls on, and the camera keeps looking down on it.
    game.wait(0.5f);
    const float pitch = car().CrashCamera->forward().y;
    game.wait(4);
    EXPECT_NEAR(car().CrashCamera->forward().y, pitch, 0.01f);
    // The y of a unit vector is the sine of its pitch, so below -0.4 the camera looks down by more
    // than about 23 degrees.
    EXPECT_LT(pitch, -0.4f);
    // This crash uploads no game state, whereas the loss to the fire uploads one.
    expectLoss("Wrong Move Try Again", "curb", Mode::DriveFast, 0);
}

TEST_F(Lessons, TheFrontPitLaneEndsLevel2) {
    enterLesson(game, Mode::DriveFast);
    // Set down one cell beside the pit's join cell and facing it, so that a single move decides
    // the race.
    car().placeAt(placeOf(kPitJoinCell + Hex{0, 1}), 240);
    game.step(3);
    play({"F"});
    // The message is compared letter by letter, and its small "try again" differs from the curb's
    // text.
    expectLoss("Wrong Move try again", "The front pit lane is closed", Mode::DriveFast, 0);
}

TEST_F(Lessons, Level2LeadsOnToLevel3ThroughItsBriefing) {
    enterLesson(game, Mode::DriveFast);
    car().placeAt(placeOf({7, 0}), 240);
    game.step(3);
    play({"F"});
    drivePitLane(pilot);
    EXPECT_TRUE(game.sees("Next: Win the Race. Beat the robot driver."));
    game.pressWhenReady("Next level");
    game.waitForScene(scenes::kMainMenu);
    // The win slows time down, and the menu must have it running normally again.
    EXPECT_EQ(timeScale(), 1);
    // The robot moves by the clock, which its briefing says before the race begins.
    game.waitForText("your rival, a robot, moves every three to five seconds");
    startFromBriefing(game, scenes::kLoading);
    // Checked while the loading scene is up: level, lap and number of laps must be set before
    // level 3 itself is entered.
    EXPECT_EQ(std::tuple(app().DS_LVL, app().DS_Lap, app().maxLaps), std::tuple(Mode::WinTheRace, 1, 3));
    game.waitForScene(scenes::kLevel3);
}

}  // namespace
}  // namespace vx
