// The player's car in level 6, driven through its dashboard and keys.
#include <gmock/gmock.h>

#include <algorithm>

#include "content/car/dashboard_layout.h"
#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/race/car/ds_l6_car_controller.h"
#include "game/race/pathrig/dashboard_button.h"
#include "game/replay/actions_recorder.h"
#include "game/track/lattice.h"
#include "tests/game/race/level6_fixture.h"
#include "tests/support/autopilot.h"
#include "tests/support/level6.h"

namespace vx {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Nothing is loaded by the fixture itself here: each test begins with start, startAlone or
// startOnGrid, depending on whether it needs the bot and a known cell.
class Car : public Level6 {
protected:
    void startAlone(std::initializer_list<StratPiece> parts = {}) {
        start(parts);
        retireBot();
    }

    void play(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) pilot.play(button);
    }

    /// The car's first move, which unlocks the gears, leads to this place in the two lanes of the main straight.
    void startOnGrid(const char* place, std::initializer_list<StratPiece> parts = {}) {
        startAlone(parts);
        // The car is put one cell pitch short of the named place, facing 300, so that the first
        // move, which covers a single cell, ends on that place.
        car().placeAt(findObject(place)->position() - headingVector(300) * kRaceCellPitch, 300);
        game.step(3);
        pilot.play("F");
    }

    // SP has to come before the digit. Both callers give the race a single part, which is why
    // Digit1 picks it.
    void select(Key key) {
        pilot.play("SP");
        game.step(10);
        game.tap(key);
    }

    /// The moves that the dashboard offers.
    std::vector<std::string> offeredMoves() {
        // The result keeps this left-to-right order whatever the car does, and the ElementsAre
        // lists in the tests rely on it. Asking canPress checks what a player could press, not
        // what the rules would permit.
        std::vector<std::string> names;
        for (const char* name : {"L2", "L1", "F", "R1", "R2"}) {
            if (game.canPress(car().Steering_GO->findDescendant(name))) names.emplace_back(name);
        }
        return names;
    }

    // Compares where the car stands with the cell it believes it is on, so it catches a car whose
    // position and bookkeeping have drifted apart.
    static bool isOnItsCell() {
        return glm::distance(car().object().position(), car().CurruntPolygon->position()) < 0.1f;
    }

    // Holds on to the game of the base class, which is constructed before this member.
    Autopilot pilot{game};
};

