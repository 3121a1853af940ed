#pragma once

#include "engine/scene/prefab.h"

namespace vx {

class BotController;

/// A car tagged "robo" with a `BotController`. Whoever makes one gives it its graph and its pit.
Prefab botCar();
/// Stands a bot on a cell of a scene that has its `AIController` already.
BotController& addBot(const Object& cell, float yaw, const Ref<Object>& pit);

}  // namespace vx
