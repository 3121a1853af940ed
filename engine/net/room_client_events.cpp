// What each event does to the room client, and which callbacks it fires. Callbacks get copies, since one of them may
// disconnect and so empty the room.
#include <fmt/format.h>

#include <algorithm>

#include "contract/address.h"
#include "engine/net/room_client.h"
#include "engine/render/caption.h"

namespace vx {

using enum RoomClientState;

namespace {

/// Whatever another player calls itself, it is shown on one short line.
std::string shownNickName(std::string_view nickName) { return shownLine(nickName, kMostNickNameCharacters); }

}  // namespace

void RoomClient::apply(const room_event::Closed& event) {
    const bool wasConnected = isConnected();
    const std::string_view cause = causeName(event.cause);
    forgetConnection();
    if (!wasConnected) return notify([&](RoomListener& listener) { listener.onConnectFailed(cause); });
    logWarning(fmt::format("Rooms: the connection has ended: {}", cause));
    notify(&RoomListener::onDisconnected);
}

void RoomClient::apply(const room_event::Welcome&) {
    if (moving_) return;
    state_ = Ready;
    notify(&RoomListener::onConnected);
    notify(&RoomListener::onReady);
}

void RoomClient::apply(const room_event::LobbyJoined& event) {
    // The same lobby, on the server of the room: the list is the same there.
    if (moving_) return;
    inLobby_ = true;
    if (state_ == Ready) state_ = InLobby;
    roomList_ = event.rooms;
    notify(&RoomListener::onJoinedLobby);
    notify(&RoomListener::onRoomListChanged);
}

void RoomClient::apply(const room_event::RoomListed& event) {
    const auto place = std::ranges::lower_bound(roomList_, event.room.serial, {}, &RoomListing::serial);
    if (place != roomList_.end() && place->serial == event.room.serial) {
        *place = event.room;
    } else {
        roomList_.insert(place, event.room);
    }
    notify(&RoomListener::onRoomListChanged);
}

void RoomClient::apply(const room_event::RoomUnlisted& event) {
    std::erase_if(roomList_, [&](const RoomListing& room) { return room.serial == event.serial; });
    notify(&RoomListener::onRoomListChanged);
}

void RoomClient::apply(const room_event::EntryFailed& event) {
    state_ = inLobby_ ? InLobby : Ready;
    const RoomEntry entry = moving_.value_or(event.entry);
    moving_.reset();
    reportFailure({entry, event.cause});
}

// The server stays the client's own until its connection ends: the game's other requests go there meanwhile, since
// that server alone knows the room.
void RoomClient::apply(const room_event::RoomElsewhere& event) {
    constexpr int kMostMoves = 2;
    if (state_ != Joining || !entry_ || ++moves_ > kMostMoves) {
        return apply(room_event::EntryFailed{event.entry, RoomFailure::RoomNotFound});
    }
    // The sign-in token goes along, and so do the game's requests.
    if (!isSafeForSecrets(event.address)) {
        return apply(room_event::EntryFailed{event.entry, RoomFailure::InsecureConnection});
    }
    logInfo(fmt::format("Rooms: the room {:?} is held at {}", event.name, event.address));
    if (!moving_) moving_ = event.entry;
    inbox_.clear();
    transport_->close();
    transport_->moveTo(event.address);
    movedAway_ = true;
    if (serverMoved_) serverMoved_(event.address);
    transport_->open();
    transmit(room_request::Hello{kRoomProtocol, version_, token_});
    if (inLobby_) transmit(room_request::JoinLobby{lobby_});
    if (auto* create = std::get_if<room_request::CreateRoom>(&*entry_)) {
        create->player = local_;
        transmit(*create);
    } else {
        transmit(room_request::JoinRoom{event.name, local_});
    }
}

void RoomClient::reportFailure(const room_event::EntryFailed& event) {
    logInfo(fmt::format("Rooms: no room was entered: {}", causeName(event.cause)));
    switch (event.entry) {
        case RoomEntry::Create: return notify(&RoomListener::onCreateRoomFailed);
        case RoomEntry::Join: return notify(&RoomListener::onJoinRoomFailed);
        case RoomEntry::JoinRandom: return notify(&RoomListener::onJoinRandomFailed);
    }
}

void RoomClient::apply(const room_event::RoomJoined& event) {
    state_ = InRoom;
    moving_.reset();
    room_ = event.room;
    local_.actor = event.actor;
    // The local record may have changed since the request, and only the user id is the server's to say.
    for (RoomPlayer& member : room_.players) member.nickName = shownNickName(member.nickName);
    if (RoomPlayer* listed = room_.player(event.actor)) {
        local_.properties.set(kUserIdKey, listed->properties.getText(kUserIdKey));
        *listed = local_;
    }
    roomList_.clear();
    if (std::exchange(inLobby_, false)) notify(&RoomListener::onLeftLobby);
    notify(&RoomListener::onJoinedRoom);
}

void RoomClient::apply(const room_event::RoomLeft&) {
    state_ = Ready;
    forgetRoom();
    notify(&RoomListener::onLeftRoom);
    notify(&RoomListener::onReady);
}

void RoomClient::apply(const room_event::PlayerEntered& event) {
    if (!inRoom()) return;
    RoomPlayer& newcomer = room_.players.emplace_back(event.player);
    newcomer.nickName = shownNickName(newcomer.nickName);
    notify([&, newcomer](RoomListener& listener) { listener.onPlayerEntered(newcomer); });
}

void RoomClient::apply(const room_event::PlayerLeft& event) {
    if (!inRoom() || !player(event.actor)) return;
    const RoomPlayer leaver = *player(event.actor);
    room_.removePlayer(event.actor);
    room_.masterActor = event.masterActor;
    notify([&](RoomListener& listener) { listener.onPlayerLeft(leaver); });
}

void RoomClient::apply(const room_event::PlayerChanged& event) {
    RoomPlayer* listed = room_.player(event.actor);
    if (!inRoom() || !listed) return;
    // The echo of an own write must not undo a later one.
    if (event.actor != local_.actor) {
        listed->nickName = shownNickName(event.nickName);
        listed->properties.merge(event.changes);
    }
    notify(
        [&, player = *listed](RoomListener& listener) { listener.onPlayerPropertiesChanged(player, event.changes); });
}

void RoomClient::apply(const room_event::RoomChanged& event) {
    if (!inRoom()) return;
    for (const auto& [key, value] : event.changes) {
        const auto underWay = writesUnderWay_.find(key);
        if (underWay == writesUnderWay_.end()) {
            room_.properties.set(key, value);
        } else if (event.writer == local_.actor && --underWay->second == 0) {
            writesUnderWay_.erase(underWay);
        }
    }
    notify([&](RoomListener& listener) { listener.onRoomPropertiesChanged(event.changes); });
}

void RoomClient::apply(const room_event::AccessChanged& event) {
    if (!inRoom() || event.writer == local_.actor) return;
    room_.visible = event.visible;
    room_.open = event.open;
}

void RoomClient::apply(const room_event::Message& event) {
    if (inRoom() && player(event.sender)) dispatch({*player(event.sender), event.name, event.arguments});
}

}  // namespace vx
