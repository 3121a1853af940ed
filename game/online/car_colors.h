// The colours in which online racers drive, by the number that they publish.
#pragma once

#include <array>

#include "engine/core/color.h"

namespace vx {

inline constexpr Color kOrange{1, 0.5f, 0};
inline constexpr std::array kCarColors = {kBlue, kGreen, kGrey,  kOrange, kRed,    kWhite,
                                          kRed,  kBlack, kWhite, kBlue,   kOrange, kBlue};
/// A room's screen offers the first so many.
inline constexpr int kRoomColors = 6;
/// The number of a racer who has not chosen yet: it holds no colour, and drives in white.
inline constexpr int kNoColor = -1;

/// White for a number that names no colour.
constexpr Color ColorAt(int ColorNo) {
    return ColorNo >= 0 && ColorNo < static_cast<int>(kCarColors.size()) ? kCarColors[ColorNo] : kWhite;
}

}  // namespace vx
