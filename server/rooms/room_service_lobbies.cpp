// The room service outside a room: lobbies, their lists, and the ways in.
#include <algorithm>
#include <utility>

#include "server/rooms/room_filter.h"
#include "server/rooms/room_service.h"

namespace vx {
namespace {

/// However many rooms there are, the list that greets a client has to fit one event.
constexpr std::size_t kMostListBytes = room_limits::kEventBytes / 2;

// The map runs by ascending serial, so lower serials come first. It stops at the first listing
// that breaks the limit instead of looking for a smaller one behind it: with a limit of 1000
// bytes, listings of 600, 500 and 100 yield only the first. A client hears of a room left out here
// once that room's listing changes.
std::vector<RoomListing> oldestThatFit(const std::map<std::uint32_t, RoomListing>& listings,
                                       const std::function<bool(std::uint32_t serial)>& shown) {
    std::vector<RoomListing> list;
    std::size_t bytes = 0;
    for (const auto& [serial, listing] : listings) {
        if (!shown(serial)) continue;
        bytes += wireSize(listing);
        if (bytes > kMostListBytes) break;
        list.push_back(listing);
    }
    return list;
}

}  // namespace

// Leaving comes before the lookup, because leaveLobby() may erase the very lobby that is being
// joined again; operator[] then makes a fresh one. The name is moved only in the last statement,
// after the key and client.lobby have their copies.
void RoomService::handle(Connection& client, room_request::JoinLobby request) {
    if (client.room) return;
    leaveLobby(client);
    client.lobby = request.name;
    Lobby& lobby = lobbies_[{client.version, request.name}];
    lobby.clients.insert(client.id);
    const auto shown = [&](std::uint32_t serial) { return shows(client, lobby, serial); };
    send(client, room_event::LobbyJoined{std::move(request.name), oldestThatFit(lobby.listings, shown)});
}

// The name can be taken by a room here, by a room on another server, or by nobody, and the checks
// run in that order. `key` holds its own copy of the name, so it outlives the moves out of
// `request`.
void RoomService::handle(Connection& client, room_request::CreateRoom request) {
    if (!mayEnter(client, request.player)) return;
    const Key key{client.version, request.name};
    Room* found = roomNamed(key);
    const bool rightful = mayHoldName(*client.user, request.name, nullptr);
    // Nobody keeps a name from those it belongs to by making a room under it, or by staying behind in one.
    if (found && rightful && !isHeldByRight(*found)) {
        // The old room goes on with its members but without the name, and clearing `found` lets
        // the rest treat the name as free.
        giveUpName(key, *found);
        found = nullptr;
    }
    if (found && request.joinIfExists) {
        // From here on it is a join like any other, so a failure is reported as Join and not as
        // Create.
        return handle(client, room_request::JoinRoom{std::move(request.name), std::move(request.player)});
    }
    if (found || request.name.empty()) {
        return send(client, room_event::EntryFailed{RoomEntry::Create,
                                                    found ? RoomFailure::NameInUse : RoomFailure::InvalidRequest});
    }
    // The server of a room that holds the name elsewhere decides there, as it would here, whether it is given up.
    if (const RoomAbroad* abroad = roomAbroadNamed(key)) {
        return sendElsewhere(client, RoomEntry::Create, abroad->address, request.name);
    }
    // Zero means that no room is to be made.
    const std::uint32_t serial = serialForNewRoom(client, request.name, rightful);
    if (serial == 0) return;
    // The lobby is read here because enter() makes the client leave it.
    Room& room =
        rooms_.emplace(serial, Room(serial, client.lobby.value_or(""), request.name, std::move(request.options)))
            .first->second;
    // A room made without the right to its name stays out of named_, so roomNamed() does not find
    // it. It must know this itself: leaveRoom() erases the name only for a room that holds it, and
    // would otherwise take the entry of another room.
    if (rightful) {
        named_.emplace(key, serial);
    } else {
        room.giveUpName();
    }
    enter(client, room, std::move(request.player));
}

void RoomService::handle(Connection& client, room_request::JoinRoom request) {
    if (!mayEnter(client, request.player)) return;
    Room* found = roomNamed({client.version, request.name});
    if (!found) {
        if (const RoomAbroad* abroad = roomAbroadNamed({client.version, request.name})) {
            return sendElsewhere(client, RoomEntry::Join, abroad->address, request.name);
        }
    }
    // A missing room counts as a refusal too, so `found` is not null once this check is passed.
    const auto refusal = found ? found->refusal() : RoomFailure::RoomNotFound;
    if (refusal) return send(client, room_event::EntryFailed{RoomEntry::Join, *refusal});
    enter(client, *found, std::move(request.player));
}

// Takes the first room that fits, in order of serial. A requested maxPlayers of 0 accepts rooms of
// every size, while 4 accepts only rooms made for exactly 4.
void RoomService::handle(Connection& client, room_request::JoinRandomRoom request) {
    if (!mayEnter(client, request.player)) return;
    const auto filter = RoomFilter::parse(request.filter);
    if (!filter) return send(client, room_event::EntryFailed{RoomEntry::JoinRandom, RoomFailure::InvalidRequest});
    if (const auto lobby = lobbies_.find({client.version, client.lobby.value_or("")}); lobby != lobbies_.end()) {
        for (const auto& [serial, listing] : lobby->second.listings) {
            if (request.maxPlayers != 0 && request.maxPlayers != listing.maxPlayers) continue;
            if (!filter->matches(listing.properties) || !shows(client, lobby->second, serial)) continue;
            if (lobby->second.abroad.contains(serial)) {
                // Only the listing is known of a room abroad, so it has to stand in for refusal().
                // With maxPlayers 4, a room of 3 is chosen and a room of 4 passed over; a
                // maxPlayers of 0 sets no limit.
                const bool hasPlace = listing.maxPlayers == 0 || listing.playerCount < listing.maxPlayers;
                if (!listing.open || !hasPlace) continue;
                return sendElsewhere(client, RoomEntry::JoinRandom, abroad_.at(serial).address, listing.name);
            }
            // A listing that is not marked abroad must belong to a room in rooms_, or at() throws.
            Room& room = rooms_.at(serial);
            // The loop has to end with enter(), which updates the listings and may erase the one
            // at hand, or the whole lobby.
            if (!room.refusal()) return enter(client, room, std::move(request.player));
        }
    }
    send(client, room_event::EntryFailed{RoomEntry::JoinRandom, RoomFailure::NoMatch});
}

// False means that the client has been dropped already, so callers return without an answer.
// `client.user` must be set.
bool RoomService::mayEnter(Connection& client, const RoomPlayer& player) {
    // A record that outgrew the limits here would be unreadable to every other member.
    if (!client.room && staysWithinLimits(player.properties, identityOf(*client.user))) return true;
    drop(client, RoomFailure::InvalidRequest);
    return false;
}

// named_ stores serials, and each must exist in rooms_. That is why leaveRoom() erases the name
// before the room.
Room* RoomService::roomNamed(const Key& key) {
    const auto found = named_.find(key);
    return found == named_.end() ? nullptr : &rooms_.at(found->second);
}

void RoomService::keepNames(MayHoldName rightsToNames) { mayHoldName_ = std::move(rightsToNames); }

// Without a rule from keepNames(), everybody may hold every name. A null room asks about the name
// for no room in particular, as when one is about to be made.
bool RoomService::mayHoldName(UserId user, const std::string& name, const Room* room) const {
    return !mayHoldName_ || mayHoldName_(user, name, room ? std::optional<std::int64_t>(room->serial()) : std::nullopt);
}

// The function returned refers to the room and is to be used only while that room exists. It is
// empty where no rule is set.
Room::IsHeir RoomService::heirsOf(const Room& room) const {
    if (!mayHoldName_) return {};
    return [this, &room](UserId user) { return mayHoldName(user, room.state().name, &room); };
}

// Those at the door do not count: a room whose only rightful user still waits there is not held by
// right, and neither is an empty one.
bool RoomService::isHeldByRight(const Room& room) const {
    return std::ranges::any_of(room.seats(), [&](const auto& seat) {
        return !seat.second.atDoor && mayHoldName(seat.second.user, room.state().name, &room);
    });
}

// The listing comes last, so that it is taken from the room as it is without the name.
void RoomService::giveUpName(const Key& key, Room& room) {
    named_.erase(key);
    room.giveUpName();
    if (registry_) registry_->giveUpName(room.serial());
    updateListing(key.first, room);
}

void RoomService::leaveLobby(Connection& client) {
    if (!client.lobby) return;
    // The key needs a copy of the name before reset() destroys it.
    const Key key{client.version, *client.lobby};
    client.lobby.reset();
    lobbies_.at(key).clients.erase(client.id);
    forgetIfUnused(key);
}

void RoomService::updateListing(const std::string& version, const Room& room) {
    noteChange(room);
    const Key key{version, room.lobby()};
    Lobby& lobby = lobbies_[key];
    if (registry_) toRecord_.insert(room.serial());
    if (const auto listing = room.listing()) {
        // The exchange stores the new listing and compares the one it replaced, so an update that
        // alters nothing wakes no lobby. Only the serial is noted: a room that grows from 2 to 5
        // players between two rounds of sendListings() is sent once, with 5.
        if (std::exchange(lobby.listings[room.serial()], *listing) != *listing) lobby.changed.insert(room.serial());
    } else if (lobby.listings.erase(room.serial()) > 0) {
        lobby.changed.insert(room.serial());
    }
    // The operator[] above may have made a lobby for a room that is not listed, and an emptied one
    // has to go as well.
    forgetIfUnused(key);
}

void RoomService::sendListings() {
    holdBack();
    for (auto& [key, lobby] : lobbies_) {
        for (const std::uint32_t serial : std::exchange(lobby.changed, {})) {
            const auto listing = lobby.listings.find(serial);
            // A changed serial without a listing has been taken off the list. The frame is built
            // once and shared by all who get it.
            const RoomFrame change = listing == lobby.listings.end() ? frameOf(room_event::RoomUnlisted{serial})
                                                                     : frameOf(room_event::RoomListed{listing->second});
            for (const ConnectionId id : lobby.clients) {
                Connection& client = connections_.at(id);
                if (shows(client, lobby, serial)) send(client, change);
            }
            // Only now, since shows() needs the mark above: without it, clients that were never
            // shown the room would be told that it is gone.
            if (listing == lobby.listings.end()) lobby.abroad.erase(serial);
        }
    }
    endConnections();
    reportChanges();
    letGo();
}

// The greeting list, later changes and random joins all ask this, so a client that is not above
// kFirstRoomProtocol meets no room abroad in any of them.
bool RoomService::shows(const Connection& client, const Lobby& lobby, std::uint32_t serial) {
    return client.protocol > kFirstRoomProtocol || !lobby.abroad.contains(serial);
}

// The lobby must exist, as the iterator is used unchecked. References to it may be dead
// afterwards, so callers do this last.
void RoomService::forgetIfUnused(const Key& lobby) {
    const auto found = lobbies_.find(lobby);
    if (found->second.listings.empty() && found->second.clients.empty()) lobbies_.erase(found);
}

}  // namespace vx
