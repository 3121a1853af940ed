// Uploads and reports that a hostile client makes up, sent as raw requests. The server pays only what its own records
// justify, and every balance stays the sum of its ledger.
#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/school_pace.h"
#include "tests/server/forged_uploads.h"
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using namespace std::chrono_literals;

// Signs ada up before each test and lets a test send one result under as many ids as it likes. The
// clock stands still unless a test moves it, so uploads in a row arrive at the same moment and the
// pace at which the service pays can be checked to the second.
class Forgery : public ServiceTest {
protected:
    Answer uploadAs(const Player& player, Document statistics, const std::string& id) {
        statistics["upload_id"] = id;
        return upload(player, std::move(statistics));
    }
    /// Moves the clock on by that much play.
    void play(double seconds) {
        // A duration in fractions of a second does not convert to the clock's whole ticks by
        // itself; the cast cuts off what is smaller than a tick.
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }

    const Player ada = signUp("ada");
};

TEST_P(Forgery, OneWinUnderManyIdsPaysOnce) {
    // Five ids within half a second of the test's clock: the id is new each time, but no second
    // race fits into that time.
    for (int id = 0; id < 5; ++id) {
        uploadAs(ada, finish(1, 1, 35000), "win " + std::to_string(id));
        now += 100ms;
    }
    EXPECT_EQ(balance(ada), 35'000);
    for (int time = 0; time < 3; ++time) uploadWithoutId(ada, finish(1, 1, 35000));
    EXPECT_EQ(balance(ada), 35'000) << "an upload without an id is the same upload when its text is";

    now += 1min;
    uploadAs(ada, finish(1, 1, 35000), "a race later");
    EXPECT_EQ(balance(ada), 70'000) << "a real second race pays again";
}

TEST_P(Forgery, ALevelThatNoRaceIsFiledUnderIsRefusedAndOneThatPaysByNoUploadPaysNothing) {
    EXPECT_EQ(upload(ada, finish(levels::kHighest + 1, 1, 35000)).status, 400);
    EXPECT_EQ(upload(ada, finish(0, 1, 35000)).status, 400);
    // These numbers are accepted but earn nothing by an upload, unlike the two above, which are
    // refused outright.
    for (const int level : {levels::kPrivateRooms, levels::kLastEventHeat + 1}) {
        EXPECT_TRUE(upload(ada, finish(level, 1, 35000)).succeeded()) << level;
    }
    EXPECT_EQ(balance(ada), 0);
}

TEST_P(Forgery, CleanMoveBonusesNeedTheirLevelTheirPressesAndTheirTime) {
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(
            uploadAs(ada, withBonuses(finish(1, 1, 35000), 2500, 9000), "lap " + std::to_string(time)).succeeded());
    }
    EXPECT_LE(balance(ada), 60'000);
    EXPECT_EQ(balance(ada), 35'000) << "level 1 pays no bonus";

    const Player bo = signUp("bo");
    service->markLevelsWon(bo.id, 5);
    // Taken after the levels are marked as won, so the differences below hold nothing but what the
    // uploads paid.
    const double before = balance(bo);
    // Ten bonuses are claimed, but a run takes seven presses: 14 / 7 = 2 runs at 600 each make
    // 1200. Place 0 earns no reward of its own.
    uploadAs(bo, withBonuses(finish(6, 0), 10, 14), "two runs of seven");
    EXPECT_EQ(balance(bo) - before, 1200) << "fourteen presses, and a run begun in the lap before, end two runs";
    // No faster than one bonus a second, saved up for a race of level 6 at most.
    const double saved = std::floor(schoolPace::leastSecondsBetweenPayments(6)) * prizes::kSuccessMoveCredit;
    // The 1200 paid before came out of the same allowance, so the flood adds only what is left of
    // it and the sum since the start is the full amount saved. Sent again at the same moment, it
    // finds nothing left.
    uploadAs(bo, withBonuses(finish(6, 0), 2500, 9000), "a flood");
    EXPECT_EQ(balance(bo) - before, saved);
    uploadAs(bo, withBonuses(finish(6, 0), 2500, 9000), "the flood again");
    EXPECT_EQ(balance(bo) - before, saved);
    now += 10s;
    uploadAs(bo, withBonuses(finish(6, 0), 2500, 9000), "ten seconds on");
    // Ten seconds refill ten bonuses, 10 * 600 = 6000, however many are claimed.
    EXPECT_EQ(balance(bo) - before, saved + 6000);
}

TEST_P(Forgery, TheSchoolPaysNoFasterThanItsLevelsCanBeDriven) {
    // The clock does not move in this loop, so all seven wins arrive at one moment, each with its
    // proper reward and an id of its own.
    for (int level = 1; level <= 7; ++level) {
        uploadAs(ada, finish(level, 1, prizes::levelReward(level)), "at once " + std::to_string(level));
    }
    // Each win would open the next level. The allowance holds the longest level's time, in which the first four
    // levels could have been driven one after another; the fifth comes too soon, and level 6 stays locked.
    double paid = 35'000 + 50'000 + 60'000 + 75'000;
    EXPECT_EQ(balance(ada), paid);
    // The fifth win is not merely unpaid but not counted either: level 5 is open and not yet won,
    // which is why the loop below begins there.
    EXPECT_EQ(post(ada, kDsLevel)["level"], 5);

    // A player who drives each level as fast as it can be driven is paid for every one, and not for the same race
    // again at once.
    for (int level = 5; level <= 8; ++level) {
        // Uploads one win and returns the reward claimed for it. The caller adds that to the
        // expected sum only where the service should pay, and drops it for the race that comes too
        // soon.
        const auto race = [&](int heat, const std::string& id) {
            const double reward = level < 8 ? prizes::levelReward(level) : prizes::GrandPrixPrizeForLevel(heat, 1);
            uploadAs(ada, finish(level, 1, reward, heat), fmt::format("level {} {}", level, id));
            return reward;
        };
        play(schoolPace::leastSecondsBetweenPayments(level));
        // Level 8 goes on to heat 2 for its second race, because heat 1 would be refused as a
        // repeat whatever the time; this way only the pace can be the reason.
        paid += race(level < 8 ? 0 : 1, "in time");
        EXPECT_EQ(balance(ada), paid) << "level " << level << " in its least time";
        race(level < 8 ? 0 : 2, "at once");
        EXPECT_EQ(balance(ada), paid) << "level " << level << " again at once";
    }

    // The guided tutorial pays as level 1, after all of its spoken hints. A guest's tutorial and first level arrive
    // together when the guest signs up, and both pay.
    const Player bo = signUp("bo");
    uploadAs(bo, finish(1, 1, prizes::kTutorialReward), "the tutorial");
    uploadAs(bo, finish(1, 1, 35000), "level 1");
    // The first two uploads pay 1000 + 35,000 = 36,000 at one moment, and this third one nothing.
    uploadAs(bo, finish(1, 1, prizes::kTutorialReward), "the tutorial again at once");
    EXPECT_EQ(balance(bo), 36'000);
    // The tutorial and the level are both filed as level 1, which is listed once.
    EXPECT_EQ(post(bo, kDsLevel)["won_levels"], Document::parse("[1]"));
    play(schoolPace::kTutorialSeconds);
    uploadAs(bo, finish(1, 1, prizes::kTutorialReward), "the tutorial again");
    EXPECT_EQ(balance(bo), 37'000);
}

TEST_P(Forgery, ALockedLevelPaysNothingAndStaysLocked) {
    for (int id = 0; id < 3; ++id) {
        uploadAs(ada, finish(7, 1, 175000), "forged " + std::to_string(id));
        // A minute between the tries and a new id for each rule out pace and repetition as
        // reasons, so the lock alone keeps the balance at 0.
        now += 1min;
    }
    uploadWithoutId(ada, finish(7, 1, 175000));
    EXPECT_EQ(balance(ada), 0);
    EXPECT_EQ(post(ada, kDsLevel)["level"], 1);

    // The refused uploads leave no trace that would hold up an honest win of level 1.
    upload(ada, finish(1, 1, 35000));
    EXPECT_EQ(post(ada, kDsLevel)["level"], 2) << "won levels still open the next";
}

TEST_P(Forgery, AGrandPrixHeatPaysOnceAndInOrder) {
    // Opens level 8 without any uploads, so none of the allowance for time is used up on the way
    // there.
    service->markLevelsWon(ada.id, 7);
    for (int time = 0; time < 4; ++time) {
        uploadAs(ada, finish(8, 1, 15000, 1), "heat 1, try " + std::to_string(time));
        // A minute passes after each try, so the three later ones go unpaid because heat 1 has
        // been paid and not because they come too fast.
        now += 1min;
    }
    EXPECT_EQ(balance(ada), 15'000);
    // After heat 1 only heat 2 is due. The jump pays nothing and does not move the order on, as
    // heat 2 below still pays its 18,000.
    uploadAs(ada, finish(8, 1, 27000, 5), "heat 5 at once");
    EXPECT_EQ(balance(ada), 15'000);
    uploadAs(ada, finish(8, 1, 18000, 2), "heat 2");
    EXPECT_EQ(balance(ada), 33'000);

    const Player bo = signUp("bo");
    uploadAs(bo, finish(8, 1, 15000, 1), "before the school is done");
    EXPECT_EQ(balance(bo), 0);
}

TEST_P(Forgery, EventHeatsPayNoFasterThanTheyAreRaced) {
    // Buys a ticket for the event, then lets the room see ada win before each of her three
    // reports, so that only the time between the heats differs from one run to the next.
    const auto runEvent = [this](const std::string& run, std::chrono::seconds between) {
        post(ada, kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}});
        for (int heat = 1; heat <= 3; ++heat) {
            raceHeat(ada, 1, 1);
            Document statistics = finish(10, 1, 0, heat);
            statistics["upload_id"] = run + std::to_string(heat);
            upload(ada, std::move(statistics), 1);
            now += between;
        }
    };
    service->grantCredits(ada.id, 100'000);
    runEvent("all at once ", 0s);
    // The ticket costs the whole 100,000 granted, so the balance is what the heats paid.
    EXPECT_EQ(balance(ada), 18'000) << "three heats in no time are one race";
    // The two unpaid heats still count as raced: the ticket is used up and cannot be played again
    // for the missing prizes.
    EXPECT_TRUE(post(ada, kAvailableTicket, {{"event_id", "1"}}).declined()) << "the run is over all the same";

    now += 5min;
    service->grantCredits(ada.id, 100'000);
    runEvent("raced ", 5min);
    EXPECT_EQ(balance(ada), 18'000 + 630'000);
}

TEST_P(Forgery, AnEventHeatPaysOnlyForARaceOfTheEventsRoomsAndNoBetterThanTheRoomSawIt) {
    const auto report = [this](int heat, int place, const std::string& id) {
        Document statistics = finish(10, place, 0, heat);
        statistics["upload_id"] = id;
        upload(ada, std::move(statistics), 1);
    };
    // Asks the service which heat it expects next, which shows whether a report was counted even
    // when it paid nothing.
    const auto nextHeat = [this] { return post(ada, kSubLevel, {{"level", "10"}, {"event_id", "1"}})["mySublevel"]; };
    service->grantCredits(ada.id, 100'000);
    post(ada, kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}});
    report(1, 1, "no race at all");
    openRoom("den", {ada});
    race("den", {ada});
    report(1, 1, "a race of another room");
    RaceResult& alone = races[raceHeat(ada, 1, 1)];
    // Cuts the result down to a race in which ada was the only racer and the only one to finish.
    alone.racers = alone.finishers = {ada.id};
    report(1, 1, "a race against nobody");
    EXPECT_EQ(balance(ada), 0);
    EXPECT_EQ(nextHeat(), 1) << "neither counts as the heat";

    raceHeat(ada, 1, 3);
    // The room saw third place, so the 6,000 of third place are paid and not the 18,000 that first
    // place in this heat earns.
    report(1, 1, "third, claimed first");
    EXPECT_EQ(balance(ada), 6'000);
    // Enough time has passed for another heat, so what refuses the report is that its race was
    // already used for heat 1.
    now += 5min;
    report(2, 1, "the same race again");
    EXPECT_EQ(balance(ada), 6'000);
    EXPECT_EQ(nextHeat(), 2);

    // Reported before the room has seen the end, paid when it has.
    const std::int64_t serial = raceHeat(ada, 1, 2);
    RaceResult& underWay = races[serial];
    // Takes the finished result away and leaves the lobby and the racers alone, which is how a
    // race looks while it is still being driven.
    const RaceResult over = std::exchange(underWay, {.lobby = underWay.lobby, .racers = underWay.racers});
    report(2, 1, "second, claimed first");
    EXPECT_EQ(balance(ada), 6'000);
    underWay = over;
    // No further upload follows: the report from before is kept, and the news of the finished race
    // pays it with the 54,000 of second place.
    tellRaces();
    EXPECT_EQ(balance(ada), 6'000 + 54'000);
    EXPECT_EQ(nextHeat(), 3);
}

TEST_P(Forgery, TwoRacersNamingDifferentWinnersPayNoBet) {
    const Player bo = signUp("bo"), sam = signUp("sam", 500'000);
    openRoom("den", {ada, bo}, {sam});
    const std::string game = createGame(ada, "den");
    post(sam, kAddPlayer, {{"game_id", game}, {"player_type", "2"}});
    ASSERT_TRUE(post(sam, kBetOnPlayer, {{"game_id", game}, {"bet_player", bo.idText()}}).succeeded());

    // Even the first report is answered with 409: before the room has seen a finish, one racer's
    // word does not settle a game that has bets on it.
    EXPECT_EQ(post(ada, kEndGame, {{"game_id", game}, {"winner_player", ada.idText()}}).status, 409);
    EXPECT_EQ(post(bo, kEndGame, {{"game_id", game}, {"winner_player", bo.idText()}}).status, 409);
    EXPECT_TRUE(post(sam, kGetReward, {{"game_id", game}, {"player_id", sam.idText()}}).declined());
    EXPECT_EQ(balance(sam), 400'000);

    // The room's word ends the game with its winner, and a racer who names another changes nothing.
    race("den", {ada, bo});
    // The room saw ada ahead, and sam backed bo. Had this report of bo's decided the winner, sam
    // would now have a reward to collect.
    EXPECT_TRUE(post(bo, kEndGame, {{"game_id", game}, {"winner_player", bo.idText()}}).succeeded());
    EXPECT_TRUE(post(bo, kEndGame, {{"game_id", game}, {"winner_player", ada.idText()}}).succeeded());
    EXPECT_TRUE(post(sam, kGetReward, {{"game_id", game}, {"player_id", sam.idText()}}).declined());
    EXPECT_EQ(balance(sam), 400'000);
}

TEST_P(Forgery, OddsComeFromTheGamesThatTheRoomsSaw) {
    const Player bo = signUp("bo"), sam = signUp("sam", 500'000);
    upload(ada, finish(3, 1));
    for (int loss = 0; loss < 200; ++loss) {
        Document lost = finish(4, 5);
        // Gives each loss a text of its own, since uploads without an id and with equal text count
        // as one.
        lost["trackID"] = loss;
        upload(ada, lost);
    }
    openRoom("den", {ada, bo}, {sam});
    const std::string game = createGame(ada, "den");
    post(sam, kAddPlayer, {{"game_id", game}, {"player_type", "2"}});
    // The school's one win and 200 losses and the absurd position must all leave the odds alone,
    // so the payout equals the stake of 100,000.
    const Answer placed =
        post(sam, kBetOnPlayer, {{"game_id", game}, {"bet_player", ada.idText()}, {"bet_player_pos", "1000000"}});
    EXPECT_EQ(placed["payout"], 100'000) << "neither has won a game in a room";

    race("den", {ada, bo});
    post(bo, kEndGame, {{"game_id", game}, {"winner_player", ada.idText()}});
    EXPECT_EQ(post(sam, kGetReward, {{"game_id", game}, {"player_id", sam.idText()}})["reward"], 100'000);
    // 500,000 less the stake of 100,000, plus the 100,000 paid out.
    EXPECT_EQ(balance(sam), 500'000);
    // Ada's win was on level 3, which was still locked for her, and naming the winner earns a
    // racer nothing.
    EXPECT_EQ(balance(ada), 0);
}

VORLIX_ON_BOTH_STORES(Forgery);

}  // namespace
}  // namespace vx::webtest
