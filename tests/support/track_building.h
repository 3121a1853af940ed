// Builds a track in the single-player builder's scene as a player does.
//
//     enterBuilder(game, Mode::TrackBuilding);
//     buildTrack(game);
//     game.press("Play");
#pragma once

#include "game/app/modes.h"
#include "tests/support/driver.h"

namespace vx {

/// Loads the builder's scene as the menu sets it up for level 7 or 8. In level 8 the heat screen comes first.
void enterBuilder(Driver& game, Mode level);
/// Until the player has a piece and a cell for it, or the loop is closed; false for the latter.
bool waitForBuildingTurn(Driver& game);
/// Drags the marker onto a candidate cell, and holds it there.
void holdMarkerOver(Driver& game, const Ref<Object>& cell);
/// Plays each of the player's turns by pointer until the play button shows. The waits between run at a raised time
/// scale.
void buildTrack(Driver& game);

}  // namespace vx
