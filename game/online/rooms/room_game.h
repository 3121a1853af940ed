// The web service's record of a named room's game, on which bets and tournament places rest.
#pragma once

#include "game/app/services_handler.h"

namespace vx {

/// For a reply that is only logged, also after a change of scene.
ResponseFunction logAs(std::string label);

/// For the master. Asking again gives the same game.
void createRoomGame(ResponseFunction success);
/// Enters the local player in the room's game; the master first makes it and publishes its id. Anyone else whom the
/// service refuses leaves the room, unless `onRefused` is given: that is then called, for the master too.
/// `onEntered` follows the service's answer to anyone else. Replies that come after `owner` has gone, or the room was
/// left, are passed over.
void enterRoomGame(Component& owner, std::function<void(const std::string& error)> onRefused = {},
                   bool logsReplies = false, std::function<void(const std::string& reply)> onEntered = {});

}  // namespace vx
