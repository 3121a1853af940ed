// The pit piece's surfaces and buildings, in race units.
#pragma once

#include "content/models/mesh_builder.h"

namespace vx {

// In the piece's frame.
void drawPitRoad(MeshBuilder& mesh);
void drawPitCurbs(MeshBuilder& mesh);

/// Over the origin, spanning x. Cars come from -z.
void drawGantry(MeshBuilder& mesh);
inline constexpr int kStartLights = 5;
inline constexpr Vec3 kGantryBoardPlace{0, 2.2f, 0};
/// The lit lamp 0 to 4, from the left, is a `drawStartLamp` here.
Vec3 startLampPlace(int lamp);
void drawStartLamp(MeshBuilder& mesh);

// A box's markings about the origin and its building towards +z. Slot 0 takes the racer's colour.
void drawGarage(MeshBuilder& mesh);
/// For the boxes beside the straight, which a garage would hide.
void drawPitStand(MeshBuilder& mesh);
inline constexpr Vec3 kGarageNamePlace{0, 0.66f, 0.625f};
inline constexpr Vec3 kPitStandNamePlace{0, 0.075f, 0.78f};

/// Closes a cell to cars that come from -z.
void drawBarrier(MeshBuilder& mesh);

}  // namespace vx