TEST_F(Car, BeatsTheBotWithAPitStopAndIsPaidOnce) {
    start();
    pilot.race();

    EXPECT_TRUE(level().Winner_Popup->isActive());
    EXPECT_EQ(level().LapNo_Txt->text, "3/3");
    EXPECT_EQ(car().Tyer_Type, kSunTyres);
    EXPECT_EQ(app().DS_LVL, Mode::TrackBuilding) << "the next level's";
    EXPECT_EQ(app().sceneMode(), Mode::StratParts) << "the race's own";
    EXPECT_EQ(app().DS_L7_Lock, 1);
    const float balance = app().VorlixCredits;
    // The prize is 150,000, and whatever lies above it must be whole bonuses of 600: a balance of
    // 151,200 passes as the prize and two bonuses.
    EXPECT_GE(balance, 150'000);
    EXPECT_EQ(std::fmod(balance - 150'000, 600), 0);

    // Nothing that the car meets or is told afterwards counts.
    setTimeScale(1);
    game.wait(2);
    // The count is taken after the wait, so a later change could come only from the key or from
    // the crash reported by hand.
    const int moves = car().MoveCounter;
    game.tap(kForward);
    car().CrashRules(false);
    EXPECT_EQ(car().MoveCounter, moves);
    EXPECT_FALSE(level().Crash_Panel->isActive());
    EXPECT_EQ(app().VorlixCredits, balance);
    EXPECT_EQ(app().DS_LVL, Mode::TrackBuilding);
}

TEST_F(Car, GlidesAsManyCellsAsItsGearAndShowsItsFigures) {
    startOnGrid("5");
    const Vec3 from = car().object().position();
    // The first S goes from gear 1 to 2. The second is refused, since a turn allows one step, and
    // the move below therefore covers two cells.
    play({"S", "S"});
    EXPECT_THAT(offeredMoves(), ElementsAre("L1", "F", "R1"));
    play({"R1"});

    // Heading 0 lies 60 degrees to the right of 300: R1 first crosses into the next lane and then
    // runs on along the straight, one cell each.
    const Vec3 expected = from + (headingVector(0) + headingVector(300)) * kRaceCellPitch;
    EXPECT_LT(glm::distance(car().object().position(), expected), 0.02f);
    EXPECT_EQ(level().HUD_Gear_Txt.text(), "2");
    EXPECT_EQ(level().HUD_Speedometer_text.text(), "133");
    // A move costs one unit of fuel however many cells it covers: the first one leaves 54 and this
    // one 53.
    EXPECT_EQ(level().Fuel_Indicator_Text.text(), "53");
    // Straight after the up-shift the wide moves L2 and R2 were withheld. Once a move has been
    // made in the new gear, all five are offered.
    EXPECT_EQ(offeredMoves().size(), 5u);

    const ActionsRecorder& actions = car().object().get<ActionsRecorder>();
    // The recorder's name joins the direction to the shift made in the same turn, so R1 after an
    // up-shift is forwardRightUp.
    EXPECT_EQ(actions.selectedAction, "forwardRightUp");
    EXPECT_THAT(actions.availableActions, Contains("forwardLeftUp"));
    EXPECT_THAT(actions.availableActions, Not(Contains("right")));
    car().object().get<ActionsRecorder>().RecordAction("fine");
    EXPECT_THAT(game.line().sent("/move_data").at(0).body, testing::HasSubstr("action_performed=forwardRightUp"));
}

TEST_F(Car, TakesOneMoveFromTwoPressesInOneFrame) {
    startAlone();
    // The two calls run with no frame between them, so the second arrives before the first move
    // has glided at all. Taking it as well would cost a second unit of fuel and change the heading
    // of 300.
    car().Steering_Btn_Call("F");
    car().Steering_Btn_Call("R2");
    pilot.waitUntilReady();
    EXPECT_EQ(car().Allowed_Move_Count, 54);
    EXPECT_EQ(car().Rotate_Angle, 300);
}

TEST_F(Car, RunsDryOnce) {
    startAlone();
    // Two units pay for the two F moves below, and the next press forward finds the tank empty.
    car().Allowed_Move_Count = 2;
    play({"F", "F", "S"});
    game.tap(kForward);
    game.waitForText("You Run Dry");
    // This press comes after the race has ended and must neither count as a move nor end the race
    // again.
    game.tap(kForward);

    EXPECT_TRUE(car().IsInnerView);
    EXPECT_EQ(timeScale(), 0.01f);
    EXPECT_EQ(car().MoveCounter, 2);
    EXPECT_EQ(app().PlayerTimeTrialPosition, 2);
    // The statistics went to the service, and no second end has filled the fresh ones.
    EXPECT_TRUE(app().gameStats.lapInfo.empty());
}

TEST_F(Car, LosesItsLaneShiftsInThreeStages) {
    // The offers expected after each kind of shift; afterDownShift and inSameGear are checked in
    // the reverse order below.
    struct Stage {
        const char* message;
        std::vector<std::string> afterUpShift, afterDownShift, inSameGear;
    };
    // Each crash takes away more: the first the lane changes after an up-shift, the second those
    // after a down-shift, the third L1 and R1 even without a shift. The wide turns in an unchanged
    // gear survive, so L2 can cause the crash at every stage.
    const Stage stages[] = {
        {"Speed UP", {"F"}, {"L1", "F", "R1"}, {"L2", "L1", "F", "R1", "R2"}},
        {"Speed DOWN", {"F"}, {"F"}, {"L2", "L1", "F", "R1", "R2"}},
        {"No more Available", {"F"}, {"F"}, {"L2", "F", "R2"}},
    };
    startOnGrid("5");
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.message);
        play({"L2"});
        EXPECT_TRUE(game.sees(stage.message));
        // Time almost stands still while the crash panel waits for its answer.
        EXPECT_EQ(timeScale(), 0.001f);
        game.press("Turn right");
        EXPECT_TRUE(isOnItsCell());
        // The first up-shift after a crash leaves the car in gear 1, the rule that the gear box
        // table lists as held after a crash.
        play({"S"});
        EXPECT_EQ(car().Gear_Multiplyer, 1);

        // From here the gear runs 1, 2, 1, 0 and back to 1. The F ends the hold and fixes 1 as the
        // gear of the turn, so S is an up-shift, the first B returns to the same gear and the
        // second B is a down-shift.
        play({"F", "S"});
        EXPECT_EQ(offeredMoves(), stage.afterUpShift);
        play({"B"});
        EXPECT_EQ(offeredMoves(), stage.inSameGear);
        play({"B"});
        EXPECT_EQ(offeredMoves(), stage.afterDownShift);
        // Returns to the gear that the turn began with; otherwise L2 would not be on offer for the
        // next stage.
        play({"S"});
    }
    EXPECT_EQ(car().CrashCount, 3);
}

TEST_F(Car, LeavesReverseAfterACrash) {
    startOnGrid("3");
    play({"B"});
    EXPECT_EQ(level().HUD_Gear_Txt.text(), "R");
    EXPECT_EQ(car().Button_Mat->texture, car().RearGearButton_Texture);
    play({"L1"});
    // The Up key below is meant as the answer to the crash panel, so the test stops here if L1 has
    // not caused a crash.
    ASSERT_TRUE(car().IsCrashPanelActive);
    game.tap(Key::Up);
    EXPECT_EQ(car().Button_Mat->texture, car().NormalGearButton_Texture);

    play({"F"});
    EXPECT_LT(glm::distance(car().object().position(), findObject("1")->position()), 1.1f * kRaceCellPitch);
}

TEST_F(Car, SwingsItsNoseTheOtherWayInReverse) {
    startOnGrid("3");
    // The F between the shift and the turn is needed: R2 is not offered in the turn of a shift,
    // and after one move in reverse it is.
    play({"B", "F", "R2"});
    EXPECT_FALSE(car().IsCrashed);
    // Going forwards, a right turn adds 60 degrees to the heading; in reverse it takes them away,
    // and 300 becomes 240.
    EXPECT_EQ(car().Rotate_Angle, 240);
}

TEST_F(Car, ADoubleTurnEndsAReverseThatWasOnlySelected) {
    startOnGrid("3", {StratPiece::DOUBLE_TURN});
    play({"B"});
    select(Key::Digit1);
    // Choosing the part is enough to cancel the reverse that B selected, before any move is made.
    EXPECT_FALSE(car().IsRearGear);
    EXPECT_EQ(level().HUD_Gear_Txt.text(), "1");
    play({"R2"});
    // The doubled turn adds 120 degrees to 300, which makes 420 or 60, the heading with index 1. A
    // single turn would end at index 0.
    EXPECT_EQ(headingIndex(car().object().yaw()), 1);
    EXPECT_EQ(car().CurruntPolygon->name, "4");
    EXPECT_TRUE(isOnItsCell());
}

TEST_F(Car, ACrashDropsTheSelectedPart) {
    startOnGrid("3", {StratPiece::REMOVE_CURB});
    select(Key::Digit1);
    ASSERT_EQ(StratParts::selected(), StratPiece::REMOVE_CURB);
    // The crash is reported directly, so the test needs no curb within reach.
    car().CrashRules(false);
    EXPECT_EQ(StratParts::selected(), StratPiece::NONE);
}

TEST_F(Car, CrashesIntoAParkedBotAndGoesBackOneCell) {
    start();
    // One cell behind the bot on its own heading, so the single cell of a first move leads
    // straight into it.
    const Vec3 behind = bot().object().position() - headingVector(300) * kRaceCellPitch;
    car().placeAt(behind, 300);
    game.step(3);
    // Outside a race the bots get no turn, so this one stays where it is.
    app().DS_Lap = 0;
    play({"F"});
    ASSERT_TRUE(car().IsCrashPanelActive);
    game.tap(Key::Up);
    EXPECT_LT(glm::distance(car().object().position(), behind), 0.02f);
    // A move that ends in a crash is taken back and does not count.
    EXPECT_EQ(car().MoveCounter, 0);
}

TEST_F(Car, WrongTyresHoldItToThirdGearUntilThePitStop) {
    startAlone();
    while (car().Gear_Multiplyer < 3) pilot.raceMoves(1);
    // The car is already in third gear, so this shift asks for the fourth, which the wrong tyres
    // refuse.
    play({"S"});
    EXPECT_EQ(car().Gear_Multiplyer, 3);
    EXPECT_TRUE(game.sees("WRONG TYRES"));

    pilot.driveToPit();
    EXPECT_FALSE(game.sees("WRONG TYRES"));
    EXPECT_TRUE(car().CarBodyOuter->isActive());
    // The tank has to be well down before the stop, or the 54 units checked after it would not
    // show that it was filled.
    EXPECT_LT(car().Allowed_Move_Count, 40);
    pilot.servicePit();
    // The new tyres show once the service is done, while the car still stands in the pit.
    EXPECT_EQ(car().Left_Back_Tyer_Renderer->sharedMaterial(), car().Sun_Tyer_Mat);
    pilot.leavePit();
    EXPECT_TRUE(car().CarBodyInner->isActive());
    ASSERT_EQ(car().CurruntPolygon->name, "gEntry");

    // The pit lane takes no fuel and allows no second gear.
    play({"S"});
    game.step(3);
    EXPECT_EQ(car().Gear_Multiplyer, 1);
    play({"F"});
    EXPECT_EQ(car().Allowed_Move_Count, 54);
    // Reaching fourth gear proves that the tyre limit is gone. The bound of 15 moves makes a car
    // that stays limited fail the check below instead of looping for ever.
    for (int moves = 0; moves < 15 && car().Gear_Multiplyer < 4; ++moves) pilot.raceMoves(1);
    EXPECT_EQ(car().Gear_Multiplyer, 4);
    EXPECT_EQ(car().CrashCount, 0);
}

TEST_F(Car, CountsALapDownWhenItBacksOverTheLineAndNoShortLapUp) {
    startAlone();
    // Crossing the line forwards makes it lap 1, backing over it in reverse makes it 0, and the
    // next crossing brings back 1.
    play({"F", "F", "F", "F"});
    EXPECT_EQ(level().LapNo_Txt->text, "1/3");
    play({"B", "F"});
    EXPECT_EQ(car().MyCurrentLap, 0);
    play({"S", "F"});
    EXPECT_EQ(car().MyCurrentLap, 1);
    // Sets the car back one cell without driving, so the F below crosses the line again with no
    // lap behind it. Such a crossing must not raise the count.
    car().placeAt(car().object().position() - headingVector(300) * kRaceCellPitch, 300);
    game.step(3);
    play({"F"});
    EXPECT_EQ(car().MyCurrentLap, 1);
}

TEST_F(Car, TimesItsSectorsAndCountsALapThatTheLineMissed) {
    startAlone();
    pilot.driveToLine();
    // With the line's trigger switched off, the next lap can only be counted from the pieces that
    // the car passes.
    findWithTag("upgradelap")->setActive(false);
    pilot.driveThrough(findObject("1")->position());
    EXPECT_NE(statistic("sector_2_records_set"), "0");
    EXPECT_TRUE(game.sees(lapTimeText(SectorBoard::ins()->sector1Record)));
    EXPECT_EQ(car().MyCurrentLap, 1);

    for (int moves = 0; moves < 12 && car().MyCurrentLap == 1; ++moves) pilot.raceMoves(1);
    EXPECT_EQ(car().MyCurrentLap, 2);
    EXPECT_EQ(car().ActualLap, 2);
    EXPECT_LT(car().tokenDisplacement, 11);
}

TEST_F(Car, EarnsItsPlaceOnTheGridInATimeTrial) {
    startAlone();
    app().DS_Lap = 0;
    car().IsTimeTrial = true;
    // A record of 1 is out of reach for the car, which puts it in second place.
    SectorBoard::ins()->trackRecord = bot().totalTime = 1;
    pilot.race();
    EXPECT_TRUE(game.sees("Start Position 2"));
    EXPECT_EQ(app().PlayerTimeTrialPosition, 2);
    EXPECT_EQ(timeScale(), 0.001f);

    // The record now equals the car's own time, and a tie is enough for pole position.
    SectorBoard::ins()->trackRecord = car().CalculateMyTime();
    DS_L6_CarController::ins()->TimeTrialCompleteAction();
    EXPECT_TRUE(game.sees("Pole Position 1"));
}

TEST_F(Car, LosesItsTurnWhenTheLightsRunOut) {
    start();
    play({"F"});
    pilot.waitUntilReady();
    // Read once the car is ready again, so the bot's answer to the first move is already paid for
    // and the comparison below covers the lost turn alone.
    const int botFuel = bot().botScript.fuel;
    game.waitUntil([] { return car().MI_Btn_6->activeSelf(); }, "the time-out light", 8);
    EXPECT_FALSE(car().MI_Btn_5->activeSelf());
    EXPECT_EQ(level().HUD_Speedometer_text.text(), "67");
    game.wait(4);
    EXPECT_EQ(bot().botScript.fuel, botFuel - 1);
    EXPECT_TRUE(car().MI_Btn_5->activeSelf());
}

TEST_F(Car, TheLeaveQuestionHoldsTheRaceUntilItIsAnswered) {
    start();
    play({"F"});
    pilot.waitUntilReady();
    game.wait(2.5f);
    const int botFuel = bot().botScript.fuel;
    const int moves = car().MoveCounter;
    // Counts the six countdown lights and leaves out MI_Btn_6, which comes on when the time has
    // run out.
    const auto lit = [] {
        const CarCore& core = car();
        return std::ranges::count_if(
            std::array{core.MI_Btn_0, core.MI_Btn_1, core.MI_Btn_2, core.MI_Btn_3, core.MI_Btn_4, core.MI_Btn_5},
            [](const Ref<Object>& light) { return light->activeSelf(); });
    };
    const auto lightsOn = lit();
    const Vec3 place = car().object().position();
    // At least two of the six lights must be out, which shows that the countdown was running
    // before the question stops it.
    ASSERT_LE(lightsOn, 4);

    game.press("Back");
    game.tap(kForward);
    // Much longer than the 8 seconds within which the time-out light is expected further down, so
    // a clock that ran on behind the panel would be noticed.
    game.wait(20);
    EXPECT_TRUE(game.shows("Leave_Race_Panel"));
    EXPECT_EQ(lit(), lightsOn) << "no light goes out while the player is asked";
    EXPECT_FALSE(car().MI_Btn_6->activeSelf());
    EXPECT_EQ(bot().botScript.fuel, botFuel) << "the bot waits too";
    EXPECT_EQ(car().MoveCounter, moves) << "a key does not drive behind the question";
    EXPECT_EQ(car().object().position(), place);

    game.press("Stay in the race");
    EXPECT_EQ(lit(), lightsOn);
    game.waitUntil([] { return car().MI_Btn_6->activeSelf(); }, "the time-out light", 8);
    game.wait(4);
    EXPECT_EQ(bot().botScript.fuel, botFuel - 1) << "the turn is lost as it would have been";
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Car, PaysEverySeventhCleanPressInTheLead) {
    startAlone();
    // With no rival left in the list, nobody can be ahead of the player.
    AIController::self()->carNodes.clear();
    // Each look has to count as two presses, down and up, to make six in all; SP is then the
    // seventh and brings the 600.
    for (int looks = 0; looks < 3; ++looks) play({"LeftMirror"});
    EXPECT_EQ(app().VorlixCredits, 0);
    play({"SP"});
    EXPECT_TRUE(game.sees("Vorlix Credits : 600"));
}

TEST_F(Car, LooksAsideWhileAMirrorIsHeldAndPansTheTopView) {
    startAlone();
    const Object& camera = *car().CarCamera;
    game.pointerDown(game.pixelOf(car().Steering_GO->findDescendant("LeftMirror")));
    game.wait(1);
    // The left mirror turns the view 30 degrees from the car's heading of 300, and letting go
    // brings it back.
    EXPECT_NEAR(camera.yaw(), 270, 3);
    game.pointerUp();
    game.wait(1);
    EXPECT_NEAR(camera.yaw(), 300, 1);

    play({"TV"});
    game.wait(2);
    const Vec3 above = camera.position();
    game.pointerTo({640, 400});
    input().feedButton(MouseButton::Secondary, true);
    // The frames between pressing and dragging fix 640 as the starting point. The pointer then
    // goes 36 pixels to the left and the camera 2.5 units to its right, against the drag.
    game.step(3);
    game.pointerTo({604, 400});
    game.step();
    EXPECT_NEAR(glm::dot(camera.position() - above, camera.right()), 2.5f, 0.01f);
}

TEST_F(Car, LooksAheadAgainWhenAMirrorIsLetGoDuringAMove) {
    start();
    game.pointerDown(game.pixelOf(car().Steering_GO->findDescendant("RightMirror")));
    game.step(2);
    game.tap(kForward);
    // Without a move under way, the release below would test nothing beyond the plain case.
    ASSERT_TRUE(car().isMoveUnderWay());
    game.pointerUp();
    game.wait(1);
    EXPECT_NEAR(car().CarCamera->yaw(), 300, 1);
}

TEST(Cockpit, ShowsTheFifthCellOfEveryMoveAboveTheDashboardOnEveryScreen) {
    // Screen shapes of 4:3, 16:9 and 21:9. Each needs its own Driver, since the display is given
    // at construction.
    for (const Vec2 size : {Vec2(1024, 768), Vec2(1280, 720), Vec2(1680, 720)}) {
        SCOPED_TRACE(size.x);
        Driver game({.display = std::make_shared<NullDisplay>(size)});
        enterLevel6(game);
        game.waitUntil([] { return !CarCore::ins()->IsCrashed; });
        const CarCore& car = *CarCore::ins();
        // Pixel heights count up from the lower edge, so this limit lies 3% of the height above
        // the light, 21.6 pixels at 720.
        const float dashboardTop = game.pixelOf(car.MI_Btn_3->position()).y + size.y * 0.03f;
        for (const WaypointPlace& place : rigWaypoints()) {
            // Waypoints beside or behind the car are not expected in the view ahead.
            if (place.offset.z <= 0) continue;
            const Vec2 pixel = game.pixelOf(car.Path_Detector_GO->child(place.name).position());
            EXPECT_TRUE((Rect{{20, dashboardTop}, size - 20.f}).contains(pixel)) << place.name;
        }
        for (const Ref<DashboardButton>& button : car.Steering_GO->findAllBelow<DashboardButton>()) {
            EXPECT_TRUE(game.canPress(button->object())) << button->Button_Name;
        }
    }
}

// The lowest edge of every button, under its key, keeps clear of the window's lower edge; on a screen narrower than the
// dashboard it is shrunk to the width, and that must not push it down to the edge.
TEST(Cockpit, EveryButtonOfTheDashboardKeepsClearOfTheLowerEdge) {
    for (const Vec2 size : {Vec2(800, 600), Vec2(1024, 768), Vec2(1280, 720), Vec2(2560, 1080)}) {
        SCOPED_TRACE(size.x);
        Driver game({.display = std::make_shared<NullDisplay>(size)});
        enterLevel6(game);
        game.step(2);
        const CarCore& car = *CarCore::ins();
        for (const Ref<DashboardButton>& button : car.Steering_GO->findAllBelow<DashboardButton>()) {
            // The result of the search is dereferenced at once, so every Button_Name needs an
            // entry of the same name in kButtons.
            const auto& layout = *std::ranges::find(dashboard::kButtons, button->Button_Name, &dashboard::Button::name);
            const Object& key = button->object().parent()->child("Key");
            // The point is given in the key's own space, 0.48 of the button's radius below its
            // centre, and taken through the key's pose, so any shrinking of the dashboard is
            // included. At a height of 720 the limit below is 6.48 pixels.
            const Vec2 lowest = game.pixelOf(key.pose().toWorld({0, -layout.radius * 0.48f, 0}));
            // A 1280x720 window leaves 7 pixels under them, a share of its height that no window may go below.
            EXPECT_GT(lowest.y, size.y * 0.009f) << button->Button_Name;
        }
    }
}

/// Presses at any moment: while gliding, in the bots' turn, during the countdown and with panels open.
TEST(CarUnderRandomPresses, NeverHangsOrLeavesItsCell) {
    // W stands twice among the 17 keys, so that the car drives forward more often than it does
    // anything else.
    constexpr std::array kKeys{Key::W,     Key::W,  Key::Q,      Key::E,      Key::A,     Key::D,
                               Key::R,     Key::F,  Key::Space,  Key::Tab,    Key::Z,     Key::Left,
                               Key::Right, Key::Up, Key::Digit1, Key::Digit2, Key::Digit3};
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Driver game({.seed = seed});
        enterLevel6(
            game, {StratPiece::DOUBLE_TURN, StratPiece::REMOVE_CURB, StratPiece::TURBO_SPEED, StratPiece::TURBO_BRAKE});
        Autopilot pilot(game);
        // The dice start from the traced seed too, so a failing run can be repeated.
        Random dice(seed);
        for (int round = 0; round < 8 && !pilot.car().isOver(); ++round) {
            for (int presses = 0; presses < 40; ++presses) {
                game.tap(kKeys[dice.range(0, std::ssize(kKeys))]);
                game.step(dice.range(0, 12));
            }
            // The checks below hold only for a car at rest. An open crash panel is therefore
            // answered first, and the return to the cell awaited after that.
            pilot.waitUntilReady();
            if (pilot.car().IsCrashPanelActive) game.tap(Key::Up);
            pilot.waitUntilReady();
            const CarCore& car = pilot.car();
            ASSERT_LT(glm::distance(car.object().position(), car.CurruntPolygon->position()), 0.1f) << round;
            // The difference is taken round the circle: 359 and 1 are 2 degrees apart, not 358.
            ASSERT_LT(std::abs(deltaAngle(car.object().yaw(), car.Path_Detector_GO->yaw())), 6) << round;
            ASSERT_EQ(car.IsRearGear, car.Gear_Multiplyer == kReverseGear) << round;
        }
    }
}

TEST(CarAndBot, RaceTheSameRaceFromTheSameSeed) {
    // Each call builds its own Driver and lets it go on return, so a race starts from nothing but
    // its seed. The sequence is read while that game still exists.
    const auto race = [](std::uint64_t seed) {
        Driver game({.seed = seed});
        enterLevel6(game);
        Autopilot(game, {.byKeys = true}).raceMoves(10);
        return app().gameSequence.Serialize();
    };
    const std::string first = race(7);
    EXPECT_EQ(race(7), first);
    // Guards the check above, which would also pass if the seed had no influence on the race.
    EXPECT_NE(race(8), first);
}

}  // namespace
}  // namespace vx
