// The room service outside a room: lobbies, their lists, and the ways in.
#include <utility>

#include "server/rooms/room_filter.h"
#include "server/rooms/room_service.h"

namespace vx {
namespace {

/// However many rooms there are, the list that greets a client has to fit one event.
constexpr std::size_t kMostListBytes = room_limits::kEventBytes / 2;

std::vector<RoomListing> oldestThatFit(const std::map<std::uint32_t, RoomListing>& listings) {
    std::vector<RoomListing> list;
    std::size_t bytes = 0;
    for (const auto& [serial, listing] : listings) {
        bytes += wireSize(listing);
        if (bytes > kMostListBytes) break;
        list.push_back(listing);
    }
    return list;
}

}  // namespace

void RoomService::handle(Connection& client, room_request::JoinLobby request) {
    if (client.room) return;
    leaveLobby(client);
    client.lobby = request.name;
    Lobby& lobby = lobbies_[{client.version, request.name}];
    lobby.clients.insert(client.id);
    send(client, room_event::LobbyJoined{std::move(request.name), oldestThatFit(lobby.listings)});
}

void RoomService::handle(Connection& client, room_request::CreateRoom request) {
    const Key key{client.version, request.name};
    const bool exists = rooms_.contains(key);
    if (exists && request.joinIfExists) {
        return handle(client, room_request::JoinRoom{std::move(request.name), std::move(request.player)});
    }
    if (!mayEnter(client, request.player)) return;
    if (exists || request.name.empty()) {
        return send(client, room_event::EntryFailed{RoomEntry::Create,
                                                    exists ? RoomFailure::NameInUse : RoomFailure::InvalidRequest});
    }
    Room room(++lastRoom_, client.lobby.value_or(""), std::move(request.name), std::move(request.options));
    enter(client, rooms_.emplace(key, std::move(room)).first->second, std::move(request.player));
}

void RoomService::handle(Connection& client, room_request::JoinRoom request) {
    if (!mayEnter(client, request.player)) return;
    const auto found = rooms_.find({client.version, request.name});
    const auto refusal = found == rooms_.end() ? RoomFailure::RoomNotFound : found->second.refusal();
    if (refusal) return send(client, room_event::EntryFailed{RoomEntry::Join, *refusal});
    enter(client, found->second, std::move(request.player));
}

void RoomService::handle(Connection& client, room_request::JoinRandomRoom request) {
    if (!mayEnter(client, request.player)) return;
    const auto filter = RoomFilter::parse(request.filter);
    if (!filter) return send(client, room_event::EntryFailed{RoomEntry::JoinRandom, RoomFailure::InvalidRequest});
    if (const auto lobby = lobbies_.find({client.version, client.lobby.value_or("")}); lobby != lobbies_.end()) {
        for (const auto& [serial, listing] : lobby->second.listings) {
            if (request.maxPlayers != 0 && request.maxPlayers != listing.maxPlayers) continue;
            if (!filter->matches(listing.properties)) continue;
            Room& room = rooms_.at({client.version, listing.name});
            if (!room.refusal()) return enter(client, room, std::move(request.player));
        }
    }
    send(client, room_event::EntryFailed{RoomEntry::JoinRandom, RoomFailure::NoMatch});
}

bool RoomService::mayEnter(Connection& client, const RoomPlayer& player) {
    // A record that outgrew the limits here would be unreadable to every other member.
    if (!client.room && staysWithinLimits(player.properties, identityOf(*client.user))) return true;
    drop(client, RoomFailure::InvalidRequest);
    return false;
}

void RoomService::leaveLobby(Connection& client) {
    if (!client.lobby) return;
    const Key key{client.version, *client.lobby};
    client.lobby.reset();
    lobbies_.at(key).clients.erase(client.id);
    forgetIfUnused(key);
}

void RoomService::updateListing(const std::string& version, const Room& room) {
    const Key key{version, room.lobby()};
    Lobby& lobby = lobbies_[key];
    if (const auto listing = room.listing()) {
        if (std::exchange(lobby.listings[room.serial()], *listing) != *listing) lobby.changed.insert(room.serial());
    } else if (lobby.listings.erase(room.serial()) > 0) {
        lobby.changed.insert(room.serial());
    }
    forgetIfUnused(key);
}

void RoomService::sendListings() {
    for (auto& [key, lobby] : lobbies_) {
        for (const std::uint32_t serial : std::exchange(lobby.changed, {})) {
            const auto listing = lobby.listings.find(serial);
            const RoomFrame change = listing == lobby.listings.end() ? frameOf(room_event::RoomUnlisted{serial})
                                                                     : frameOf(room_event::RoomListed{listing->second});
            for (const ConnectionId id : lobby.clients) send(connections_.at(id), change);
        }
    }
    endConnections();
}

void RoomService::forgetIfUnused(const Key& lobby) {
    const auto found = lobbies_.find(lobby);
    if (found->second.listings.empty() && found->second.clients.empty()) lobbies_.erase(found);
}

}  // namespace vx
