// Takes signed-in games through the real screens of the online heats.
//
//     openEvents({&ada, &ben});   // The qualifier's list.
//     openHeats(ada);             // Buys the ticket where it is offered.
//     ada.press(heatButton(ada, 1, "btnRace"));
#pragma once

#include <string>
#include <vector>

#include "tests/support/driver.h"

namespace vx {

/// From the home screen, game i in colour i and for team i, to the list of that kind of heat. With `firstSeat`, game i
/// takes the colour and team of number `firstSeat + i`.
void openEvents(const std::vector<Driver*>& games, const std::string& kind = "Online Qualifier", int firstSeat = 0);
/// From the list to the heats of its first event.
void openHeats(Driver& game);
/// "btnRace" or "btnRejoin" of heat 1 to 3.
Ref<Object> heatButton(Driver& game, int heat, const std::string& button);
/// For the rooms that this game opens from now on.
void setRoomSize(Driver& game, int racers);

}  // namespace vx
