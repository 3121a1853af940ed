// Reads what the web service answers about tournaments.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace vx {

/// The "data" of a reply. One that is no success is logged, and has none.
Json listedIn(const std::string& response);
/// What to tell the player about a request that was refused, or never answered.
std::string reasonIn(const std::string& response);

}  // namespace vx
