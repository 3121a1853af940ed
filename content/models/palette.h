// The colours of the world.
#pragma once

#include "engine/core/color.h"

namespace vx::palette {

inline constexpr Color kTarmac = Color::hex(0x3E4654);
inline constexpr Color kSeam = Color::hex(0x7C8798);
inline constexpr Color kPitLane = Color::hex(0x56647C);
inline constexpr Color kCurbRed = Color::hex(0xE5392F);
inline constexpr Color kPaint = Color::hex(0xF1F3F6);
inline constexpr Color kConcrete = Color::hex(0xB4BBC5);
inline constexpr Color kSteel = Color::hex(0x9AA9C0);
inline constexpr Color kCarbon = Color::hex(0x22262E);
inline constexpr Color kRubber = Color::hex(0x26282D);
inline constexpr Color kInk = Color::hex(0x0E1420);
inline constexpr Color kPanel = Color::hex(0x22304A);
inline constexpr Color kGlass = Color::hex(0x3D7FB5);
inline constexpr Color kAccent = Color::hex(0xFF3B30);
inline constexpr Color kGold = Color::hex(0xFFC233);
inline constexpr Color kSkyBlue = Color::hex(0x27D3FF);
inline constexpr Color kGo = Color::hex(0x35D07F);

}  // namespace vx::palette
