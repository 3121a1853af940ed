// The road's surfaces, drawn in race units in the frame of a track that is being built, with the road at y = 0.
#pragma once

#include "content/models/shared.h"
#include "game/track/lattice.h"

namespace vx {

/// From a cell's centre to its corners.
inline constexpr float kCellRadius = kRaceCellPitch * 0.57735f;
/// The height of markings above the road.
inline constexpr float kPaintLift = 0.003f;

inline Vec3 centerOf(Hex cell) { return offsetOf(cell) * kRaceScale; }

/// A shared mesh that is drawn in race units and shown on a piece, at building scale.
MeshRef pieceMesh(const std::string& name, Drawing draw);

void drawCell(MeshBuilder& mesh, Hex cell, Color surface);

/// A level arrowhead at the origin that points along +z.
void drawArrowhead(MeshBuilder& mesh, float halfWidth);

/// One bit for each of `kHexSteps`.
using SideSet = unsigned;
enum class Verge { Gravel, Concrete };
/// A cell beside the road, with a red and white curb along `roadSides`. It takes its colours from `curbMaterial`.
void drawCurb(MeshBuilder& mesh, Hex cell, SideSet roadSides, Verge verge);
MaterialRef curbMaterial();

/// The drawing layer of what spans the road.
inline constexpr Layers kOverheadView = 1u << 8;
/// Moves the meshes and texts on and below `object` to `kOverheadView`.
void markOverhead(Object& object);

/// Gives a piece its hidden children "red", "green" and "yellow", which cover `cells`.
void addHighlights(Object& piece, const std::string& shapeName, const std::vector<Hex>& cells);

}  // namespace vx
