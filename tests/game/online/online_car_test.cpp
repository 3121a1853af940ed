// The racer's own side of an online race: its car, display, set-up and strat parts, in the heats and the ticket rooms.
#include "game/race/car/online_car.h"

#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "engine/net/room_client.h"
#include "engine/physics/collider.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/online/room_keys.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_rewards.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/sector_board.h"
#include "game/race/control/strat_parts.h"
#include "game/track/lattice.h"
#include "tests/support/online_race.h"

namespace vx {
namespace {

// Singletons belong to the game window in use, so this and display() answer for whichever racer
// was last picked or driven. Pick the racer first: after race[1].use() the car is Ben's.
OnlineCar& car() { return *OnlineCar::ins(); }
OnlineDisplay& display() { return *OnlineDisplay::ins(); }
// A key that was never published reads as -1, which no check here expects, so it cannot pass for a
// real 0 or 1.
int published(std::string_view key) { return rooms().localPlayer().properties.getInt(key, -1); }

// Places count from 1, and 0 means that the racer stands within kArrived of no grid cell. The
// first cell that is close enough wins; the nearest is not sought.
int gridPlaceOf(const Object& racer) {
    for (int place = 1; place <= kMostRacersInRoom; ++place) {
        if (distance(gridCell(place)->position(), racer.position()) < MultiplayerOpponent::kArrived) return place;
    }
    return 0;
}

// Puts the part straight into the local list, without a purchase at the service, then brings up
// the parts with Tab and presses this one by its title. The add must come first, or there would be
// nothing to press.
void selectPart(Driver& game, StratPiece part) {
    game.use();
    StratParts::self()->myStratParts.add(part);
    game.tap(Key::Tab);
    game.pressWhenReady(infoOf(part).title);
}

/// A few moves past the line, and then as if the next one completed the tokens of the last lap.
void finishByTokens(Driver& game) {
    Autopilot pilot(game, {.byKeys = true});
    pilot.raceMoves(3);
    MultiplayerGamePlay& race = raceOn(game);
    // Laps are kept by actor number. The made-up laps are timed from the start of this racer's
    // first one.
    const float start = race.playerLaps.at(rooms().localActor()).front().startTime;
    // maxLaps is one more than the laps to drive: for four laps it is 5, so this reports laps 1, 2
    // and 3, a tenth of a second apart, and leaves lap 4 to the real move below.
    for (int lap = 1; lap < app().maxLaps - 1; ++lap) race.LapComplete(start + 0.1f * static_cast<float>(lap), lap);
    car().MyCurrentLap = car().ActualLap = app().maxLaps - 1;
    car().tokenDisplacement = 1000;
    // Booked on the last lap, so the counts of the laps before it stay as driven; a later check
    // relies on lap 1 having exactly three moves.
    for (int move = 0; move < 20; ++move) app().gameStats.AddDrivingStraight(car().ActualLap);
    pilot.raceMoves(1);
    game.step(10);
}

// Each test runs once as a heat and once as a ticket room, so an expectation that differs between
// the two has to ask GetParam().
class OnlineCarIn : public testing::TestWithParam<RaceMode> {
protected:
    OnlineRace& enterTrial(int racers) {
        race_.emplace(OnlineRaceOptions{.racers = racers, .mode = GetParam()}).enter();
        return *race_;
    }

