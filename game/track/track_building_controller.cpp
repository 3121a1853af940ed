// The single-player builder: its start, its turns and the player's placement.
#include "game/track/track_building_controller.h"

#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/moveable_peice.h"
#include "game/track/nodes.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr int kGrandPrixOpponents = 5;
/// The first turn is a computer builder's, and only lays the pit.
constexpr float kPitTurnSeconds = 2;
/// Far outside the build area.
constexpr Vec3 kWaitingPlace{3, 0.01f, -0.09326934f};

}  // namespace

void TrackBuildingController::onStart() {
    const bool grandPrix = rulesOf(app().sceneMode()).grandPrixHeats;
    OPPONENTS_COUNT() = grandPrix ? kGrandPrixOpponents : 1;
    gpUI->setActive(grandPrix);
    if (!grandPrix) after(1, [this] { ReadyTrackBuilding(); });
    zoomCamInitPos = zoomCamera->object().position();
    // Scene objects: the boundaries of the build area are alike, and chance picks one.
    trackBounds->child(rng().range(0, trackBounds->childCount())).setActive(true);
}

void TrackBuildingController::ReadyTrackBuilding() {
    // Turn 2 opens with a short timer. On an empty track SpawnLanePiece lays the pit and the first
    // lane piece but offers no cells, so this turn simply runs out after two seconds.
    turn = kPlayerTurn + 1;
    timer = kPitTurnSeconds;
    isReady = true;
    start(SpawnLanePiece());
    readyGrid();
    gpUI->setActive(false);
}

void TrackBuildingController::onUpdate() {
    btnUndoText->text = undo ? "Cancel" : "Undo";
    if (!isReady) return;
    easeZoomCamera(*zoomCamera, zoomCamInitPos, zoomLevel);
    showTurn();
    // Returning here or on the next line skips runTimer, so the clock stands still on a closed or
    // displayed track.
    if (Nodes::self()->isTrackCompleted) return TrackCompleteUI();
    if (currentTrack != "trackBuilding") return displayAsModel(*trackObj);
    runTimer();
}

void TrackBuildingController::showTurn() {
    txtTurn->text = isPlayerTurn() ? "Turn: You" : "Turn: AI";
    txtTimer->text = turnTimerText(timer);
    // The marker lies on the piece placed last, and would hide that one's highlight in undo mode or at a dead end.
    PlayerMovePeice->object().setActive(isPlayerTurn() && !undo && findWithTag(kCandidateTag));
    if (!isPlayerTurn()) DisablePlayerUI();
}

void TrackBuildingController::runTimer() {
    timer -= deltaTime();
    if (timer >= 0) return;
    RemoveUnFixedPieces();
    PassTurn();
    start(SpawnLanePiece());
}

// Clears what belongs to one turn but spawns nothing. The callers start SpawnLanePiece themselves,
// except takeBackLatestPiece, which leaves the coming turn without cells.
void TrackBuildingController::PassTurn() {
    timer = kTurnSeconds;
    // Turns run from 1 to OPPONENTS_COUNT() + 1 and wrap. With five opponents turn 2 gives 2 % 6 +
    // 1 = 3, and turn 6 gives 6 % 6 + 1 = 1, the player's.
    turn = turn % (OPPONENTS_COUNT() + 1) + 1;
    undo = false;
    zoomLevel = normalZoomLevel;
    ResetTrackColors(*trackObj);
    removeCandidateCells();
}

void TrackBuildingController::RemoveUnFixedPieces() {
    const Ref<Object> piece = findWithTag(kMoveableTag);
    // When the opening turn ends, the pit holds the moveable tag, so it is retagged and stays. In
    // later turns the tag can also mark a piece that a computer builder took back, which is
    // destroyed here.
    if (piece && piece->name == kPitPieceName) {
        piece->tag = kFixedOldTag;
    } else {
        destroy(piece);
    }
}

void TrackBuildingController::NewLanePiece() {
    logInfo("Spawn_Lane_Piece: ? NewLanePeice()");
    start(SpawnLanePiece());
}

Routine TrackBuildingController::SpawnLanePiece() {
    co_await seconds(0.1f);
    if (trackObj->childCount() == 0) {
        CurrentPiece = layPitPiece(*trackObj, PitPieceModel);
        CurrentPiece->tag = kMoveableTag;
        lastLane = layFirstLanePiece(*trackObj, *CurrentPiece, LanePieceModel);
        co_return;
    }
    CurrentPiece = spawnLanePiece(*trackObj, LanePieceModel, kWaitingPlace);
    CreateGridLanePieces();
    if (isPlayerTurn()) Nodes::self()->isTrackCompleted = isTrackClose();
}

void TrackBuildingController::CreateGridLanePieces() {
    layCandidateCells(*trackObj, gridPieceModel);
    // rotatePiece can lay the cells again in mid-turn. A computer choice that is still waiting is
    // stopped first, or two routines could each place a piece.
    computerTurn_.stop();
    if (!isPlayerTurn()) computerTurn_ = start(Create_AI_Peice());
}

void TrackBuildingController::CreatePlayerPeice(const Object& Currunt_GridPeice) {
    placeCurrentPiece(Currunt_GridPeice.position());
}

void TrackBuildingController::placeCurrentPiece(Vec3 position) {
    // The piece is fixed and the marker moved while CurrentPiece still names it. SpawnLanePiece
    // puts the next piece there after its delay of 0.1 seconds.
    fixPiece(CurrentPiece->setPosition(position));
    PlayerMovePeice->Change_Position(*CurrentPiece);
    PassTurn();
    start(SpawnLanePiece());
}

}  // namespace vx
