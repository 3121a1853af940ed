#pragma once

#include "engine/scene/object.h"

namespace vx {

struct GarageRoom {
    /// Put the car on it, at its origin, and turn it about its up axis. It has no collider.
    Ref<Object> turntable;
    /// Carries the camera, which shows the car in the upper half of the picture, above the cards.
    Ref<Object> camera;
};

/// The workshop of the garage scenes, with its light and camera.
GarageRoom addGarageRoom();

}  // namespace vx
