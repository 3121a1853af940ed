// The room service among several servers: its rooms in the shared record, and the rooms of the others.
#include <utility>

#include "server/rooms/room_service.h"

namespace vx {

// From here on `serialForNewRoom` asks the registry instead of counting by itself, and races draw
// their numbers from it as well, getting none while the record cannot be reached.
void RoomService::keepRecordIn(RoomRegistry& registry) {
    registry_ = &registry;
    races_.numberRacesBy([this] { return registry_->nextRaceNumber(); });
}

std::uint32_t RoomService::serialForNewRoom(Connection& client, const std::string& name, bool holdsName) {
    if (!registry_) return ++lastRoom_;
    const RoomRegistry::Entry entry = registry_->addRoom(client.version, client.lobby.value_or(""), name, holdsName);
    if (entry.serial != 0) {
        // Keeps the highest serial seen: at 7, a serial of 12 raises it to 12, and a later 10
        // leaves it there.
        lastRoom_ = std::max(lastRoom_, entry.serial);
        return entry.serial;
    }
    // An address goes before `nameInUse`: a client that can be sent to the room's server is not
    // merely refused.
    if (!entry.elsewhere.empty()) {
        sendElsewhere(client, RoomEntry::Create, entry.elsewhere, name);
    } else {
        send(client, room_event::EntryFailed{
                         RoomEntry::Create, entry.nameInUse ? RoomFailure::NameInUse : RoomFailure::ServerUnreachable});
    }
    return 0;
}

const RoomAbroad* RoomService::roomAbroadNamed(const Key& key) const {
    const auto found = namedAbroad_.find(key);
    // `showRoomsAbroad` rebuilds both maps together, so each serial found by name has its room.
    // The pointer holds only until the next such call.
    return found == namedAbroad_.end() ? nullptr : &abroad_.at(found->second);
}

void RoomService::sendElsewhere(Connection& client, RoomEntry entry, const std::string& address,
                                const std::string& name) {
    if (client.protocol > kFirstRoomProtocol) return send(client, room_event::RoomElsewhere{entry, address, name});
    const RoomFailure cause = entry == RoomEntry::Create ? RoomFailure::NameInUse
                              : entry == RoomEntry::Join ? RoomFailure::RoomNotFound
                                                         : RoomFailure::NoMatch;
    send(client, room_event::EntryFailed{entry, cause});
}

void RoomService::recordGone(const Room& room) {
    if (!registry_) return;
    registry_->removeRoom(room.serial());
    // Noted although the room is going, so that `takeListingsToRecord` reports the serial without
    // a listing once the room is out of `rooms_`.
    toRecord_.insert(room.serial());
}

void RoomService::showRoomsAbroad(std::vector<RoomAbroad> rooms) {
    // Built beside the old map, which is still needed to find what has gone. Of two records with
    // one serial, the first stays.
    std::map<std::uint32_t, RoomAbroad> now;
    for (RoomAbroad& room : rooms) {
        // A serial of this server's own is never another's; a record that says so is not yet up to date.
        if (!rooms_.contains(room.serial)) now.emplace(room.serial, std::move(room));
    }
    // Rooms that are no longer reported: only the old record still tells which lobby listed them.
    for (const auto& [serial, room] : abroad_) {
        if (now.contains(serial)) continue;
        const auto lobby = lobbies_.find({room.version, room.lobby});
        if (lobby != lobbies_.end() && lobby->second.listings.erase(serial) > 0) {
            lobby->second.changed.insert(serial);
            forgetIfUnused(lobby->first);
        }
    }
    namedAbroad_.clear();
    for (const auto& [serial, room] : now) {
        // Should two rooms claim one name in the same version, the lower serial gets it, as the
        // map runs in that order and `emplace` does not overwrite.
        if (room.holdsName) namedAbroad_.emplace(Key{room.version, room.name}, serial);
        const Key key{room.version, room.lobby};
        if (room.listing) {
            Lobby& lobby = lobbies_[key];
            lobby.abroad.insert(serial);
            // Stores the new listing and compares it with the one it replaces, so a room that
            // comes back unchanged costs the lobby's clients no event.
            if (std::exchange(lobby.listings[serial], *room.listing) != *room.listing) lobby.changed.insert(serial);
        } else if (const auto lobby = lobbies_.find(key);
                   lobby != lobbies_.end() && lobby->second.listings.erase(serial) > 0) {
            lobby->second.changed.insert(serial);
        }
    }
    abroad_ = std::move(now);
}

std::vector<std::pair<std::uint32_t, std::optional<RoomListing>>> RoomService::takeListingsToRecord() {
    std::vector<std::pair<std::uint32_t, std::optional<RoomListing>>> listings;
    // Taking empties the set, so a serial is handed out again only after it has been noted anew.
    for (const std::uint32_t serial : std::exchange(toRecord_, {})) {
        const auto room = rooms_.find(serial);
        listings.emplace_back(serial, room == rooms_.end() ? std::nullopt : room->second.listing());
    }
    return listings;
}

void RoomService::closeAll() {
    // `drop` only marks and lists the connection, so the map can be walked here; the erasing waits
    // for `endConnections`.
    for (auto& [id, client] : connections_) drop(client, RoomFailure::ServerUnreachable);
    endConnections();
    reportChanges();
}

}  // namespace vx
