// The car's surfaces, standing on y = 0.
#pragma once

#include "content/models/car_model.h"
#include "content/models/mesh_builder.h"

namespace vx {

inline constexpr float kWheelRadius = 0.072f;
/// The hubs of the right side.
inline constexpr Vec3 kFrontHub{0.185f, kWheelRadius, 0.25f};
inline constexpr float kBackWheelScale = 1.08f;
inline constexpr Vec3 kBackHub{0.18f, kWheelRadius* kBackWheelScale, -0.28f};

void drawBody(MeshBuilder& mesh, Paintwork paintwork);
void drawFrontWing(MeshBuilder& mesh);
void drawBackWing(MeshBuilder& mesh);
/// All that is never painted: floor, suspension, halo and driver.
void drawChassis(MeshBuilder& mesh);

// A wheel, about the x axis and with its outer face to -x.
void drawTyre(MeshBuilder& mesh);
void drawTyreBand(MeshBuilder& mesh);
void drawRim(MeshBuilder& mesh);

// What the driver sees. Slot 0 takes the car's colour, and slot 1 brings its own.
inline constexpr Vec3 kCockpitHub{0.25f, kWheelRadius, 0.25f};
inline constexpr Vec3 kCockpitMirror{0.235f, 0.175f, 0.085f};
void drawCockpitNose(MeshBuilder& mesh);
void drawCockpitMirrors(MeshBuilder& mesh);

}  // namespace vx
