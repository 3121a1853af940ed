#pragma once

#include <cstdint>

namespace vx {

/// One bit a layer, of colliders or of renderers. What the layers mean is the game's business.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kDefaultLayer = 1;
inline constexpr LayerMask kAllLayers = ~0u;

}  // namespace vx
