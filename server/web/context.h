// What every endpoint works with, and the checks that many of them share.
#pragma once

#include <map>

#include "server/store/store.h"
#include "server/web/request.h"
#include "server/web/room_directory.h"
#include "server/web/throttles.h"
#include "server/web/web_service.h"

namespace vx::backend {

struct Context : Store {
    const WebServiceOptions& options;
    const RoomDirectory* rooms = nullptr;
    /// This server's record among those that hold rooms; 0 before it has one.
    RowId roomServer = 0;
    /// Goes out once the request's changes are committed.
    std::vector<Mail> outgoing;
    /// Spectators at the door of a room, by its serial, whose ticket was taken: they go in once it is committed.
    std::vector<std::pair<std::int64_t, UserId>> admittedSpectators;
    Throttles throttles{db};

    /// The owner of the request's "token". These two refuse an unknown one.
    UserId signedIn(const Request& request);
    UserId signedIn(std::string_view token);

    /// Refuses when the balance is too low.
    void charge(UserId user, double price, std::string_view description);
    /// The balance as the game reads it: rounded down to a 32-bit integer.
    int wholeBalance(UserId user);

    void mailTo(UserId user, std::string subject, std::string_view text);
    /// Refuses a mail past the hourly limits, to its recipient and from the client's network address `peer`.
    void countMail(std::string_view recipient, const std::string& peer);

    std::vector<LiveRoom> roomsOf(UserId user) const;
    /// None unless the user is in that room now.
    std::optional<LiveRoom> roomOf(UserId user, std::int64_t serial) const;
    /// What the room service saw of the room's latest race, as the store keeps it.
    std::optional<RaceResult> raceIn(std::int64_t roomSerial);
    /// The serial of the room of the user's newest race that the room service saw, while it is the room's latest.
    std::optional<std::int64_t> latestRaceOf(UserId user);
    bool watchesFromDoor(UserId user, std::int64_t roomSerial) const;
    /// Refuses unless the user is the master of a room of that name.
    LiveRoom roomMasteredBy(UserId user, std::string_view name) const;
};

}  // namespace vx::backend
