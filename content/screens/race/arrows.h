#pragma once

#include <string_view>

#include "engine/render/texture.h"

namespace vx {

/// A white sign for a dashboard button ("F", "L1", "L2", "R1", "R2", "S", "B"), or "U" for turning round.
TextureRef buttonSign(std::string_view name);

}  // namespace vx
