// Every racer's laps, as one client has heard of them. A racer's times are seconds on its own clock, so only their
// differences compare.
#pragma once

#include <vector>

#include "engine/core/ordered_map.h"

namespace vx {

struct LapInfo {
    float startTime = 0;
    /// 0 while the lap is open.
    float endTime = 0;

    bool isClosed() const { return endTime != 0; }
    /// Negative while the lap is open.
    float LapTime() const { return endTime - startTime; }
};

struct Finisher {
    int actor = 0;
    float totalTime = 0;
};

/// By actor number, in the order in which the racers' starts were heard of.
using LapLists = OrderedMap<int, std::vector<LapInfo>>;

/// Those who have closed exactly `laps` laps, fastest first.
std::vector<Finisher> finishersOf(const LapLists& lists, int laps);

}  // namespace vx
