/*
 * Shortens large figures to a whole count of the largest unit that fits, and leaves smaller ones
 * to `toText`.
 */
#include "game/app/abbrevation_utility.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/format.h"

namespace vx::AbbrevationUtility {

std::string AbbreviateNumber(float number) {
    // Largest first, since the first match returns: 2,500,000 fails 1e9, meets 1e6 and gives
    // "2M+".
    constexpr std::pair<float, const char*> abbrevations[] = {{1e12f, "T+"}, {1e9f, "B+"}, {1e6f, "M+"}, {1e3f, "K"}};
    for (const auto& [unit, suffix] : abbrevations) {
        if (std::abs(number) >= unit) return fmt::format("{:.0f}{}", std::floor(number / unit), suffix);
    }
    return toText(number);
}

}  // namespace vx::AbbrevationUtility
