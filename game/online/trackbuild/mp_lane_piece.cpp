/*
 * Turns the local player's drags into lattice positions for the moving piece and passes each new
 * one to the room. A press records where the drag starts, each move snaps the piece, and
 * PositionNormalization sends the change and recolours it. Letting go hands over to the builder,
 * which decides whether the piece may stay.
 */
#include "game/online/trackbuild/mp_lane_piece.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr float kCarryHeight = 0.02f;
/// Drags snap downwards, so the least slip of a click would carry the piece off its cell.
constexpr float kClickPixels = 4;

Vec3 carried(Vec3 position) { return {position.x, kCarryHeight, position.z}; }

/// The builder's own snap picks the column before it shifts an even row, which can miss by a cell.
Vec3 nearestLatticePoint(Vec3 position) {
    // An odd negative row gives -1, not 0, so rows below zero alternate as those above do: row -3
    // is unshifted, like row 3. An even row is moved half a cell left first, so that the snap
    // rounds to the right column.
    const bool shifted = roundToInt(position.z / kSnapRowStep) % 2 == 0;
    return carried(snapPosition(position - kRight * (shifted ? kCellPitch / 2 : 0), kBuilderSnap));
}

MultiplayerController& room() { return *MultiplayerController::self(); }

}  // namespace

void MP_LanePiece::onCreate() {
    LastSanppedPos = carried(snapPosition(object().position(), kFloorSnap));
    object().setPosition(LastSanppedPos);
    validateTrackPiece();
}

void MP_LanePiece::onPointerDown() {
    drag_.grab(object());
    pressedAt_ = pointerPosition();
    dragged_ = false;
}

void MP_LanePiece::onPointerDrag() {
    // Once past four pixels the press stays a drag, even if the pointer comes back.
    dragged_ = dragged_ || glm::distance(pointerPosition(), pressedAt_) > kClickPixels;
    if (!dragged_ || !room().isMyTurn()) return;
    object().setPosition(carried(snapPosition(drag_.position(), kFloorSnap)));
    PositionNormalization();
}

void MP_LanePiece::onPointerUp() { MultiplayerTrackBuildingController::self()->releasePiece(); }

void MP_LanePiece::putOn(Vec3 position) {
    object().setPosition(nearestLatticePoint(position));
    PositionNormalization();
}

void MP_LanePiece::PositionNormalization() {
    const Vec3 position = object().position();
    // LastSanppedPos holds what was last sent, so moves within one cell cost no message.
    if (!samePosition(position, LastSanppedPos)) room().SendTrackPiecePosition(position.x, position.z, object().yaw());
    LastSanppedPos = position;
    validateTrackPiece();
}

bool MP_LanePiece::validateTrackPiece() {
    const bool onCandidate = std::ranges::any_of(candidateCells(), [this](const Ref<Object>& cell) {
        // Both sides are brought to the carry height, so only column and row decide.
        return samePosition(nearestLatticePoint(cell->position()), carried(object().position()));
    });
    highlight(object(), onCandidate ? Highlight::Yellow : Highlight::Red);
    return onCandidate;
}

}  // namespace vx
