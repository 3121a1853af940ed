// The nodes that cover a build area: hexagonal rings around an anchor, linked where two pieces could be neighbours.
#pragma once

#include <vector>

#include "game/race/bots/node.h"

namespace vx {

/// The links point into the result, which may be moved but not copied.
std::vector<Node> createTrackBuildingNodes(Vec3 anchor, int corners = 6);

}  // namespace vx
