/*
 * Builds a track piece by piece, with trigger events choosing the place. When the marker enters a
 * Check_Peice, the cell hands itself to the Track_Controller, and Create_Peice makes a piece at
 * its pose, moves the ring there and gives the camera a new target. Cells that meet a piece or a
 * blocked cell switch themselves off.
 */
#include "game/track/placement_ring.h"

#include "game/track/layers.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

constexpr char kMarkerTag[] = "movable_peice";
constexpr float kPieceRadius = 1.44f;

}  // namespace

void Track_Camera_Follower::onLateUpdate() {
    if (!currPeice) return;
    const Vec3 target = currPeice->pose().toWorld(CameraPosition);
    // velocity_ keeps the damping's state from one frame to the next.
    object().setPosition(smoothDamp(object().position(), target, velocity_, smoothTime, deltaTime()));
}

void Track_Controller::Create_Peice() {
    if (!currCheckPeice || !isValidPeice) return;
    // The cell's pose is read before the ring moves, because the cell moves with its parent.
    Object& piece = instantiate(TrackPeice, currCheckPeice->position(), currCheckPeice->rotation(), NewTrack);
    PreviousTrackPeice = std::exchange(CurruntTrackPeice, piece);
    // Scene objects: a piece's number is its place among the track's children.
    piece.add<TrackPieceSettings>(NewTrack->childCount() - 1);
    piece.add<Collider>(Sphere{kPieceRadius}, kPieceLayer);

    placementRing->setPosition(piece.position()).setRotation(piece.rotation());
    // Scene objects: all the ring's cells are offered again around the new piece.
    for (const Ref<Object>& cell : placementRing->children()) cell->setActive(true);
    moveablePeice_scr->Reset_Position();
    mainCamera->currPeice = piece;
}

void Check_Peice::onTriggerEnter(Object& other) {
    logInfo(other.tag);
    if (other.tag == "track_peice" || other.tag == "blockedCell") object().setActive(false);
    if (other.tag != kMarkerTag) return;
    tc->moveablePeice_scr->Change_Color(false);
    tc->currCheckPeice = object();
}

void Check_Peice::onTriggerExit(Object& other) {
    if (other.tag == kMarkerTag) tc->moveablePeice_scr->Change_Color(true);
}

}  // namespace vx
