// What a build site shows of the work in hand.
#pragma once

#include "engine/scene/prefab.h"
#include "game/track/lattice.h"

namespace vx {

class Moveable_Peice;

/// A builder's `gridPieceModel`: a lit cell where the piece's centre would lie, with a box on `kCandidateLayer`.
Prefab candidateCell();
/// For the rooms, whose moving piece is solid: a pin shows the cell even while that piece lies over it.
Prefab pinnedCandidateCell();
/// The piece in the single player's hand, hidden, over that cell.
Moveable_Peice& addPlacementMarker(Hex cell);
/// Shows curbs along the pieces of "Track" as they are placed. They have no colliders, and stay behind in the scene.
void addCurbPreview();

}  // namespace vx
