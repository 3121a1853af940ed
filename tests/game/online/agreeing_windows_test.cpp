// Every window of a room, racer's or spectator's, tells the same race: at each round and at the end.
#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "game/online/race/multiplayer_game_play.h"
#include "game/race/car/online_car.h"
#include "tests/support/online_race.h"
#include "tests/support/race_view.h"
#include "tests/support/track_crew.h"
#include "tests/support/watched_room.h"

namespace vx {
namespace {

using testing::IsEmpty;

class AgreeingWindows : public testing::Test {
protected:
    static constexpr int kSettleFrames = 4;

    /// Each racer who still races may move. With `andStill`, no car is under way either.
    bool allMayMove(bool andStill) {
        int racing = 0;
        for (Driver* game : room.crew.present()) {
            const Ref<MultiplayerGamePlay> race =
                game->use().sceneChangePending() ? nullptr : MultiplayerGamePlay::self();
            if (!race || !race->isReady || race->IsTimetrial || race->isOver()) return false;
            if (std::ranges::count(race->reachOrder, rooms().localActor()) > 0) continue;
            if (!race->IsMyTurn || (andStill && OnlineCar::ins()->IsMoving())) return false;
            ++racing;
        }
        return racing > 0;
    }

    std::vector<RaceView> views() {
        std::vector<RaceView> all;
        for (Driver* game : room.party.games()) all.push_back(raceViewOf(*game));
        return all;
    }

    /// Compares the windows at the start of each round, the first included.
    void compareEachRound() {
        room.crew.meanwhile = [this] {
            const bool starts = allMayMove(false);
            if (starts && !wasRoundStart_ && !hasDiffered_) {
                ++rounds;
                // The last moves end, and what the racers publish then reaches the others.
                Driver& any = *room.party.games().front();
                any.waitUntil([this] { return allMayMove(true); }, "the moves' ends", 2);
                any.step(kSettleFrames);
                const std::vector<std::string> differences = disagreements(views());
                EXPECT_THAT(differences, IsEmpty()) << "round " << rounds;
                hasDiffered_ = !differences.empty();
            }
            wasRoundStart_ = starts;
        };
    }

    /// A spectator is in, and the racers are on the grid with the first round about to be compared.
    Driver& watchTheStart() {
        Driver& spectator = room.admit();
        room.party.enterRace();
        room.waitForCars(spectator);
        room.crew.driveTimeTrial();
        compareEachRound();
        room.crew.startRace();
        return spectator;
    }

    explicit AgreeingWindows(int track = 0) : room({.racers = 3, .password = "secret", .readyMadeTrack = track}) {}

    WatchedRoom room;
    int rounds = 0;

private:
    bool wasRoundStart_ = false;
    bool hasDiffered_ = false;
};

TEST_F(AgreeingWindows, FromTheGridToThePodium) {
    Driver& spectator = watchTheStart();
    room.crew.driveToEnd();
    spectator.wait(2);
    EXPECT_GT(rounds, 20);
    EXPECT_THAT(disagreements(views()), IsEmpty());
}

struct AgreeingWindowsOnABuiltTrack : AgreeingWindows {
    AgreeingWindowsOnABuiltTrack() : AgreeingWindows(-1) {}
};

TEST_F(AgreeingWindowsOnABuiltTrack, FromTheGridToThePodium) {
    TrackCrew(room.racerGames).closeTrack();
    watchTheStart();
    room.crew.driveToEnd();
    EXPECT_GT(rounds, 20);
}

TEST_F(AgreeingWindows, ARacerWhoLeavesIsNamedAndGoesFromEveryTrack) {
    Driver& spectator = watchTheStart();
    room.crew.driveUntil([this] { return rounds >= 8; }, "some rounds");
    room.crew.forget(room.party[2]);
    room.party.quit(2);
    spectator.wait(0.5f);
    // In the words of every other way of leaving, to the racers and the spectator alike.
    for (int racer : {0, 1}) EXPECT_TRUE(room.party[racer].sees("Cleo left the room."));
    EXPECT_TRUE(spectator.sees("Cleo left the room."));
    room.crew.driveToEnd();
    spectator.wait(2);
    EXPECT_GT(rounds, 20);
    EXPECT_THAT(disagreements(views()), IsEmpty());
}

TEST_F(AgreeingWindows, ARaceThatNobodyFinishesEndsAlikeInEveryWindow) {
    Driver& spectator = watchTheStart();
    room.crew.driveUntil([this] { return rounds >= 3; }, "some rounds");
    for (Driver* racer : room.racerGames) room.crew.idle(*racer);
    room.crew.driveToEnd();
    spectator.wait(2);
    EXPECT_THAT(disagreements(views()), IsEmpty());
    for (Driver* racer : room.racerGames) {
        EXPECT_EQ(outcomeOn(*racer).outOfRace.size(), 3u) << outcomeOn(*racer);
        EXPECT_FALSE(racer->shows("Podium"));
        EXPECT_TRUE(racer->sees("Ada(Inactive)") && racer->sees("Ben(Inactive)") && racer->sees("Cleo(Inactive)"));
        EXPECT_TRUE(racer->canPress("Main menu"));
        racer->press("Statistics");
        EXPECT_TRUE(racer->sees("#-"));
    }
}

/// What each window shows at the pass that begins a round, as the other windows take theirs, by round.
using RoundViews = std::map<int, std::vector<RaceView>>;

void takeRoundViews(Driver& game, RoundViews& views) {
    MultiplayerGamePlay& race = raceOn(game);
    rooms().onMessage(race, "UpdateTurn", [&game, &race, &views, shown = race.roundsBegun](int) mutable {
        if (std::exchange(shown, race.roundsBegun) != race.roundsBegun) {
            views[race.roundsBegun].push_back(raceViewOf(game));
        }
    });
}

TEST(AgreeingRounds, ACrashedCarsWayBackCountsAtTheSamePassInEveryWindow) {
    OnlineRace race({.racers = 2});
    race.enter();
    race.skipTrials();
    race.start();
    RoundViews views;
    for (int racer : {0, 1}) takeRoundViews(race[racer], views);

    // Ben, from the cell behind Ada, drives onto hers: he crashes and has passed, and she has not yet.
    placeBehindPole(race[1]);
    Autopilot(race[1], {.byKeys = true}).play("F");
    ASSERT_TRUE(OnlineCar::ins()->IsCrashPanelActive);
    const int round = raceOn(race[0]).roundsBegun;
    ASSERT_TRUE(raceOn(race[0]).IsMyTurn);

    // Ada's pass, which ends the round, is still on its way to Ben when he answers the panel.
    race[1].roomLine().setDead(true);
    race[0].waitUntil([&] { return raceOn(race[0]).roundsBegun > round; }, "Ada's pass");
    race[1].tap(Key::Up);
    race[1].step(5);
    race[1].roomLine().setDead(false);
    race[1].waitUntil([&] { return raceOn(race[1]).roundsBegun > round; }, "the next round");
    race[1].step(10);

    ASSERT_EQ(views[round + 1].size(), 2u);
    EXPECT_THAT(disagreements(views[round + 1]), IsEmpty());
    // The way back counts from the round after.
    const std::string progress = "car 2 progress";
    const RaceView now = raceViewOf(race[0]);
    EXPECT_NE(views[round + 1].front().claims.at(progress), now.claims.at(progress));
    EXPECT_THAT(disagreements({now, raceViewOf(race[1])}), IsEmpty());
}

}  // namespace
}  // namespace vx
