// The colours and measures of every screen. Lengths are canvas units, of which a screen has at least 1920 x 1080.
#pragma once

#include "engine/core/color.h"

namespace vx::theme {

inline constexpr Color kInk = Color::hex(0x0E1420);
inline constexpr Color kPanel = Color::hex(0x182234);
/// A surface that lies on a panel.
inline constexpr Color kRaised = Color::hex(0x223049);
inline constexpr Color kLine = Color::hex(0x2C3A54);
inline constexpr Color kText = Color::hex(0xF4F7FB);
inline constexpr Color kMuted = Color::hex(0x9AA9C0);
/// The main action, and danger.
inline constexpr Color kAccent = Color::hex(0xFF3B30);
/// Credits, position and gear.
inline constexpr Color kGold = Color::hex(0xFFC233);
/// Moves and selection.
inline constexpr Color kSelection = Color::hex(0x27D3FF);
inline constexpr Color kGo = Color::hex(0x35D07F);

inline constexpr float kGapSmall = 8;
inline constexpr float kGap = 16;
inline constexpr float kGapLarge = 32;
/// Between a full screen's edge and its content.
inline constexpr float kScreenMargin = 64;
inline constexpr float kScreenTop = 48;
/// Between the screen's edge and what floats over the world.
inline constexpr float kEdgeMargin = 32;
inline constexpr float kControlHeight = 72;
inline constexpr float kRadius = 16;
inline constexpr float kBorder = 2;

inline constexpr float kTitleSize = 60;
inline constexpr float kHeadingSize = 38;
inline constexpr float kBodySize = 26;
inline constexpr float kSmallSize = 22;

}  // namespace vx::theme
