// The track builder of levels 7 and 8. The player and the computer builders take turns to add one lane piece to a loop
// that starts at the pit. Once it is closed, or a stored track is loaded, the play button hands "Track" to the race.
// It sits on the object "Scripts", beside `Nodes` and `TrackManager`.
#pragma once

#include <string>
#include <vector>

#include "game/track/builder_view.h"
#include "game/track/track_piece_settings.h"

namespace vx {

class Moveable_Peice;
class Text;

class TrackBuildingController final : public Component, public UndoingBuilder {
public:
    static constexpr int kPlayerTurn = 1;
    static constexpr float kTurnSeconds = 10;

    static Ref<TrackBuildingController> self() { return instanceOf<TrackBuildingController>(); }

    // Set by the scene.
    Prefab LanePieceModel;
    Prefab PitPieceModel;
    Prefab gridPieceModel;
    Ref<Object> trackObj;
    /// One of its children is shown, at random, and fences the build area.
    Ref<Object> trackBounds;
    Ref<Camera> zoomCamera;
    Ref<Moveable_Peice> PlayerMovePeice;
    Ref<Object> btnUndo, btnFix, btnRotateLeft, btnRotateRight, btnPlay;
    Ref<Text> btnUndoText, txtTurn, txtTimer;
    /// The hint that shows while the marker is on no cell.
    Ref<Object> Info_Text;
    /// The grand prix's heat screen, and its notice that no track is stored.
    Ref<Object> gpUI, noTrackMessage;
    /// With any other value the track is only displayed, and no turn runs out.
    std::string currentTrack = "trackBuilding";

    /// Building has begun.
    bool isReady = false;
    /// The player's, then one for each computer builder.
    int turn = kPlayerTurn;
    /// The seconds left in this turn.
    float timer = kTurnSeconds;
    /// The piece of this turn, which waits out of sight until it is placed.
    Ref<Object> CurrentPiece;
    /// No request for the stored track is under way.
    bool trackCheck = true;

    bool isPlayerTurn() const { return turn == kPlayerTurn; }

    // Turns: track_building_controller.cpp
    void ReadyTrackBuilding();
    void CreatePlayerPeice(const Object& Currunt_GridPeice);

    // The player's buttons: track_building_buttons.cpp
    void UndoAction();
    bool undoMode() const override { return undo; }
    void leaveUndoMode() override { undo = false; }
    /// Costs the turn.
    void UndoAt(int trackNum) override;
    /// Nudges the piece: 0 and 1 along x, 2 and 3 along z, and 4 onto the lattice.
    void UI_MoveBtns(int i);
    void RotateLeft() { rotatePiece(-60); }
    void RotateRight() { rotatePiece(60); }

    // The end of building: track_building_finish.cpp
    void playGame();
    void LoadMyTrack();

private:
    /// A piece that was taken back, because nothing could follow it.
    struct DeadEnd {
        Ref<Object> builtFrom;
        Vec3 place;
    };

    void onStart() override;
    void onUpdate() override;
    void showTurn();
    void runTimer();
    void PassTurn();
    void RemoveUnFixedPieces();
    void NewLanePiece();
    Routine SpawnLanePiece();
    void CreateGridLanePieces();
    void placeCurrentPiece(Vec3 position);

    // The computer builders: track_building_computer.cpp
    Routine Create_AI_Peice();
    bool leadsNowhere(const std::vector<Ref<Object>>& cells) const;
    void takeBackLatestPiece();

    void rotatePiece(float degrees);
    void DisablePlayerUI();
    void TrackCompleteUI();
    void LoadTrackSuccess(const std::string& trackData);
    void LoadTrackFail(const std::string& errorMessage);

    bool undo = false;
    /// The first lane piece, which is the last of the lap.
    Ref<Object> lastLane;
    Vec3 zoomCamInitPos = kZero;
    float zoomLevel = normalZoomLevel;
    /// Where the nudge buttons last put the piece.
    float x_pos = 0, z_pos = 0;
    std::vector<DeadEnd> deadEnds_;
    TaskHandle computerTurn_;
};

}  // namespace vx
