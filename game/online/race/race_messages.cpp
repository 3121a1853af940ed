/*
 * Judges whether a race message may be believed, from its sender, the actor number it names and
 * the receiver's racer list.
 */
#include "game/online/race/race_messages.h"

#include <algorithm>

namespace vx {

bool isSentBy(RaceSender sender, const RoomMessage& message, const std::vector<int>& playerIDs) {
    if (sender == RaceSender::Master) return fromMaster(message);
    if (!fromNamedActor(message)) return false;
    if (sender == RaceSender::NamedMaster) return fromMaster(message);
    if (sender == RaceSender::NamedMember) return true;
    // Until the list is filled, each non-spectator passes.
    return playerIDs.empty() ? !message.sender.isSpectator() : std::ranges::count(playerIDs, message.sender.actor) > 0;
}

}  // namespace vx
