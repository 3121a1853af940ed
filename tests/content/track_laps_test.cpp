// The least lap that the server holds a room's race to, worked out for the game's own tracks: it never asks for fewer
// moves than the tracks are known to be driven in, nor finds a way round a track that is not closed.
#include "contract/track_laps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "content/world/pit_layout.h"
#include "content/world/track_plans.h"

namespace vx {
namespace {

using trackLaps::LatticeCell;

std::vector<LatticeCell> cellsOf(const std::vector<Hex>& pieces) {
    std::vector<LatticeCell> cells;
    for (const Hex piece : pieces) cells.push_back({piece.q, piece.r});
    return cells;
}

int movesFor(int cells) { return (cells + trackLaps::kTopGear - 1) / trackLaps::kTopGear; }

TEST(TrackLaps, NoSchoolTrackNeedsMoreMovesThanItsFewest) {
    struct Known {
        TrackName name;
        int laps;
        /// The fewest moves in which those laps were driven, the way from the grid included.
        int moves;
    };
    for (const Known& track :
         {Known{TrackName::Fast, 2, 35}, Known{TrackName::PitLesson, 2, 46}, Known{TrackName::StratParts, 1, 15}}) {
        const std::optional<int> cells = trackLaps::leastLapCells(cellsOf(schoolPlan(track.name).pieces));
        ASSERT_TRUE(cells) << static_cast<int>(track.name);
        std::printf("school track %d: %d cells a lap\n", static_cast<int>(track.name), *cells);
        EXPECT_LE(track.laps * movesFor(*cells), track.moves);
        // Far more than the figure of a lap on any track would allow.
        EXPECT_GT(trackLaps::leastLapSeconds(*cells), 10.f);
    }
}

TEST(TrackLaps, TheReadyMadeTracksCloseAndABrokenRingHasNoLap) {
    for (int index = 0; index < trackLaps::kReadyMadeTracks; ++index) {
        const std::vector<LatticeCell> pieces = cellsOf(readyMadePlan(index));
        ASSERT_EQ(pieces.front(), trackLaps::kFirstLanePiece);
        const std::optional<int> cells = trackLaps::leastLapCells(pieces);
        ASSERT_TRUE(cells);
        std::printf("ready-made track %d: %d cells, %.1f s a lap at the least\n", index + 1, *cells,
                    trackLaps::leastLapSeconds(*cells));
        // A lane piece is three cells long, and no way round skips one.
        EXPECT_GE(*cells, 2 * std::ssize(pieces));
        for (const std::size_t gap : {std::size_t{0}, pieces.size() / 2, pieces.size() - 1}) {
            std::vector<LatticeCell> broken = pieces;
            broken.erase(broken.begin() + static_cast<std::ptrdiff_t>(gap));
            EXPECT_FALSE(trackLaps::leastLapCells(broken)) << "without piece " << gap << " of track " << index + 1;
        }
    }
    EXPECT_FALSE(trackLaps::leastLapCells({})) << "the pit alone";
}

TEST(TrackLaps, ThePitsRoadIsWhereTheServerLooksForIt) {
    for (const Hex cell : pitPieceCells()) EXPECT_TRUE(trackLaps::mayBePitRoad({cell.q, cell.r})) << cell.q << cell.r;
    for (const Hex post : kGatePosts) EXPECT_FALSE(trackLaps::mayBePitRoad({post.q, post.r}));
    for (const Hex cell : {Hex{-3, 0}, Hex{4, -2}, Hex{9, 0}, Hex{-12, 5}}) {
        EXPECT_EQ(trackLaps::cellAt(piecePosition(cell).x, piecePosition(cell).z), (LatticeCell{cell.q, cell.r}));
    }
}

}  // namespace
}  // namespace vx
