// What stands around a circuit, drawn at the origin on y = 0. Whatever has a front faces -z.
#pragma once

#include "content/models/mesh_builder.h"
#include "engine/core/random.h"
#include "engine/render/material.h"

namespace vx {

/// A mesh of props, and the materials of its slots.
MeshRef propMesh(std::function<void(MeshBuilder&)> draw);
std::vector<MaterialRef> propMaterials();

/// A fir or a leafy tree, about 2 high.
void drawTree(MeshBuilder& mesh, Random& random);
/// The same with few triangles.
void drawFarTree(MeshBuilder& mesh, Random& random);
void drawBush(MeshBuilder& mesh, Random& random);

// Half the width, and the depth behind the origin.
inline constexpr Vec2 kGrandstandSize{3.2f, 2.3f};
inline constexpr Vec2 kHoardingsSize{1.8f, 0.2f};
inline constexpr Vec2 kTyreWallSize{1.1f, 0.25f};
inline constexpr Vec2 kFlagsSize{1, 0.3f};
inline constexpr Vec2 kTowerSize{0.9f, 1.8f};
inline constexpr Vec2 kPaddockSize{2.6f, 2.4f};
inline constexpr Vec2 kTentsSize{1.6f, 1.2f};
inline constexpr Vec2 kPondSize{1.9f, 2.8f};

void drawGrandstand(MeshBuilder& mesh, Random& random);
void drawHoardings(MeshBuilder& mesh, Random& random);
void drawTyreWall(MeshBuilder& mesh, Random& random);
void drawFlags(MeshBuilder& mesh, Random& random);
void drawTower(MeshBuilder& mesh, Random& random);
/// The teams' lorries.
void drawPaddock(MeshBuilder& mesh, Random& random);
void drawTents(MeshBuilder& mesh, Random& random);
void drawPond(MeshBuilder& mesh, Random& random);

/// A sponsor's banner, four times as wide as high. Banner 0 is the game's own.
void drawBanner(MeshBuilder& mesh, Vec3 center, float width, int banner);
/// A mechanic whose overalls take the brush's present colour and slot; his helmet is white, in `helmetSlot`.
void drawMechanic(MeshBuilder& mesh, Vec3 feet, int helmetSlot);
void drawTyreStack(MeshBuilder& mesh, Vec3 base, float radius, int tyres, Color color);

}  // namespace vx
