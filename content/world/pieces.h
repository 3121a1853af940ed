// The prefabs that tracks are made of, at building scale. None carries a `TrackPieceSettings`: whoever lays a piece
// numbers it. Each piece's root has a sphere on `kPieceLayer` and the hidden highlights "red", "green" and "yellow".
#pragma once

#include "engine/scene/prefab.h"
#include "game/track/lattice.h"

namespace vx {

/// "lane_piece": a cell and its six neighbours.
Prefab lanePiece();
/// "sectorPiece": a lane piece with a "sectorTrigger" and a board of sector times.
Prefab sectorPiece();
/// "pitPiece": the main straight with grid, finish line and gantry, the pit lane and six boxes.
Prefab pitPiece();
/// The curb for `CreateBoundary`. Its child "Tarmac" wears `curbTexture()`.
Prefab boundaryTile();

/// One lane cell, tagged "wp", at `cell` of its parent's lattice.
Object& addCell(Object& parent, Hex cell, std::string name = "wp");

}  // namespace vx
