// Whole races in which a seed decides what goes wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/prices.h"
#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "tests/support/online_race.h"
#include "tests/support/seeds.h"

namespace vx {
namespace {

enum class Mishap { None, RunsDry, Idles, Quits, LineBreaks, LineDies, Count };
enum class Phase { Loading, Trial, Table, Grid, Race, Finish, Podium, Count };

/// What befalls one racer, a number of ticks after it has reached a phase.
struct Fate {
    Mishap mishap = Mishap::None;
    Phase phase = Phase::Loading;
    int ticksLeft = 0;
    /// For so many ticks its game stands still in the loading scene.
    int stall = 0;
    bool reached = false;
};

bool hasReached(Phase phase) {
    const Ref<MultiplayerGamePlay> race = MultiplayerGamePlay::self();
    if (!race) return phase == Phase::Loading && runtime().sceneIndex() == scenes::kLoading;
    switch (phase) {
        case Phase::Trial: return race->isReady;
        case Phase::Table: return OnlineDisplay::ins()->TimetrailPanel->activeSelf();
        case Phase::Grid:
        case Phase::Race: return OnlineCar::ins()->hasRaceBegun();
        case Phase::Finish: return std::ranges::count(race->reachOrder, rooms().localActor()) > 0;
        case Phase::Podium: return race->isOver();
        default: return true;
    }
}

class SeededRace : public testing::TestWithParam<int> {
protected:
    SeededRace() {
        // One racer sees the race through, if need be with an empty tank.
        const int stayer = random.range(0, racers);
        for (int i = 0; i < racers; ++i) {
            Fate& fate = fates.emplace_back(drawFate(i == stayer ? Mishap::Idles : Mishap::Count));
            std::printf("racer %d: mishap %d in phase %d\n", i, static_cast<int>(fate.mishap),
                        static_cast<int>(fate.phase));
        }
        favourite = stayer;
        room.server.rooms().setDelay(random.range(0, 20));
        room.crew.meanwhile = [this] { tick(); };
    }

    Fate drawFate(Mishap firstExcluded) {
        Fate fate{.mishap = static_cast<Mishap>(random.range(0, static_cast<int>(firstExcluded))),
                  .phase = static_cast<Phase>(random.range(0, static_cast<int>(Phase::Count))),
                  .stall = random.range(0, 2) * random.range(0, 400)};
        // Nothing drops a racer who idles before the start, and a master who does holds up the room.
        if (fate.mishap == Mishap::Idles) fate.phase = std::clamp(fate.phase, Phase::Grid, Phase::Race);
        if (fate.mishap == Mishap::RunsDry) fate.phase = fate.phase <= Phase::Trial ? Phase::Trial : Phase::Race;
        const bool isLong = fate.phase == Phase::Trial || fate.phase == Phase::Race;
        fate.ticksLeft = isLong ? random.range(0, 2000) : random.range(0, 2) * random.range(0, 30);
        return fate;
    }

    void tick() {
        for (int i = 0; i < racers; ++i) {
            if (hasQuit[i]) continue;
            Driver& game = room.party[i];
            Fate& fate = fates[i];
            stall(game, fate);
            noteReport();
            fate.reached = fate.reached || hasReached(fate.phase);
            if (fate.reached && fate.ticksLeft-- == 0) strike(i, fate.mishap);
        }
        // The word to load the race may have been lost with the last master.
        for (Driver* game : room.crew.present()) {
            const bool isBuilding = game->sceneIndex() == scenes::kPrivateRooms && !runtime().sceneChangePending();
            if (isBuilding && rooms().isMaster() && game->canPress("Start race")) game->press("Start race");
        }
    }

    /// The first master to see the end settles the game. If its line dies just then, the others never hear how it
    /// finished.
    void noteReport() {
        const Ref<MultiplayerGamePlay> race = MultiplayerGamePlay::self();
        if (!reportedWinners && race && race->isOver() && rooms().isMaster()) reportedWinners = race->RaceWinners();
    }

