/*
 * Publishes the player's properties and reads the time-trial results, leaving out racers who have
 * left the room.
 */
#include "game/race/online/race_room.h"

#include <algorithm>

#include "engine/net/room_client.h"

namespace vx {

void RaceRoom::SetPlayerParam(std::string_view key, int val) { rooms().setPlayerProperty(key, val); }

void RaceRoom::SetPlayerParam(std::string_view key, const std::string& val) { rooms().setPlayerProperty(key, val); }

std::vector<int> RaceRoom::timeTrialOrder() const {
    std::vector<int> order;
    for (const auto& [actor, time] : timeTrialTimes.sortedByValue()) {
        if (rooms().player(actor)) order.push_back(actor);
    }
    return order;
}

bool RaceRoom::hasAllTrialTimes() const {
    // A racer who left without a time counts as settled, or the others would wait forever.
    const auto isSettled = [this](int actor) { return timeTrialTimes.contains(actor) || !rooms().player(actor); };
    // An empty racer list would pass `all_of`, hence `isReady`.
    return isReady && std::ranges::all_of(playerIDs, isSettled);
}

}  // namespace vx
