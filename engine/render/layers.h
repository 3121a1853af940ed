#pragma once

#include <cstdint>

namespace vx {

/// A set of bits. A camera draws the renderers that share a bit with it.
using Layers = std::uint32_t;

inline constexpr Layers kDefaultLayer = 1;
inline constexpr Layers kAllLayers = ~Layers{0};

}  // namespace vx
