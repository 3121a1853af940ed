/*
 * Plays the track builder by pointer, turn by turn, until the loop closes. Each turn waits at
 * raised speed, drags the marker over a candidate cell at normal speed, and lets go.
 */
#include "tests/support/track_building.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/track/candidate_cells.h"
#include "game/track/moveable_peice.h"
#include "game/track/track_building_controller.h"

namespace vx {
namespace {

/// Any faster, and a computer builder could finish thinking before the builder has seen that the loop is closed.
constexpr float kWaitingSpeed = 12;
constexpr int kMostTurns = 200;

}  // namespace

void enterBuilder(Driver& game, Mode level) {
    game.step();
    app().DS_LVL = level;
    app().DS_SUB_LVL = 1;
    app().DS_Lap = 0;
    // A level with grand-prix heats gets 6 laps, the others 4.
    app().maxLaps = rulesOf(level).grandPrixHeats ? 6 : 4;
    game.loadScene(scenes::kTrackBuilding);
    game.step();
}

bool waitForBuildingTurn(Driver& game) {
    game.use();
    const Ref<TrackBuildingController> builder = TrackBuildingController::self();
    setTimeScale(kWaitingSpeed);
    game.waitUntil([&] { return builder->btnPlay->isActive() || builder->PlayerMovePeice->isLive(); },
                   "the player's turn to build", 60);
    // Back to normal speed before the caller starts to drag.
    setTimeScale(1);
    game.step();
    // The play button shows only when the loop is closed, so its presence means that there is no
    // turn left.
    return !builder->btnPlay->isActive();
}

// Returns with the pointer still down; the caller's `pointerUp` drops the piece.
void holdMarkerOver(Driver& game, const Ref<Object>& cell) {
    game.use();
    const Ref<Moveable_Peice> marker = TrackBuildingController::self()->PlayerMovePeice;
    const Vec3 start = marker->object().position();
    game.waitUntil([&] { return game.canPress(marker->object()); }, "the marker", 3);
    game.pointerDown(game.pixelOf(start));
    // The camera may still be on its way, so the pointer keeps after the cell.
    game.waitUntil(
        [&] {
            game.pointerTo(game.pixelOf(cell->position()));
            return marker->currGridPeice == cell;
        },
        "the marker to reach a cell", 3);
}

void buildTrack(Driver& game) {
    for (int turn = 0; waitForBuildingTurn(game); ++turn) {
        // Checked only after another turn has come up, so a loop that closes with the 200th piece
        // still passes.
        if (turn == kMostTurns) throw DriverError("the track does not close");
        const std::vector<Ref<Object>> cells = candidateCells();
        // Any candidate will do, so one is drawn at random; the track differs with the state of
        // the generator.
        holdMarkerOver(game, cells[rng().range(0, static_cast<int>(cells.size()))]);
        game.pointerUp();
    }
}

}  // namespace vx
