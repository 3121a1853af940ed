#pragma once

#include "engine/scene/prefab.h"

namespace vx {

/// A `botCar` inside a ring of its own colour, which grows as the camera rises, so that it can be told from afar.
Prefab replayCar();

}  // namespace vx
