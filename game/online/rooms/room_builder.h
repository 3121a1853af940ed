// The track builder of a building scene, as the room's controller and message receiver see it. They decide whose word
// counts and when; the builder owns the track, the moving piece and the turn.
#pragma once

#include <string>

#include "contract/track_laps.h"
#include "engine/scene/scene.h"

namespace vx {

class RoomBuilder {
public:
    /// The scene's one builder.
    static Ref<RoomBuilder> ins() { return instanceOf<RoomBuilder>(); }

    /// The index, in the controller's `playerIDs`, of the racer who builds. The controller corrects it when one leaves.
    int turn = 0;

    // The three ways to begin. Each hides `gpUI`; the controller holds the building order by then.

    virtual void ReadyTrackBuilding() = 0;
    /// Puts an instance in place of "Track". It is complete, and is not to be saved.
    virtual void useReadyMadeTrack(const Prefab& track) = 0;
    /// For a late joiner: replaces the pieces with those of the master's `trackSoFar`, and spawns the moving piece.
    virtual void loadTrackSoFar(const std::string& trackJson) = 0;
    virtual std::string trackSoFar() = 0;

    /// The loop is closed, or the track came ready-made: there are no more turns.
    virtual bool isTrackCompleted() const = 0;
    /// A spawn has been started and has not run yet. All room events wait meanwhile.
    virtual bool isSpawnPending() const = 0;

    // What the others do. The numbers are finite, and the place is within `kBoardReach` of the origin.

    static constexpr float kBoardReach = trackLaps::kBoardReach;
    virtual void PositionTrackPiece(float x, float z, float angle) = 0;
    virtual void FixPiece(float x, float z, float angle) = 0;
    /// Removes the pieces from that number on, and starts the next spawn.
    virtual void undoFrom(int trackNum) = 0;

    virtual void RemoveUnFixedPieces() = 0;
    /// Advances `turn` and resets the timer. It neither spawns nor sends.
    virtual void PassTurn() = 0;
    void abandonTurn() {
        RemoveUnFixedPieces();
        PassTurn();
    }
    /// Starts the spawn of the next piece.
    virtual void NewLanePiece() = 0;

    /// Makes the track fit for racing and loads the race scene.
    virtual void playGame(bool withTrack) = 0;

protected:
    ~RoomBuilder() = default;
};

}  // namespace vx
