// A room and its players as plain values. The server holds the true ones; each member holds a copy that the room's
// events keep up to date, and each client in the lobby holds the room's listing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contract/room_value.h"

namespace vx {

/// The actor number of a player who is in no room.
inline constexpr int kNoActor = -1;

/// Player property: the user id as text. The server writes it, from the sign-in token.
inline constexpr std::string_view kUserIdKey = "p_id";
/// Player property: `kSpectatorType` marks a spectator; anyone else is a racer.
inline constexpr std::string_view kPlayerTypeKey = "type";
inline constexpr int kSpectatorType = 2;
/// The one room property that every member may write: the user ids of the racers.
inline constexpr std::string_view kRacerIdsKey = "C8";
/// Room property: in a ticket room the ticket's price, as a float, which the service charges each racer who enters.
/// In the other rooms the heat's number.
inline constexpr std::string_view kTicketPriceKey = "C0";
/// Room property: empty for an open room, `kPasswordLock` for one with a password, and in a grand-prix event the ticket
/// codes. Only the master knows the password, and only it lets racers in.
inline constexpr std::string_view kLockKey = "C6";
inline constexpr std::string_view kPasswordLock = "1";

/// The lobby of an event's heat rooms.
inline std::string eventLobbyName(std::int64_t eventId) { return "event " + std::to_string(eventId); }

struct RoomPlayer {
    /// From 1, rising with each join, and never used twice in a room.
    int actor = kNoActor;
    std::string nickName;
    RoomProperties properties;

    bool isSpectator() const { return properties.getInt(kPlayerTypeKey) == kSpectatorType; }
    bool operator==(const RoomPlayer&) const = default;
};

struct RoomOptions {
    bool visible = true;
    bool open = true;
    /// 0 for no maximum.
    int maxPlayers = 0;
    RoomProperties properties;
    /// The keys that the lobby shows and filters by.
    std::vector<std::string> lobbyKeys;
};

/// What the lobby shows of a room.
struct RoomListing {
    /// Rises with each room made, so it orders rooms by age.
    std::uint32_t serial = 0;
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool open = true;
    RoomProperties properties;

    /// One line for a log: "Room: 'TeamCup' open 2/6 players".
    std::string toText() const;
    bool operator==(const RoomListing&) const = default;
};

struct RoomState {
    std::string name;
    bool visible = true;
    bool open = true;
    int maxPlayers = 0;
    RoomProperties properties;
    int masterActor = kNoActor;
    /// By ascending actor number, spectators included.
    std::vector<RoomPlayer> players;

    int playerCount() const { return static_cast<int>(players.size()); }
    /// Null when no member has that number.
    const RoomPlayer* player(int actor) const;
    RoomPlayer* player(int actor);
    void removePlayer(int actor);
    bool mayWrite(int actor, std::string_view key) const { return actor == masterActor || key == kRacerIdsKey; }
    bool operator==(const RoomState&) const = default;
};

}  // namespace vx
