// The places on which the next piece may go. Each turn's are copies of a builder's `gridPieceModel`, under the object
// "gridTiles".
#pragma once

#include "engine/scene/scene.h"

namespace vx {

inline constexpr char kCandidateTag[] = "gridLanePiece";

/// "Track" holds no more than the pit, the first lane piece and the moving piece: the places are those beside the pit.
bool isAtPitStage(const Object& track);

// A place is free when a piece there would touch nothing forbidden and no earlier piece, and would be a neighbour of
// the piece placed last.

/// The test of a place tip to tip with that piece.
struct GridPieceScript {
    static bool isValidLanePiece(Vec3 cell);
};

/// The test of a place that interlocks with it.
struct GridPieceSectorScript {
    static bool isValidLanePiece(Vec3 cell);
};

/// A sector piece may not stand by a "target"; any other piece may.
bool isValidSectorPiece(const Ref<Object>& sectorObject, Vec3 gridPosition);

/// Replaces the cells of the last turn with the free ones around the piece placed last, and returns "gridTiles". While
/// `track` has no more than three children they are the three past the pit's finish line, which are not tested.
Object& layCandidateCells(const Object& track, const Prefab& gridPieceModel);
/// At once, so that no search finds them later in the frame.
void removeCandidateCells();
inline std::vector<Ref<Object>> candidateCells() { return findAllWithTag(kCandidateTag); }

/// Of these cells, those after which the next turn would still have a free cell, or that close the loop: a piece put
/// on one of the others would end in a dead end. All of them when none leads on. `moving` is tried on each in turn and
/// put back.
std::vector<Ref<Object>> cellsThatLeadOn(Object& moving, const std::vector<Ref<Object>>& cells);

/// Lets the cell tests see the build area's outer ring.
void readyGrid();

}  // namespace vx
