// The colours of the world.
#pragma once

#include "content/kit/theme.h"

namespace vx::palette {

using theme::kAccent, theme::kGo, theme::kGold, theme::kInk;
// These two follow the theme, so a change of its selection or muted colour also changes the meshes
// drawn with them.
inline constexpr Color kSkyBlue = theme::kSelection;
inline constexpr Color kSteel = theme::kMuted;

// Fixed values from here on: a change of theme leaves them as they are, and must be matched by
// hand.
inline constexpr Color kTarmac = Color::hex(0x3E4654);
inline constexpr Color kSeam = Color::hex(0x7C8798);
inline constexpr Color kPitLane = Color::hex(0x56647C);
inline constexpr Color kCurbRed = Color::hex(0xE5392F);
inline constexpr Color kPaint = Color::hex(0xF1F3F6);
inline constexpr Color kConcrete = Color::hex(0xB4BBC5);
inline constexpr Color kCarbon = Color::hex(0x22262E);
inline constexpr Color kRubber = Color::hex(0x26282D);
inline constexpr Color kPanel = Color::hex(0x22304A);
inline constexpr Color kGlass = Color::hex(0x3D7FB5);

}  // namespace vx::palette
