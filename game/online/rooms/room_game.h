// The web service's record of a named room's game, on which bets and tournament places rest.
#pragma once

#include "game/app/services_handler.h"

namespace vx {

/// For the master. Asking again gives the same game.
void createRoomGame(ResponseFunction success);
/// Enters the local player in the room's game; the master first makes it and publishes its id. Anyone else whom the
/// service refuses leaves the room. Replies that come after `owner` has gone, or the room was left, are passed over.
void enterRoomGame(Component& owner);

}  // namespace vx
