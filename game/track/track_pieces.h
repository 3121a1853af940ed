// What every builder does with the pieces under "Track": laying the first two, fixing, undoing, testing whether the
// loop is closed, and readying it for the race. A piece's tag tells its state.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

/// The piece being placed.
inline constexpr char kMoveableTag[] = "Moveable";
/// The piece placed last, from which building goes on.
inline constexpr char kFixedTag[] = "Fixed";
inline constexpr char kFixedOldTag[] = "FixedOld";
/// The six markers on the first lane piece.
inline constexpr char kTrackEndTag[] = "trackEnd";

inline constexpr char kPitPieceName[] = "pitPiece(Clone)";
inline constexpr char kSectorPieceName[] = "sectorPiece(Clone)";

/// The number of the first piece that a player places. No undo reaches below it.
inline constexpr int kFirstPlacedNumber = 3;

/// Untagged and numbered 0.
Object& layPitPiece(Object& track, const Prefab& model);
/// The piece before the pit: "FixedOld", numbered 0, with its end markers and the small sphere that lets the last piece
/// come beside it.
Object& layFirstLanePiece(Object& track, const Object& pit, const Prefab& model);
/// Gives a first lane piece that was loaded from a record what `layFirstLanePiece` gives.
void markAsTrackEnd(Object& firstLane);
/// "Moveable", and numbered 0.
Object& spawnLanePiece(Object& track, const Prefab& model, Vec3 position);
/// Makes a child of "Track" the piece placed last, and numbers it.
void fixPiece(Object& piece);
/// Destroys the pieces numbered `trackNum` or more, but never one below 3, and makes the one before them "Fixed".
void undoPiecesFrom(Object& track, int trackNum);
/// By `degrees`, to a whole degree.
void turnPiece(Object& piece, float degrees);

/// Whether a lane piece there would reach an end marker.
bool touchesTrackEnd(Vec3 position);
/// "Track" has at least seven children, and the piece placed last reaches an end marker.
bool isTrackClose();

enum class Highlight { None, Red, Green, Yellow };
/// Shows that one of a piece's highlights and hides the others.
void highlight(Object& piece, Highlight shown);
void ResetTrackColors(Object& track);

/// Replaces the pieces a third and two thirds along with sector pieces.
void AdjustSectors(Object& track, const Prefab& sectorModel);
/// Turns a sector piece, three times at most, until its posts stand off the road.
void AdjustSectorAngle(Object& sectObj);
/// Keeps the track for the next scene, without its highlights, the pieces' spheres and any "blockedCell".
void freezeTrack(Object& track);
/// Puts the curbs around it, and poses it for the race at that height.
void boundAndPose(Object& track, float raceHeight);
/// One frame of showing the track as a small model, in place of building it.
void displayAsModel(Object& track);

}  // namespace vx
