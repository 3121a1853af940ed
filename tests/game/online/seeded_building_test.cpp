// Whole building games under everything that a network and its players do to them. Each is made from a seed, which a
// failure prints.
#include <algorithm>

#include "engine/core/format.h"
#include "tests/game/online/building_fixture.h"
#include "tests/support/seeds.h"

namespace vx {
namespace {

// Turns a track that never closes into a failure instead of an endless loop.
constexpr int kMostTurns = 600;

// Plays one building game whose size, delays, departures and late arrivals all follow from the
// seed. Call build() first, then the two checks, as the race can start only from a finished track.
class SeededGame {
public:
    explicit SeededGame(int seed) : room_(seed), dice_(seed) {
        // Gives 2 to 6 racers: seed 1 makes 2 + 3 % 5 = 5, seed 2 makes 3 and seed 3 makes 6.
        room_.addRacers(2 + seed * 3 % 5);
        for (int i = dice_.range(1, 3); i > 0; --i) latecomers_.push_back(&room_.newSpectator());
        room_.server.rooms().setDelay(dice_.range(0, 12));
        room_.start();
    }

    void build() {
        for (int turns = 0; Driver* holder = room_.crew.waitForBuilder(); ++turns) {
            if (turns == kMostTurns) throw DriverError("the track does not close");
            if (chance(12)) admitLatecomer();
            // If the holder is the one dropped, its turn is over, so the loop waits for the next
            // builder.
            if (chance(8) && dropSomeone(*holder) == holder) continue;
            chance(10) ? runOutOfTime(*holder) : room_.crew.takeTurn(*holder);
            // This leave crosses the message that ended the turn.
            if (chance(6)) dropSomeone(*holder);
        }
        // Joins after the last piece, so this spectator must receive the finished track as a
        // whole.
        admitLatecomer();
        // Someone must remain to start the race, hence the count.
        if (chance(30) && room_.crew.racers.size() > 1) room_.leave(room_.master());
    }

    void expectOneTrack() {
        const std::vector<Hex> track = placedPieces(room_.master());
        EXPECT_GE(track.size(), 7u);
        for (Driver* racer : room_.crew.racers) EXPECT_EQ(placedPieces(*racer), track);
        for (Driver* spectator : room_.spectators) {
            // Spectators may still be catching up, so each is awaited before its pieces are
            // compared.
            spectator->waitUntil([&] { return builderOf(*spectator).isTrackCompleted(); }, "a spectator's track");
            EXPECT_EQ(placedPieces(*spectator), track);
        }
    }

    void expectOneRace() {
        room_.master().pressWhenReady("Start race");
        std::vector<int> pieceCounts;
        for (Driver* racer : room_.crew.racers) {
            racer->waitForScene(scenes::kOnlineRace);
            pieceCounts.push_back(findObject("Track")->childCount());
        }
        EXPECT_THAT(pieceCounts, testing::Each(pieceCounts.front()));
    }

private:
    // The upper bound is excluded, so chance(12) holds for the draws 0 to 11.
    bool chance(int percent) { return dice_.range(0, 100) < percent; }

    void admitLatecomer() {
        if (latecomers_.empty()) return;
        room_.watch(*latecomers_.back());
        latecomers_.pop_back();
    }

    /// The master, the racer who builds, the next or any other; never the last one.
    Driver* dropSomeone(Driver& holder) {
        const std::vector<Driver*>& racers = room_.crew.racers;
        const int count = static_cast<int>(racers.size());
        if (count == 1) return nullptr;
        // The holder must still be among the racers, or this index would equal count. With three
        // racers and turn 2, the next wraps to 0, which makes the first racer a likelier choice.
        const int turn = static_cast<int>(std::ranges::find(racers, &holder) - racers.begin());
        const int choices[]{0, turn, (turn + 1) % count, dice_.range(0, count)};
        Driver* leaver = racers[choices[dice_.range(0, 4)]];
        room_.leave(*leaver);
        return leaver;
    }

    void runOutOfTime(Driver& holder) {
        // Empties the clock and steps once, so the holder's own controller has to end the turn.
        builderOf(holder).timer = 0;
        holder.step();
    }

    BuildingRoom room_;
    Random dice_;
    std::vector<Driver*> latecomers_;
};

TEST(SeededBuilding, EveryClientEndsWithTheSameTrackAndNoRoomWaitsForEver) {
    const auto [first, last] = seedRange(3);
    for (int seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + toText(seed));
        // A wait that times out throws; caught here, it fails under its seed's trace and the later
        // seeds still run.
        EXPECT_NO_THROW({
            SeededGame game(seed);
            game.build();
            game.expectOneTrack();
            game.expectOneRace();
        });
    }
}

}  // namespace
}  // namespace vx
