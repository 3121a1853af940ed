// The rooms of the other servers that share this one's store, and this server's part in that record. A room lives on
// one server. That server records it as it comes, gives up its name or goes, and the record gives its serial, unique
// among all servers; what each lobby lists is copied into the record, and the others' rooms come back from it, so
// that every server lists every room and can send a client to the server of the room that it asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contract/room_protocol.h"

namespace vx {

/// A room that another server holds, as the record has it.
struct RoomAbroad {
    std::uint32_t serial = 0;
    std::string version;
    std::string lobby;
    std::string name;
    bool holdsName = true;
    /// None for a room that its lobby does not show.
    std::optional<RoomListing> listing;
    /// The base address of its server, which its clients reach.
    std::string address;
};

class RoomRegistry {
public:
    struct Entry {
        /// The new room's serial; 0 when another server's room holds the name, or the record cannot be reached.
        std::uint32_t serial = 0;
        /// The address of the server whose room holds the name.
        std::string elsewhere;
        /// Another room holds the name, here or on a server that has stopped.
        bool nameInUse = false;
    };

    virtual ~RoomRegistry() = default;

    /// Records a room that this server makes.
    virtual Entry addRoom(const std::string& version, const std::string& lobby, const std::string& name,
                          bool holdsName) = 0;
    virtual void giveUpName(std::uint32_t serial) = 0;
    virtual void removeRoom(std::uint32_t serial) = 0;
    /// A race number that no server has given; none when the record cannot be reached.
    virtual std::optional<std::uint64_t> nextRaceNumber() = 0;
};

}  // namespace vx
