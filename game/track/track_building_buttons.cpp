// The single-player builder: undo, and the buttons that nudge and turn the piece.
#include "game/track/moveable_peice.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr float offset_pos = 0.01f;

}  // namespace

void TrackBuildingController::UndoAction() {
    if (undo) ResetTrackColors(*trackObj);
    undo = !undo;
    zoomLevel = undo ? undoZoomLevel : normalZoomLevel;
}

void TrackBuildingController::UndoAt(int trackNum) {
    undoPiecesFrom(*trackObj, trackNum);
    // Scene objects: piece n is child n - 1 of the track. With no placed piece left, the marker waits where the first
    // one lay.
    PlayerMovePeice->Change_Position(trackObj->child(std::max(trackNum - 2, 2)));
    RemoveUnFixedPieces();
    PassTurn();
    NewLanePiece();
}

void TrackBuildingController::UI_MoveBtns(int i) {
    Vec3 target = CurrentPiece->position();
    if (i == 0 || i == 1) {
        x_pos = target.x + (i == 0 ? offset_pos : -offset_pos);
    } else if (i == 2 || i == 3) {
        z_pos = target.z + (i == 2 ? offset_pos : -offset_pos);
    } else if (i != 4 || !isPlayerTurn() || !enabled()) {
        return;
    }
    if (i != 4) target = {x_pos, target.y, z_pos};
    CurrentPiece->setPosition(snapPosition(target, kBuilderSnap));
}

void TrackBuildingController::rotatePiece(float degrees) {
    turnPiece(*CurrentPiece, degrees);
    if (!findWithTag(kFixedTag)) return;
    CreateGridLanePieces();
    findObject("gridTiles")->setRotation(CurrentPiece->rotation());
}

void TrackBuildingController::DisablePlayerUI() {
    for (const Ref<Object>& button : {btnFix, btnRotateLeft, btnRotateRight, btnUndo}) button->setActive(false);
}

}  // namespace vx
