// Takes signed-in games through the real screens of the ticket rooms. Each step ends when its outcome is on the screen.
#pragma once

#include "tests/support/private_room.h"

namespace vx {

/// From the home screen to the list.
void openTicketRooms(Driver& game);
/// Fills in the settings and presses "Create room". It does not wait for the outcome.
void orderTicketRoom(Driver& game, const std::string& name, int thousands, int laps);
/// Opens that room's row and presses "Join room". It does not wait for the outcome.
void askIntoTicketRoom(Driver& game, const std::string& name);
/// The first `racers` of the party go from the home screen into `Party::kRoom`, and choose team and colour.
void gatherInTicketRoom(Party& party, int racers, int thousands, int laps);

}  // namespace vx
