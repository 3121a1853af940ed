// Racers must compute the same race on every machine. A seeded track and a seeded race of six end in a state whose hash
// is fixed here, so that a change of compiler, options or build type that moves the outcome shows, not only a
// difference between clients in one process. A seeded race against the bots on a built track is pinned the same way,
// so that the rules of laps, sectors and bots, which the online race leaves alone, are covered too. A change of the
// rules moves a hash as well: then the value is set anew.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/car_core.h"
#include "game/race/car/race_car.h"
#include "game/race/control/sector_board.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"
#include "tests/support/online_race.h"

namespace vx {
namespace {

/// The state as text, with floats in hexadecimal so that the least difference shows, and its hash.
class StateRecord {
public:
    void add(std::string_view name, float value) { text_ += fmt::format("{} {:a}\n", name, value); }
    void add(std::string_view name, int value) { text_ += fmt::format("{} {}\n", name, value); }
    void add(std::string_view name, std::string_view value) { text_ += fmt::format("{} {}\n", name, value); }
    void add(std::string_view name, Vec3 value) {
        text_ += fmt::format("{} {:a} {:a} {:a}\n", name, value.x, value.y, value.z);
    }

    std::uint64_t hash() const { return hashOf(text_); }
    const std::string& text() const { return text_; }

    /// FNV-1a, 64 bits, continued from `hash`.
    static std::uint64_t hashOf(std::string_view text, std::uint64_t hash = 14695981039346656037ull) {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return hash;
    }

private:
    std::string text_;
};

/// Where each racer's car is at every frame of the race, as a hash.
class PathRecord {
public:
    void note(Driver& game) {
        game.use();
        const Ref<CarCore> car = CarCore::ins();
        if (!car) return;
        const Vec3 at = car->object().position();
        hash_ = StateRecord::hashOf(fmt::format("{:a} {:a} {:a} {:a};", at.x, at.y, at.z, car->object().yaw()), hash_);
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0;
};

TEST(Determinism, ASeededTrackAndRaceOfSixEndInTheSameStateInEveryBuild) {
    constexpr std::uint64_t kHash = 6340761613540981415u;
    OnlineRace room({.racers = 6, .track = -1, .first = {.seed = 11}});
    PathRecord path;
    room.crew.meanwhile = [&] {
        for (Driver* game : room.party.games()) path.note(*game);
    };
    room.party[0].pressWhenReady("Start race");
    room.crew.driveWholeRace();

    StateRecord state;
    room.party[0].use();
    for (const Ref<Object>& piece : findObject("Track")->children()) {
        state.add("piece", piece->position());
        state.add("yaw", piece->yaw());
    }
    for (int racer = 0; racer < room.party.size(); ++racer) {
        room.party[racer].use();
        const CarCore& car = *CarCore::ins();
        state.add("car", car.object().position());
        state.add("yaw", car.object().yaw());
        state.add("fuel", car.Allowed_Move_Count);
        state.add("moves", car.MoveCounter);
        state.add("crashes", car.CrashCount);
    }
    for (const auto& [actor, laps] : raceOn(room.party[0]).playerLaps) {
        for (const LapInfo& lap : laps) state.add("lap of " + toText(actor), lap.LapTime());
    }
    const RaceOutcome outcome = outcomeOn(room.party[0]);
    for (const auto& [actor, time] : outcome.totalTimes) state.add("time of " + toText(actor), time);
    for (const auto& [actor, reason] : outcome.outOfRace) state.add("out: " + toText(actor) + " " + reason, 0);
    state.add("path", fmt::format("{:x}", path.hash()));
    EXPECT_EQ(state.hash(), kHash) << state.text();
}

TEST(Determinism, ASeededRaceAgainstTheBotsOnABuiltTrackEndsInTheSameStateInEveryBuild) {
    constexpr std::uint64_t kHash = 2459603116739244928u;
    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Ada", 0, 8), .seed = 23}};
    Autopilot pilot{game};
    enterTimeTrial(game, Mode::GrandPrix);
    skipToGrid(game, 3);
    app().maxLaps = 2;
    PathRecord path;
    for (int move = 0; move < 300 && !game.sees("Heat result"); ++move) {
        pilot.raceMoves(1);
        path.note(game);
    }
    ASSERT_TRUE(RaceCar::ins()) << "the race scene is still there";

    StateRecord state;
    const RaceCar& car = *RaceCar::ins();
    state.add("car", car.object().position());
    state.add("fuel", car.Allowed_Move_Count);
    state.add("moves", car.MoveCounter);
    state.add("crashes", car.CrashCount);
    state.add("lap", car.MyCurrentLap);
    state.add("lap time", car.CalculateMyTime());
    for (const Ref<BotController>& bot : AIController::self()->bots) {
        state.add("bot", bot->object().position());
        state.add("yaw", bot->object().yaw());
        state.add("lap", bot->MyCurrentLap);
        state.add("fuel", bot->myFuel);
        state.add("time", bot->totalTime);
    }
    const SectorBoard& board = *SectorBoard::ins();
    for (const float record : {board.sector1Record, board.sector2Record, board.sector3Record, board.trackRecord}) {
        state.add("record", record);
    }
    state.add("path", fmt::format("{:x}", path.hash()));
    EXPECT_EQ(state.hash(), kHash) << state.text();
}

}  // namespace
}  // namespace vx
