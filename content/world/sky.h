#pragma once

#include <functional>

#include "engine/render/environment.h"
#include "engine/scene/object.h"

namespace vx {

Atmosphere sunnyDay();

/// Gives `object` the scene's environment. With `weather` (1 rain, 2 cloud, else sun) the sky follows it, and rain
/// falls.
void addSky(Object& object, std::function<int()> weather);

}  // namespace vx
