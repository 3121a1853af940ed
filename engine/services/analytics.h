// Analytics events. They go to "analytics.log" in the data folder, one JSON object a line, and leave the machine
// nowhere.
#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace vx {

void recordAnalyticsEvent(std::string_view name, const JsonObject& values);

}  // namespace vx
