#pragma once

#include "engine/core/layer_mask.h"

namespace vx {

/// A set of bits. A camera draws the renderers that share a bit with it.
using Layers = LayerMask;

}  // namespace vx
