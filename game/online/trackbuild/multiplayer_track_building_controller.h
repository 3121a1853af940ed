// The builder with which the racers of a room make one closed track, a lane piece a turn. Every client holds its own
// copy of the track, the children of "Track", and keeps it like the others' by applying the same events in the same
// order. Only the racer whose turn it is has candidate cells and checks a placement.
//
// A turn ends with a placement, an undo or the time running out. The racer who builds says which, to everyone, and its
// own board too acts on that word only when the room hands it back, in its place among the others' words. The next
// piece is spawned a frame later, once what the turn removed is gone, and the room's events wait for that.
//
// The piece being placed is tagged "Moveable", the latest placed one "Fixed" and the others "FixedOld". The first lane
// piece is numbered 0, the pit 1 and the placed pieces from 3 on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/online/rooms/room_builder.h"
#include "game/online/trackbuild/builder_rules.h"
#include "game/track/builder_view.h"
#include "game/track/track_piece_settings.h"

namespace vx {

class Text;

/// Makes a room's closed track, its sectors in place, the one that its race is driven on: frozen, its pieces numbered
/// in driving order and posed at the rooms' race height, as every racer's game lays it.
void layRoomTrackForRace(Object& track);

/// Its object also carries a `TrackManager`, a `HeatPanel` and, unless the rules close on placing, `MP_Nodes`.
class MultiplayerTrackBuildingController : public Component, public RoomBuilder, public UndoingBuilder {
public:
    /// The scene's builder, of whichever mode.
    static Ref<MultiplayerTrackBuildingController> self() { return instanceOf<MultiplayerTrackBuildingController>(); }

    explicit MultiplayerTrackBuildingController(BuilderRules rules = {}) : rules(rules), timer(rules.MaxTime) {}

    const BuilderRules rules;

    Prefab LanePieceModel, PitPieceModel, SectorPieceModel, gridPieceModel;
    /// Its child "Text" is the label.
    Ref<Object> btnUndo;
    /// The master's way from a complete track to the race.
    Ref<Object> btnPlay;
    /// What covers the board until building begins. It may be left out.
    Ref<Object> gpUI;
    Ref<Text> txtTurn, txtTimer;
    /// Follows the building; the pointer works through it.
    Ref<Camera> zoomCamera;
    /// Keeps the whole track in view.
    Ref<Camera> mainCamera;

    Ref<Object> trackObj;
    /// The piece being placed; none between turns.
    Ref<Object> CurrentPiece;
    /// Building has begun.
    bool isReady = false;
    /// What is left of this turn by this client's clock. Only that of the racer who builds ends it.
    float timer;
    /// Seconds since `timer` ran out, and whether the master has passed over the holder of this turn.
    float overdue = 0;
    bool hasPassedOver = false;

    // Turns and placement: multiplayer_track_building_controller.cpp

    void ReadyTrackBuilding() override;
    bool isTrackCompleted() const override { return completed_; }
    bool isSpawnPending() const override { return spawnPending_; }
    void NewLanePiece() override;
    /// The local player lets the piece go. Where it stands on a candidate cell, that is the word that ends the turn.
    void releasePiece();
    /// Places `CurrentPiece` where it stands, unless that is no candidate cell. It sends nothing.
    bool PlaceTrackPiece();
    void PositionTrackPiece(float x, float z, float angle) override;
    void FixPiece(float x, float z, float angle) override;
    void RemoveUnFixedPieces() override;
    void PassTurn() override;

    /// Switches undo mode on or off.
    void UndoAction();
    bool undoMode() const override { return undo_; }
    /// The racer whose turn it is on this board has no free cell for the piece.
    bool isAtDeadEnd() const { return deadEnd_; }
    void leaveUndoMode() override { undo_ = false; }
    /// The local player has ended its turn, and the room has yet to hand its word back.
    bool hasSpoken() const { return hasSpoken_; }
    /// A tap in undo mode: the local player's word to undo from that piece on.
    void UndoAt(int trackNum) override;
    void undoFrom(int trackNum) override;

    // Tracks that come whole, and the way to the race: builder_race.cpp

    void useReadyMadeTrack(const Prefab& track) override;
    void loadTrackSoFar(const std::string& trackJson) override;
    std::string trackSoFar() override;
    /// Does nothing before the track is complete, and nothing a second time.
    void playGame(bool withTrack) override;

private:
    void onStart() override;
    void begin();
    void CreatePitPiece();
    Routine SpawnLanePiece();
    void hideBlockedArea() const;
    void testClosure();

    // Candidate cells: builder_candidates.cpp
    void CreateGridLanePieces();
    /// The cells on which the next piece may go, the same on every board.
    void layOffer();
    /// Whether the moving piece lies on one of them; on another racer's turn they are laid for the test alone.
    bool fitsOffer();
    /// On the master, once a turn has run out well beyond the time that its holder's own word would take to come.
    void passOverIfOverdue();
    void removeCandidates();
    Routine offerCandidates();
    void PlaceRandomly();

    // The per-frame step: builder_display.cpp
    void onUpdate() override;
    void runTurn();
    void TrackCompleteUI();
    void signPitBoxes();

    /// The colour number and name of each box's racer, as last shown; and each box's sign as the pit was made.
    std::vector<std::pair<int, std::string>> signedBoxes_;
    std::vector<std::string> unsignedSigns_;
    TaskHandle offer_;
    Vec3 zoomCamInitPos_ = kZero;
    float zoomLevel_ = normalZoomLevel;
    bool spawnPending_ = false;
    bool undo_ = false;
    bool deadEnd_ = false;
    bool hasSpoken_ = false;
    bool completed_ = false;
    bool leftForRace_ = false;
};

}  // namespace vx
