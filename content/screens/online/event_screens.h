// The screens of the online heats: the events, an event's ticket and heats, and the wait for a full grid.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class MultiplayerController;
class RaceEvents;

/// Binds all of `events`, and the room's `PlayerInHeat_Panel` with what is on it.
kit::Widget eventScreens(RaceEvents& events, MultiplayerController& room);

}  // namespace vx
