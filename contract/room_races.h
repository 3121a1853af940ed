// What the game's rules say of a room's race, which the server needs to judge one: how many laps it has and how fast
// a lap can be driven at best.
#pragma once

#include <limits>
#include <string_view>

#include "contract/room_value.h"

namespace vx::roomRaces {

/// The lobby of the ticket rooms, whose master chooses the laps.
inline constexpr std::string_view kTicketLobby = "tickedRooms";
/// A ticket room holds this many players at most, who share its pot by place.
inline constexpr int kMostTicketRacers = 6;
/// Room property of a ticket room: the number of laps, as text.
inline constexpr std::string_view kTicketLapsKey = "C1";
/// The laps of every other room's race, and of a ticket room that names none.
inline constexpr int kLaps = 3;
inline constexpr int kTicketLaps = 4;
/// No lap of any track, in a room or in the driving school, is driven in less. A room whose track the server has seen
/// is held to that track's own least lap (`contract/track_laps.h`) as well.
inline constexpr int kLeastLapSeconds = 10;
/// Room property: the index of the ready-made track that the room races, or a negative number for one that its
/// racers build.
inline constexpr std::string_view kTrackChoiceKey = "C4";
inline constexpr int kBuiltTrack = -1;

/// The ticket room's own laps, or `kTicketLaps`; one more must still be an int.
inline int ticketLaps(const RoomProperties& properties) {
    const int laps = properties.getInt(kTicketLapsKey);
    return laps > 0 && laps < std::numeric_limits<int>::max() ? laps : kTicketLaps;
}

inline int lapsOf(std::string_view lobby, const RoomProperties& properties) {
    return lobby == kTicketLobby ? ticketLaps(properties) : kLaps;
}

}  // namespace vx::roomRaces