    void stall(Driver& game, Fate& fate) {
        if (fate.stall == 0 || game.sceneIndex() != scenes::kLoading) return;
        std::erase(room.server.drivers, &game);
        if (--fate.stall == 0) room.server.drivers.push_back(&game);
    }

    void strike(int racer, Mishap mishap) {
        Driver& game = room.party[racer];
        switch (mishap) {
            case Mishap::RunsDry: OnlineCar::ins()->Allowed_Move_Count = 0; break;
            case Mishap::Idles: room.crew.idle(game); break;
            case Mishap::LineBreaks: game.roomLine().cut(); break;
            case Mishap::LineDies: game.roomLine().setDead(true); break;
            case Mishap::Quits:
                room.quit(racer);
                hasQuit[racer] = true;
                break;
            default: break;
        }
    }

    /// The bet shows in its ledger how often, and for whom, the service has settled the game.
    void betOnFavourite() {
        room.addSpectator();
        const std::string token = bettor().token, game = toText(room.gameId);
        room.server.post(endpoints::kAddPlayer, {{"token", token}, {"game_id", game}, {"player_type", "2"}});
        const Json reply =
            room.server.post(endpoints::kBetOnPlayer, {{"token", token},
                                                       {"game_id", game},
                                                       {"bet_player", toText(room.party.account(favourite).id)},
                                                       {"bet_player_pos", "1"}});
        ASSERT_EQ(reply["status"], "success") << reply.dump();
        payout = reply["payout"].asInt();
    }

    const TestAccount& bettor() const { return room.party.account(racers); }

    void expectLedger(const TestAccount& account, double gain) {
        double sum = 0;
        for (const LedgerEntry& entry : room.server.service().ledger(account.id)) sum += entry.income - entry.consume;
        EXPECT_EQ(sum, Party::kCredits + gain) << account.name;
        EXPECT_EQ(room.server.service().balance(account.id), sum) << account.name;
    }

    Random random{static_cast<std::uint64_t>(GetParam())};
    const int racers = random.range(2, 5);
    OnlineRace room{
        {.racers = racers, .track = random.range(-1, 3), .first = {.seed = static_cast<std::uint64_t>(GetParam())}}};
    std::vector<Fate> fates;
    std::array<bool, kMostRacersInRoom> hasQuit{};
    int favourite = 0;
    double payout = 0;
    std::optional<std::vector<int>> reportedWinners;
};

TEST_P(SeededRace, EndsAlikeForAllWhoRemainAndIsSettledOnce) {
    RaceCrew& crew = room.crew;
    betOnFavourite();
    room.party[0].pressWhenReady("Start race");
    crew.driveWholeRace();
    // Long enough for a last leaver to be missed, and for the next master to report.
    int ticks = 0;
    crew.driveUntil([&] { return ++ticks > 13 * 60; }, "the reports");

    Driver& witness = room.party[favourite];
    const RaceOutcome outcome = outcomeOn(witness);
    const MultiplayerGamePlay& race = raceOn(witness);
    ASSERT_TRUE(race.isOver());
    EXPECT_EQ(outcome.totalTimes.size() + outcome.outOfRace.size(), race.playerIDs.size()) << outcome;
    for (Driver* game : crew.present()) {
        EXPECT_EQ(outcomeOn(*game), outcome);
        EXPECT_TRUE(game->canPress("Main menu"));
        EXPECT_EQ(game->line().sent(endpoints::kSaveHistory).size(), 1u);
        EXPECT_LE(game->line().sent(endpoints::kEndGame).size() + game->line().sent(endpoints::kCancelGame).size(), 1u);
    }

    const std::vector<int>& winners = reportedWinners.value();
    const bool favouriteWon = !winners.empty() && winners.front() == favourite + 1;
    expectLedger(bettor(), winners.empty() ? 0 : (favouriteWon ? payout : 0) - prices::kBet);
    for (int i = 0; i < racers; ++i) expectLedger(room.party.account(i), 0);
}

const std::pair<int, int> kSeeds = seedRange(3);

// The seed is the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Seed, SeededRace, testing::Range(kSeeds.first, kSeeds.second + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace vx
