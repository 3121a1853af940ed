// The cars' liveries: pictures whose width runs from tail to nose and whose height from the floor to the spine.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace vx {

inline constexpr Color kPlayerRed = Color::hex(0xEE2F26);

/// The twelve liveries in the order of the garage's slots. Slot 1, "red", is the game's own; the bots' names are here.
std::vector<std::string_view> liveryNames();
/// Throws for an unknown name.
TextureRef liveryTexture(std::string_view name);
Color liveryColor(std::string_view name);

}  // namespace vx
