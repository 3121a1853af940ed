// The table of a run of heats, filled from the web service's heat state. Each row has the texts "position" and "prize"
// somewhere below it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/object.h"

namespace vx {

using HeatRows = std::vector<Ref<Object>>;

struct HeatResults {
    float winnings = 0;
    /// The last listed heat that was not passed; 0 for none.
    int failedHeat = 0;
};

/// Heats count from 1. One without a row is passed over.
void showHeatRow(const HeatRows& rows, int heat);
/// Shows the heats already raced, and zeroes those after a failed one. `passingMinPos` gives the worst place that
/// passes a heat.
HeatResults fillHeatRows(const HeatRows& rows, const Json& heatState, const std::function<int(int)>& passingMinPos);

}  // namespace vx