    OnlineRace& enterRace(int racers) {
        // The reference from enterTrial and the one returned here name the same race, which lives
        // until the test ends or another enterTrial replaces it.
        enterTrial(racers).skipTrials();
        race_->start();
        return *race_;
    }

private:
    std::optional<OnlineRace> race_;
};

TEST_P(OnlineCarIn, AMoveIsPublishedAndPassesTheTurnButGearsWorkOn) {
    OnlineRace& race = enterRace(2);
    Autopilot ada(race[0], {.byKeys = true});
    ada.play("F");
    // One move leaves 54 of fuel; the 5 added below without a move must then be published as 59.
    EXPECT_EQ(published(playerKeys::kFuel), 54);
    EXPECT_EQ(published(playerKeys::kSpeed), 100);
    EXPECT_TRUE(car().MI_Btn_6->activeSelf() && !car().MI_Btn_0->activeSelf());

    // With the turn passed, F must do nothing, so MoveCounter stays at 1, while S still changes
    // the gear of the car. That gear is not published yet, hence 2 in the car and 1 in what the
    // others read.
    ada.press("F");
    ada.press("S");
    EXPECT_EQ(car().MoveCounter, 1);
    EXPECT_EQ(car().Gear_Multiplyer, 2);
    EXPECT_EQ(published(playerKeys::kGear), 1);
    // Fuel that comes between moves, as from a refuel, takes no word of the chosen gear with it.
    car().Allowed_Move_Count += 5;
    race[0].step(2);
    EXPECT_EQ(published(playerKeys::kFuel), 59);
    EXPECT_EQ(published(playerKeys::kGear), 1);

    // The two buttons swap back only when the turn returns, so the wait has to come before they
    // are looked at.
    ada.waitUntilReady();
    EXPECT_TRUE(!car().MI_Btn_6->activeSelf() && car().MI_Btn_0->activeSelf());
    race[0].wait(1.1f);
    EXPECT_TRUE(!car().MI_Btn_3->activeSelf() && car().MI_Btn_4->activeSelf());
}

TEST_P(OnlineCarIn, ExtraTurnGivesTwoMovesInARoundAndWeatherReachesTheOthers) {
    OnlineRace& race = enterRace(2);
    Autopilot ada(race[0], {.byKeys = true});
    selectPart(race[0], StratPiece::EXTRA_TURN);
    ada.play("F");
    // The extra turn keeps the turn with Ada after her move, with more than 2.8 seconds on the
    // timer. The weather part gives no such turn, so her second move passes it on.
    EXPECT_TRUE(RaceRoom::self()->IsMyTurn);
    EXPECT_GT(RaceRoom::self()->timer, 2.8f);
    selectPart(race[0], StratPiece::WEATHER);
    ada.play("F");
    EXPECT_FALSE(RaceRoom::self()->IsMyTurn);
    EXPECT_EQ(car().MoveCounter, 2);
    EXPECT_TRUE(StratParts::self()->myStratParts.entries().empty());
    // Weather is read in Ben's window, since Ada's own display would say nothing about what was
    // sent.
    race[1].use();
    EXPECT_EQ(display().WeatherNo(), kRainTyres);
}

TEST_P(OnlineCarIn, APartThatWasBoughtIsOfferedInTheRaceAndUsedUpAtTheService) {
    // Built here rather than through enterRace, because the parts must be bought before the race
    // is entered.
    OnlineRace race({.mode = GetParam()});
    const std::pair<std::string, std::string> token{"token", race.party.account(0).token};
    // Two are bought and one is played, so a count of 1 at the end tells one use from none, which
    // would leave 2, and from a list that was emptied.
    for (int i = 0; i < 2; ++i)
        race.server.post(endpoints::kPurchaseStratPart, {token, {"strat_part", "WEATHER_PART"}});
    race.enter();
    race.skipTrials();
    race.start();
    race[0].tap(Key::Tab);
    race[0].pressWhenReady("Weather");
    race.crew.driveUntil([&] { return race[0].sees("completed lap 1"); }, "a lap");
    EXPECT_EQ(race.server.post(endpoints::kMyStratParts, {token})["WEATHER_PART"].text(), "1");
}

TEST_P(OnlineCarIn, ARacerWhoRunsDryIsOutAndTheNewsDoesNotPileUpOverItsPanel) {
    OnlineRace& race = enterRace(2);
    car().Allowed_Move_Count = 0;
    race[0].tap(Key::W);
    race[0].waitForText("You Run Dry");
    EXPECT_TRUE(race[1].sees("Ada ran out of fuel and is out of the race."));
    // Long enough for the news to go; Ada's own panel must then stand without it.
    race[0].wait(6);
    EXPECT_FALSE(race[0].sees("Ada ran out of fuel"));
    // Ben is the one still driving. Ada, though out, must get the podium at the end and a button
    // to the menu.
    race.crew.driveToEnd();
    EXPECT_TRUE(race[0].shows("Podium") && race[0].canPress("Podium/Row/Main menu"));
}

TEST_P(OnlineCarIn, DrivingOntoAnotherCarCrashesAndTheOthersSeeTheCarPutBack) {
    OnlineRace& race = enterRace(2);
    const Vec3 start = placeBehindPole(race[1]);
    Autopilot(race[1], {.byKeys = true}).play("F");
    ASSERT_TRUE(car().IsCrashPanelActive);
    EXPECT_EQ(published(playerKeys::kMotor), 1);

    race[1].tap(Key::Up);
    // Waiting in race[0] also makes Ada's window the one in use. There Ben is an opponent under
    // his actor number, 2, and car() below is Ada's: the car that was hit counts no crash.
    race[0].wait(2);
    EXPECT_TRUE(OnlineSetup::self()->opponents.at(2)->get<MultiplayerOpponent>().IsOnDestination(start));
    EXPECT_EQ(car().CrashCount, 0);
}

TEST_P(OnlineCarIn, TheTopViewOffersWhatTheDashboardDoes) {
    OnlineRace& race = enterRace(1);
    Autopilot ada(race[0], {.byKeys = true});
    ada.play("F");
    ada.play("S");
    // What matters is the top view between turns, so the moves must have spent the turn before the
    // view is opened.
    ASSERT_FALSE(car().IsTurnAllowed);
    ada.press("TV");
    race[0].wait(0.5f);
    EXPECT_TRUE(display().topView.L1_Button->isActive());
    EXPECT_FALSE(display().topView.L2_Button->isActive());
}

TEST_P(OnlineCarIn, ATrialThatEndsAnywhereLeavesNothingToTheRace) {
    OnlineRace& race = enterTrial(4);
    // Ada stays in her box, Ben runs dry, Cleo has crashed and Dev is under way.
    race.skipTrial(0);
    Autopilot ben(race[1]), cleo(race[2]), dev(race[3]);
    ben.raceMoves(3);
    // Ben's window is still in use after his moves, so this empties his tank and not another's.
    car().Allowed_Move_Count = 0;
    ben.play("F");
    EXPECT_TRUE(race[1].sees("(time over)"));
    // An empty tank ends only the trial; it must not put the racer out of the race to come.
    EXPECT_TRUE(RaceRoom::self()->outOfRace.empty());
    cleo.raceMoves(8);
    cleo.crashIntoCurb();
    race.skipTrial(2);
    dev.raceMoves(8);
    dev.waitUntilReady();
    // Begins a move without waiting for its end, so that the trial is cut off while the car is
    // still moving.
    dev.tryRaceMove();
    race.skipTrial(3);
    race.start();

    for (int racer = 0; racer < 4; ++racer) {
        SCOPED_TRACE(racer);
        EXPECT_FALSE(race[racer].shows("PitStopUI") || car().IsCrashPanelActive || car().isOver());
        // The trials ended in the order of the racers, so index 0 stands on place 1 and index 3 on
        // place 4.
        EXPECT_EQ(gridPlaceOf(car().object()), racer + 1);
        EXPECT_EQ((std::array{car().MyCurrentLap, car().tokenDisplacement, car().CrashCount, car().Gear_Multiplyer}),
                  (std::array{0, 0, 0, 1}));
        EXPECT_EQ(car().Allowed_Move_Count, kFullTank);
        EXPECT_EQ(timeScale(), 1);
        // The speed is that of the race's own moves, of which there are none yet.
        EXPECT_EQ(display().HUD_Speedometer_text.text(), "0");
    }
    // Dev's trial was cut off in mid-move; a completed lap shows that nothing of that move still
    // blocks the car.
    race.crew.driveUntil([&] { return race[3].sees("Dev completed lap 1"); }, "a lap", 120);
}

TEST_P(OnlineCarIn, ACrashPanelLeftOpenDoesNotHoldUpTheTrial) {
    OnlineRace& race = enterTrial(1);
    Autopilot ada(race[0]);
    ada.raceMoves(8);
    ada.crashIntoCurb();
    ASSERT_TRUE(car().IsCrashPanelActive);
    // Leaves one second of the trial. The steps below are 1.5 seconds of frames, so the trial has
    // been over for half a second when the panel is checked.
    OnlineSetup::self()->totalTrackTime = 1;
    race[0].step(roundToInt(1.5f / kFrameTime));
    EXPECT_FALSE(car().IsCrashPanelActive);
    EXPECT_TRUE(race[0].canPress("btnRace"));
}

TEST_P(OnlineCarIn, LeaversNeitherHoldUpTheStartNorTakeAGridCell) {
    OnlineRace& race = enterTrial(4);
    // Dev, index 3, is still in the trial, so the start must wait even after Ada has quit. Once
    // Dev quits too, nobody is left to wait for.
    for (const int racer : {0, 1, 2}) race.skipTrial(racer);
    race.quit(0);
    race[1].step(4);
    EXPECT_FALSE(race[1].canPress("btnRace"));
    race.quit(3);
    race.start();
    for (const int racer : {1, 2}) {
        race[racer].use();
        const auto& cars = OnlineSetup::self()->opponents;
        // For index 1 the other car is actor 4 - 1 = 3 on place 3 - 1 = 2; for index 2 it is actor
        // 2 on place 1. So the two who stayed close up to the first cells.
        EXPECT_EQ(gridPlaceOf(car().object()), racer);
        EXPECT_EQ(gridPlaceOf(*cars.at(4 - racer)), 3 - racer);
        EXPECT_FALSE(cars.at(1)->activeSelf() || cars.at(4)->activeSelf());
        EXPECT_EQ(RaceRoom::self()->outOfRace.size(), 2u);
        EXPECT_LE(RaceRoom::self()->MyPositionInRace, 2);
    }
}

TEST_P(OnlineCarIn, AFinishCountedByTokensReachesThePodiumWithItsPrize) {
    OnlineRace& race = enterRace(1);
    // Must be in place before the finish, when the podium shows the prize. It says two players
    // although only one drives.
    TR_Rewards::self() = {.RoomTicket = 1000, .NumPlayers = 2};
    finishByTokens(race[0]);
    EXPECT_EQ(display().txtPosName[0]->text, "Ada");
    EXPECT_EQ(display().txtPosReward[0]->text, GetParam() == RaceMode::Heat ? "18,000 VC" : "1,261 VC");
    EXPECT_EQ(race[0].layoutFaults(), std::vector<std::string>{});
    EXPECT_EQ(service().prevStats.GetMovesPerLap(0), 0) << "the trial, in which the car stood still";
    EXPECT_EQ(service().prevStats.GetMovesPerLap(1), 3);
}

INSTANTIATE_TEST_SUITE_P(Mode, OnlineCarIn, testing::Values(RaceMode::Heat, RaceMode::TicketRoom),
                         [](const auto& mode) { return mode.param == RaceMode::Heat ? "Heat" : "TicketRoom"; });

// A car that stops on the line counts its trial lap only as its next move leaves the line, and by then that move is in
// its average speed. The trial's time is the lap's as the car reached the line, the one that the lap boards show.
TEST(OnlineTrial, TakesTheLapsTimeAtTheLineAsTheBoardsDo) {
    for (const auto& [track, topGear] : {std::pair{1, 5}, {2, 3}, {2, 4}}) {
        OnlineRace race({.racers = 1, .track = track});
        race.enter();
        Autopilot(race[0], {.topGear = topGear}).race();
        race[0].step(10);
        const auto& times = raceOn(race[0]).timeTrialTimes;
        ASSERT_EQ(times.size(), 1u);
        // Compared for exact equality: the trial has to take over the very value on the board, not
        // a second measurement of the same lap.
        EXPECT_EQ(times.begin()->second, SectorBoard::ins()->sector3Record) << track << " " << topGear;
    }
}

TEST(TicketRace, HasTheRoomsLapsOrFour) {
    // A usable number is taken as it stands, so "2" gives maxLaps 3. A word and a negative number
    // both fall back to four laps, which gives 5.
    for (const auto& [setting, laps] : {std::pair{"2", 2}, {"many", 4}, {"-1", 4}}) {
        OnlineRace race({.mode = RaceMode::TicketRoom});
        rooms().setRoomProperty(roomKeys::kLaps, setting);
        race.enter();
        race.skipTrials();
        race.crew.startRace();
        EXPECT_EQ(app().maxLaps, laps + 1) << setting;
    }
}

TEST(EventRace, AsksForTheCouponOfTheRealPlaceAndKeepsItsCodeOutOfTheLog) {
    OnlineRace race({.racers = 2, .mode = RaceMode::GrandPrixEvent});
    race.enter();
    race.skipTrials();
    race.start();
    race[1].line().answerWith(endpoints::kGpeCouponWinner, 200,
                              R"({"status": "success", "data": [{"position": 2, "coupon_position": "K7Q2"}]})");
    app().GPE_2nd_Prize = 700;
    const int stage = app().GPE_SUB_LVL;
    // Ada finishes first so that Ben's real place is the second, the one for which the answer and
    // the prize above are prepared. Ben's window is the last one driven, so app() below is his.
    finishByTokens(race[0]);
    finishByTokens(race[1]);
    EXPECT_EQ(app().GPE_SUB_LVL, stage + 1);
    EXPECT_TRUE(race[1].sees("you got 33% Coupon Code") && race[1].sees("K7Q2") && race[1].sees("700 VC"));
    EXPECT_FALSE(race[1].logged("K7Q2"));
}

TEST(EventRace, TellsAFinishTimeThatWasNotKeptInWordsAndOneThatWasNotAtAll) {
    OnlineRace race({.racers = 2, .mode = RaceMode::GrandPrixEvent});
    race.enter();
    race.skipTrials();
    race.start();
    // Only Ada's game gets this answer, so one race shows both texts.
    race[0].line().answerWith(endpoints::kGpeRaceComplete, 200, R"({"status": "error"})");
    finishByTokens(race[0]);
    finishByTokens(race[1]);
    for (int racer = 0; racer < 2; ++racer) {
        // Gives the answer time to arrive and puts this racer's window in use, from which
        // raceCompleteText is then read.
        race[racer].wait(1);
        ASSERT_FALSE(race[racer].line().sent(endpoints::kGpeRaceComplete).empty()) << racer;
        const std::string text = Ryn_GameController::ins()->raceCompleteText->text;
        EXPECT_TRUE(text.ends_with(racer == 0 ? "Your finish time could not be recorded." : "Get Ready !!!")) << text;
        // The status word of the answer is meant for the game, so neither player may read it on
        // the screen.
        EXPECT_FALSE(race[racer].sees("success") || race[racer].sees("error")) << racer;
    }
}

}  // namespace
}  // namespace vx
