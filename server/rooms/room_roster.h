// What the web service sees of the live rooms: who is in which, as the room service last published it. The room
// service changes it only at the end of a request, under the web service's lock, together with the races that the
// request changed; so the web service reads it under its own lock, and never waits for a room.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "server/rooms/room.h"
#include "server/web/room_directory.h"

namespace vx {

class RoomRoster : public RoomDirectory {
public:
    /// The room with that serial is as `room` now shows it, or gone when null.
    void update(std::int64_t serial, const Room* room);

    std::vector<LiveRoom> roomsOf(UserId user) const override;
    bool watchesFromDoor(UserId user, std::int64_t roomSerial) const override;

private:
    struct Entry {
        LiveRoom room;
        /// Those with a seat inside, and the spectators who wait at the door.
        std::set<UserId> inside;
        std::set<UserId> watching;
    };

    /// By serial.
    std::map<std::int64_t, Entry> rooms_;
    /// The serials of the rooms that each user is inside, oldest first.
    std::map<UserId, std::set<std::int64_t>> roomsOfUser_;
    std::set<std::pair<UserId, std::int64_t>> watchers_;
};

}  // namespace vx
