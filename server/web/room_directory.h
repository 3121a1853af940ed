// What the web service needs to know about live rooms to decide who may pay, be paid or change a record. The room
// service implements it; it is asked on the thread that serves requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/store/race_result.h"

namespace vx {

struct LiveRoom {
    struct Member {
        UserId user = 0;
        /// The player property "type" is 2.
        bool spectator = false;
    };

    std::string name;
    /// Tells this room from every other, earlier ones of the same name and those of the server's earlier runs included.
    std::int64_t serial = 0;
    UserId master = 0;
    /// In the order of their actor numbers.
    std::vector<Member> members;
    /// The room property "C0" with which a room in the ticket rooms' lobby was made; none for any other room.
    std::optional<double> ticketPrice;
    /// The room property "C6" is a text that is not empty.
    bool locked = false;
    /// Others reach the room by its name. One made under a name that belongs to others, by an account without a right
    /// to it, does not: it is not the room that the name stands for, and nothing is recorded for it by that name.
    bool holdsName = true;
};

/// What the room service saw change, since it last told, of what the web service pays by.
struct RoomChanges {
    /// By room serial: the room's latest race as it stands now.
    std::vector<std::pair<std::int64_t, RaceResult>> races;
    /// By room serial: who left the room or was sent away.
    std::vector<std::pair<std::int64_t, UserId>> leavers;

    bool empty() const { return races.empty() && leavers.empty(); }
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;

    /// The rooms that the user is in now: one, unless the account is signed in twice.
    virtual std::vector<LiveRoom> roomsOf(UserId user) const = 0;
    /// The user is a spectator who waits at the door of the room with that serial.
    virtual bool watchesFromDoor(UserId user, std::int64_t roomSerial) const = 0;
};

}  // namespace vx
