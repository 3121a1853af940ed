/*
 * Runs the turns of the shared track: it spawns a piece, sends the local player's decision to the
 * room, and changes the board when the room's events call FixPiece or undoFrom. Placing a piece
 * fixes it, clears the candidate cells, passes the turn and asks for the next piece. NewLanePiece
 * only schedules the spawn, so CurrentPiece stays null from a placement until the routine resumes.
 * completed_ stops placements and undos alike.
 */
#include "game/online/trackbuild/multiplayer_track_building_controller.h"

#include <algorithm>

#include "game/app/comunication.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/heat_panel.h"
#include "game/online/trackbuild/mp_lane_piece.h"
#include "game/track/candidate_cells.h"
#include "game/track/layers.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr Vec3 kSpawnSpot{0, 0.01f, -0.09326934f};
/// A longer track may come back past the pit.
constexpr int kPiecesWhileAreaBlocked = 12;

MultiplayerController& room() { return *MultiplayerController::self(); }

}  // namespace

using Builder = MultiplayerTrackBuildingController;

void Builder::onStart() {
    zoomCamInitPos_ = zoomCamera->object().position();
    trackObj = findObject("Track");
    if (rules.asksForHeat && rulesOf(app().sceneMode()).publicRooms) object().get<HeatPanel>().request();
}

void Builder::begin() {
    isReady = true;
    if (gpUI) gpUI->setActive(false);
}

void Builder::ReadyTrackBuilding() {
    begin();
    CreatePitPiece();
    readyGrid();
    NewLanePiece();
}

void Builder::CreatePitPiece() {
    Object& pit = layPitPiece(*trackObj, PitPieceModel);
    fixPiece(pit);
    pit.child("blockedArea").setActive(false);
    layFirstLanePiece(*trackObj, pit, LanePieceModel);
}

void Builder::NewLanePiece() {
    // The exchange merges requests made before the routine resumes: a second call finds true and
    // starts nothing, so one piece is spawned, not two.
    if (!std::exchange(spawnPending_, true)) start(SpawnLanePiece());
}

Routine Builder::SpawnLanePiece() {
    co_await nextFrame();
    // Cleared before the spawn, so that a request made from here on starts a routine of its own.
    spawnPending_ = false;
    if (trackObj->childCount() == 0) CreatePitPiece();
    CurrentPiece = spawnLanePiece(*trackObj, LanePieceModel, kSpawnSpot);
    // At a dead end it lies on top of the last pieces, and must not catch the tap that undoes them.
    CurrentPiece->get<Collider>().setLayer(kDefaultLayer);
    CurrentPiece->add<MP_LanePiece>();
    CreateGridLanePieces();
    // Under rules that do not close on placing, this is where a closed track is noticed, when the
    // next piece already exists.
    testClosure();
    if (trackObj->childCount() > kPiecesWhileAreaBlocked) hideBlockedArea();
}

void Builder::hideBlockedArea() const {
    if (const Ref<Object> area = findObject("blockedArea")) {
        area->setActive(false);
    } else if (rules.logsMissingBlockedArea) {
        logInfo("Track Error: there is no blockedArea to hide");
    }
}

void Builder::testClosure() { completed_ = isTrackClose(); }

void Builder::releasePiece() {
    // hasSpoken_ allows one word a turn, shared with UndoAt: after a placement has been sent, an
    // undo is refused until PassTurn clears the flag.
    if (!CurrentPiece || completed_ || hasSpoken_ || !room().isMyTurn()) return;
    if (!fitsOffer()) return logInfo("Please place tile on valid position");
    hasSpoken_ = true;
    Object& piece = *CurrentPiece;
    // The piece stays CurrentPiece, since FixPiece needs it when the word comes back; only its
    // dragging is switched off.
    piece.get<MP_LanePiece>().setEnabled(false);
    room().SendFixRequest(piece.position().x, piece.position().z, piece.yaw());
}

bool Builder::PlaceTrackPiece() {
    if (!CurrentPiece || completed_) return false;
    Object& piece = *CurrentPiece;
    if (!fitsOffer()) {
        // The holder's word ends its turn on every board, the holder's own too, so a board that refuses the piece
        // ends the turn as well, without it: the turn goes on alike everywhere.
        logWarning("Track: a piece from " + room().TurnProcessor() + " fits no free cell, and is dropped");
        abandonTurn();
        NewLanePiece();
        return false;
    }
    // Let go of first, so that nothing below takes the placed piece for the moving one. The
    // reference stays good, because only its MP_LanePiece is destroyed.
    CurrentPiece = nullptr;
    destroy(piece.get<MP_LanePiece>());
    // The product drops the carry height: (0.3, 0.02, 0.1) becomes (0.3, 0, 0.1). The layer set at
    // the spawn is replaced, so that the piece can be tapped from now on.
    piece.setPosition(piece.position() * Vec3(1, 0, 1)).get<Collider>().setLayer(kPieceLayer);
    fixPiece(piece);
    removeCandidates();
    PassTurn();
    if (rules.closesOnPlacing) testClosure();
    // A track that closed just now gets no further piece; otherwise the spawn tests for closure
    // again.
    if (!completed_) NewLanePiece();
    return true;
}

void Builder::PositionTrackPiece(float x, float z, float angle) {
    // The height is kept, as the room sends only x, z and the yaw; pitch and roll become zero.
    if (CurrentPiece) CurrentPiece->setPosition({x, CurrentPiece->position().y, z}).setAngles({0, angle, 0});
}

void Builder::FixPiece(float x, float z, float angle) {
    if (completed_) return;
    if (!CurrentPiece) {
        logError("No current piece");
        return NewLanePiece();
    }
    PositionTrackPiece(x, z, angle);
    PlaceTrackPiece();
}

void Builder::RemoveUnFixedPieces() {
    destroyNow(std::exchange(CurrentPiece, nullptr));
    removeCandidates();
}

void Builder::PassTurn() {
    timer = rules.MaxTime;
    overdue = 0;
    hasPassedOver = false;
    hasSpoken_ = false;
    // With three racers, turn 2 becomes 3 and wraps to 0. The comparison is not for equality, so a
    // turn beyond a list that has shrunk wraps too.
    if (++turn >= std::ssize(room().playerIDs)) turn = 0;
    undo_ = false;
    deadEnd_ = false;
    zoomLevel_ = normalZoomLevel;
    btnUndo->setActive(false);
    ResetTrackColors(*trackObj);
}

void Builder::UndoAction() {
    undo_ = !undo_;
    zoomLevel_ = undo_ ? undoZoomLevel : normalZoomLevel;
    // Entering undo mode ends here. Leaving it resets the colours, after which the moving piece
    // must get its yellow or red back.
    if (undo_) return;
    ResetTrackColors(*trackObj);
    if (CurrentPiece) CurrentPiece->get<MP_LanePiece>().validateTrackPiece();
}

void Builder::UndoAt(int trackNum) {
    if (completed_ || hasSpoken_ || !room().isMyTurn()) return;
    hasSpoken_ = true;
    room().SendUndoRequest(trackNum);
}

// Applies an undo from the room. Unlike PlaceTrackPiece it leaves the turn as it is, so passing it
// is up to the caller.
void Builder::undoFrom(int trackNum) {
    if (completed_) return;
    // With a lower number from a peer, the pit or the first lane piece would become the latest piece.
    undoPiecesFrom(*trackObj, std::max(trackNum, kFirstPlacedNumber));
    NewLanePiece();
}

}  // namespace vx
