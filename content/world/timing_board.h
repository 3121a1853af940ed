#pragma once

#include <string>

#include "engine/scene/object.h"

namespace vx {

/// A board on a piece that shows, on both faces, the player's time and the record: the texts tagged
/// "player_time_txt" and "sector_rec_txt". It is 1.7 wide and 0.5 high in a race, and faces along z.
Object& addTimingBoard(Object& parent, const std::string& heading);

}  // namespace vx
