// The cells that the shared builder offers to the racer whose turn it is.
#include <algorithm>

#include "engine/physics/collider.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/mp_lane_piece.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr float kOfferDelay = 0.1f;
/// How far from the latest piece the moving one is dropped at a dead end.
constexpr float kScatter = 0.05f;

bool isvalidStartGrid(const Object& gridObj) {
    return std::ranges::none_of(overlapSphere(gridObj.position(), 0.02f),
                                [](const Ref<Object>& thing) { return thing->tag == "blockedCell"; });
}

/// Where the loop can be closed, it must be.
void AdjustFinalGrid() {
    const std::vector<Ref<Object>> cells = candidateCells();
    const auto closes = [](const Ref<Object>& cell) { return touchesTrackEnd(cell->position()); };
    if (std::ranges::none_of(cells, closes)) return;
    for (const Ref<Object>& cell : cells) {
        if (!closes(cell)) destroyNow(cell);
    }
}

}  // namespace

using Builder = MultiplayerTrackBuildingController;

void Builder::CreateGridLanePieces() {
    if (!MultiplayerController::self()->isMyTurn()) return;
    layOffer();
    offer_ = start(offerCandidates());
}

void Builder::layOffer() {
    const Object& tiles = layCandidateCells(*trackObj, gridPieceModel);
    if (!isAtPitStage(*trackObj)) return;
    // Scene objects: each candidate cell that was laid, whatever its place.
    for (const Ref<Object>& cell : tiles.children()) {
        if (!isvalidStartGrid(*cell)) destroyNow(cell);
    }
}

// A piece from another builder passes the same test as one's own. The offer narrows to a closing cell a moment after
// the spawn, and a piece let go before then is held to that too.
bool Builder::fitsOffer() {
    auto& piece = CurrentPiece->get<MP_LanePiece>();
    if (MultiplayerController::self()->isMyTurn()) {
        AdjustFinalGrid();
        return piece.validateTrackPiece();
    }
    layOffer();
    AdjustFinalGrid();
    const bool fits = piece.validateTrackPiece();
    removeCandidateCells();
    return fits;
}

void Builder::removeCandidates() {
    offer_.stop();
    removeCandidateCells();
}

Routine Builder::offerCandidates() {
    co_await seconds(kOfferDelay);
    AdjustFinalGrid();
    PlaceRandomly();
}

void Builder::PlaceRandomly() {
    auto& piece = CurrentPiece->get<MP_LanePiece>();
    // A cell that leads into a dead end is offered only when every cell does.
    const std::vector<Ref<Object>> cells = cellsThatLeadOn(*CurrentPiece, candidateCells());
    // Undo is for a holder who is stuck, once there is a placed piece to take back.
    btnUndo->setActive(cells.empty() && !completed_ && !isAtPitStage(*trackObj));
    if (!cells.empty()) return piece.putOn(cells[rng().range(0, static_cast<int>(cells.size()))]->position());

    deadEnd_ = true;
    if (const Ref<Object> latest = findWithTag(kFixedTag)) {
        piece.putOn(latest->position() + Vec3{rng().range(-kScatter, kScatter), 0, rng().range(-kScatter, kScatter)});
    }
}

}  // namespace vx
