// The seeds that a seeded test plays. VORLIX_SEEDS=200 asks for the seeds 1 to 200, and VORLIX_SEEDS=57-57 for that one
// alone.
#pragma once

#include <cstdlib>
#include <utility>

#include "engine/core/format.h"

namespace vx {

/// The first and the last. Without the setting, 1 and `byDefault`.
inline std::pair<int, int> seedRange(int byDefault) {
    const char* setting = std::getenv("VORLIX_SEEDS");
    if (!setting) return {1, byDefault};
    const std::vector<std::string> bounds = split(setting, '-');
    return {bounds.size() > 1 ? parseInt(bounds.front()).value() : 1, parseInt(bounds.back()).value()};
}

}  // namespace vx
