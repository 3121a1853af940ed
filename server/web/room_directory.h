// What the web service needs to know about live rooms to decide who may pay, be paid or change a record. The room
// service implements it; it is asked on the thread that serves requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using UserId = std::int64_t;

struct LiveRoom {
    struct Member {
        UserId user = 0;
        /// The player property "type" is 2.
        bool spectator = false;
    };

    std::string name;
    /// Tells this room from every other since the server started, earlier ones of the same name included.
    std::int64_t serial = 0;
    UserId master = 0;
    /// In the order of their actor numbers.
    std::vector<Member> members;
    /// The room property "C0" with which a room in the ticket rooms' lobby was made; none for any other room.
    std::optional<double> ticketPrice;
    /// The room property "C6" is a text that is not empty.
    bool locked = false;
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;

    /// The rooms that the user is in now: one, unless the account is signed in twice.
    virtual std::vector<LiveRoom> roomsOf(UserId user) const = 0;
};

}  // namespace vx
