// The racers of a room build their track by pointer, as people do: they drag the piece to one of the offered cells, and
// undo at a dead end.
//
//     master.press("Play");
//     TrackCrew({&master, &racer}).closeTrack();
//     master.pressWhenReady("Start race");
#pragma once

#include <vector>

#include "game/track/lattice.h"
#include "tests/support/driver.h"

namespace vx {

class TrackCrew {
public:
    /// The games must be in a building scene, and on one server.
    explicit TrackCrew(std::vector<Driver*> racers, std::uint64_t seed = 1)
        : racers(std::move(racers)), random_(seed) {}

    std::vector<Driver*> racers;

    /// Builds until every racer has the closed track.
    void closeTrack();
    /// Waits until a racer has been handed a piece. Null when all have the closed track instead.
    Driver* waitForBuilder();
    /// That racer places the piece on a cell picked at random, or undoes a few pieces where there is none.
    void takeTurn(Driver& racer);
    int undoCount() const { return undoCount_; }

private:
    void undoSome(Driver& racer);

    Random random_;
    int undoCount_ = 0;
};

/// Holds the moving piece over that place of the board. The pointer stays down.
void carryPieceTo(Driver& racer, Vec3 place);
/// The places of a game's placed pieces, in order, while its track is at building scale.
std::vector<Hex> placedPieces(Driver& game);

}  // namespace vx
