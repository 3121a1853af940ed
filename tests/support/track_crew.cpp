/*
 * Builds a track by pointer, one turn at a time. The loop waits until some racer holds a piece it
 * may move, and that racer drags it to a random candidate cell or, when there is none, undoes part
 * of the track. Controllers are reached through statics that answer for the current game, so the
 * helpers switch to a game before they ask about it.
 */
#include "tests/support/track_crew.h"

#include <algorithm>

#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr int kMostTurns = 400;

MultiplayerTrackBuildingController& builderOf(Driver& game) {
    game.use();
    return *MultiplayerTrackBuildingController::self();
}

// builderOf has to come first: it makes this game the current one, and the turn asked for below is
// then this game's. A closed track gives false, so a finished racer does not count as one with a
// piece.
bool hasBeenHandedPiece(Driver* game) {
    const auto& builder = builderOf(*game);
    if (!builder.CurrentPiece || builder.isTrackCompleted() || builder.hasSpoken()) return false;
    if (!MultiplayerController::self()->isMyTurn()) return false;
    return builder.btnUndo->activeSelf() || builder.CurrentPiece->child("yellow").activeSelf();
}

bool hasClosedTrack(Driver* game) { return builderOf(*game).isTrackCompleted(); }

bool isInTheOpen(Driver& game, Vec3 place) {
    const Vec2 pixel = game.pixelOf(place);
    return Camera::main()->pixelRect().contains(pixel) && !ui().elementAt(pixel);
}

}  // namespace

void TrackCrew::closeTrack() {
    for (int turns = 0; Driver* racer = waitForBuilder(); ++turns) {
        // Random placing and undoing has no end of its own. After 400 turns a further one throws
        // instead of looping on.
        if (turns == kMostTurns) throw DriverError("the track does not close");
        takeTurn(*racer);
    }
}

Driver* TrackCrew::waitForBuilder() {
    racers.front()->waitUntil(
        [this] {
            return std::ranges::any_of(racers, hasBeenHandedPiece) || std::ranges::all_of(racers, hasClosedTrack);
        },
        "a racer's turn, or the closed track");
    const auto found = std::ranges::find_if(racers, hasBeenHandedPiece);
    return found == racers.end() ? nullptr : *found;
}

void TrackCrew::takeTurn(Driver& racer) {
    racer.use();
    const std::vector<Ref<Object>> cells = candidateCells();
    if (cells.empty()) return undoSome(racer);
    carryPieceTo(racer, cells[random_.range(0, static_cast<int>(cells.size()))]->position());
    racer.pointerUp();
}

void TrackCrew::undoSome(Driver& racer) {
    racer.press("Undo");
    racer.wait(0.4f);
    // The more often the crew has been stuck, the further back it may go.
    const Object& track = *builderOf(racer).trackObj;
    // With 10 children, latest is 8. The first undo may draw a 2 and aim at child 6, and each
    // later undo widens the draw by one.
    const int latest = track.childCount() - 2;
    int index = std::max(2, latest - random_.range(0, 3 + undoCount_++));
    while (index < latest && !isInTheOpen(racer, track.child(index).position())) ++index;
    racer.click(racer.pixelOf(track.child(index).position()));
}

void carryPieceTo(Driver& racer, Vec3 place) {
    const Ref<Object> piece = builderOf(racer).CurrentPiece;
    // Both ends of the drag must be reachable before the button goes down.
    racer.waitUntil([&] { return racer.canPress(piece) && isInTheOpen(racer, place); }, "the piece to come into view");
    racer.pointerDown(racer.pixelOf(piece));
    // A dragged piece snaps downwards, so aim a little beyond the place.
    racer.pointerTo(racer.pixelOf(place + Vec3{kCellPitch / 4, 0, kSnapRowStep / 2}));
}

std::vector<Hex> placedPieces(Driver& game) {
    std::vector<Hex> places;
    for (const Object* piece : builderOf(game).trackObj->childList()) {
        if (piece->tag == kMoveableTag) continue;
        const Vec3 offset = piece->position() - kPitPosition;
        const int row = roundToInt(offset.z / kSnapRowStep);
        // Takes back the half cell by which a row is shifted. An offset of 2.5 pitches in row 1
        // gives 2.5 - 0.5, so the place is {2, 1}. The division is in float because an int would
        // lose the half of odd rows.
        places.push_back({roundToInt(offset.x / kCellPitch - static_cast<float>(row) / 2), row});
    }
    return places;
}

}  // namespace vx
