// Levels 7 and 8 without the building: a finished track is handed to the race as the builder would hand it on.
#pragma once

#include <vector>

#include "game/app/modes.h"
#include "game/track/lattice.h"
#include "game/track/track_info.h"
#include "tests/support/driver.h"

namespace vx {

/// The centres of the pieces after the pit, in driving order: a ready-made track of 20 or 21 pieces.
std::vector<Hex> ordinaryTrack(int index = 0);
/// The pit and those pieces, as the builder saves them.
TrackInfo trackInfoOf(const std::vector<Hex>& pieces);

/// Loads the time trial of level 7 or 8; the latter is heat 1.
void enterTimeTrial(Driver& game, Mode level, const std::vector<Hex>& pieces = ordinaryTrack());
/// Leaves a time trial for the race, from that place on the grid, with the countdown running.
void skipToGrid(Driver& game, int place);

}  // namespace vx
