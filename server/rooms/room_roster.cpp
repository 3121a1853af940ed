/*
 * Keeps three indexes in step: each room's entry by serial, the serials of each user, and the
 * pairs of spectator and room. An update takes the old entry out of all three and then, unless the
 * room is gone or empty, enters it anew from its seats, so a lookup never has to walk a room.
 */
#include "server/rooms/room_roster.h"

namespace vx {

void RoomRoster::update(std::int64_t serial, const Room* room) {
    // The old entry names just the users it was indexed under. If user 7 has serials {3, 5} and
    // room 3 goes, {5} stays; with {3} alone, the user's key goes too.
    if (const auto old = rooms_.find(serial); old != rooms_.end()) {
        for (const UserId user : old->second.inside) {
            auto& serials = roomsOfUser_.at(user);
            serials.erase(serial);
            if (serials.empty()) roomsOfUser_.erase(user);
        }
        for (const UserId user : old->second.watching) watchers_.erase({user, serial});
        rooms_.erase(old);
    }
    if (!room || room->seats().empty()) return;
    Entry entry{.room = room->describe()};
    for (const auto& [actor, seat] : room->seats()) {
        // Someone at the door who does not watch from there lands in neither set.
        if (!room->isAtDoor(actor)) {
            entry.inside.insert(seat.user);
        } else if (room->watchesFromDoor(actor)) {
            entry.watching.insert(seat.user);
        }
    }
    for (const UserId user : entry.inside) roomsOfUser_[user].insert(serial);
    for (const UserId user : entry.watching) watchers_.emplace(user, serial);
    rooms_.emplace(serial, std::move(entry));
}

std::vector<LiveRoom> RoomRoster::roomsOf(UserId user) const {
    std::vector<LiveRoom> rooms;
    if (const auto serials = roomsOfUser_.find(user); serials != roomsOfUser_.end()) {
        for (const std::int64_t serial : serials->second) rooms.push_back(rooms_.at(serial).room);
    }
    return rooms;
}

bool RoomRoster::watchesFromDoor(UserId user, std::int64_t roomSerial) const {
    return watchers_.contains({user, roomSerial});
}

}  // namespace vx
