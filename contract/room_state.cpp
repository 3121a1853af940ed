/*
 * Answers lookups and removals by actor number in a room's player list, and renders a listing as a
 * log line.
 */
#include "contract/room_state.h"

#include <fmt/format.h>

#include <algorithm>

namespace vx {
namespace {

// The result points into the vector, so it holds only until a player is added or removed.
auto* withActor(auto& players, int actor) {
    const auto found = std::ranges::find(players, actor, &RoomPlayer::actor);
    return found == players.end() ? nullptr : &*found;
}

}  // namespace

std::string RoomListing::toText() const {
    return fmt::format("Room: '{}' {} {}/{} players", name, open ? "open" : "closed", playerCount, maxPlayers);
}

const RoomPlayer* RoomState::player(int actor) const { return withActor(players, actor); }

RoomPlayer* RoomState::player(int actor) { return withActor(players, actor); }

void RoomState::removePlayer(int actor) {
    std::erase_if(players, [actor](const RoomPlayer& player) { return player.actor == actor; });
}

}  // namespace vx
