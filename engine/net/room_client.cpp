/*
 * Checks each request against the connection state, sends it when it fits, and applies the
 * client's own writes to its local copy at once. Failures decided here are queued as notices, so
 * listeners are not called from inside the request that failed. The requests themselves set only
 * the states Disconnected, Connecting, Joining and Leaving. Whatever is sent passes through
 * `transmit`, and losing the connection, on purpose or not, ends in `forgetConnection`.
 */
#include "engine/net/room_client.h"

#include <fmt/format.h>

#include <algorithm>

namespace vx {

using enum RoomClientState;

std::string_view stateName(RoomClientState state) {
    switch (state) {
        case Disconnected: return "Disconnected";
        case Connecting: return "Connecting";
        case Ready: return "Ready";
        case InLobby: return "InLobby";
        case Joining: return "Joining";
        case InRoom: return "InRoom";
        case Leaving: return "Leaving";
    }
    return "Unknown";
}

bool RoomClient::isConnected() const { return state_ != Disconnected && state_ != Connecting; }

bool RoomClient::isConnectedAndReady() const { return isOutsideRoom() || state_ == InRoom; }

bool RoomClient::isOutsideRoom() const { return state_ == Ready || state_ == InLobby; }

void RoomClient::connect(std::string version, std::string token) {
    if (state_ != Disconnected) return warnDropped("connect");
    if (transport_) {
        transport_->open();
        state_ = Connecting;
        // Copied before the originals are moved into the greeting, because a move to another
        // server has to repeat them.
        version_ = version;
        token_ = token;
        if (transmit(room_request::Hello{kRoomProtocol, std::move(version), std::move(token)})) return;
        forgetConnection();
    }
    // With a transport, the only way here is a greeting that `transmit` refused; the state is
    // Disconnected again, so `connect` may be retried.
    const auto cause = causeName(transport_ ? RoomFailure::InvalidRequest : RoomFailure::ServerUnreachable);
    notices_.push_back([this, cause] { notify([&](RoomListener& listener) { listener.onConnectFailed(cause); }); });
}

void RoomClient::disconnect() {
    if (state_ == Disconnected) return;
    // Needs a transport, which is certain here: `connect` leaves Disconnected only when there is
    // one.
    forgetConnection();
    eventOvertaken_ = true;
    notices_.push_back([this] { notify(&RoomListener::onDisconnected); });
}

void RoomClient::joinLobby(std::string name) {
    if (!isOutsideRoom() && state_ != Connecting) return warnDropped("joinLobby");
    lobby_ = name;
    transmit(room_request::JoinLobby{std::move(name)});
}

void RoomClient::createRoom(std::string name, RoomOptions options) {
    enter(RoomEntry::Create, room_request::CreateRoom{std::move(name), std::move(options), false, local_});
}

void RoomClient::joinRoom(std::string name) { enter(RoomEntry::Join, room_request::JoinRoom{std::move(name), local_}); }

void RoomClient::joinOrCreateRoom(std::string name, RoomOptions options) {
    // Entered as a join although it sends a create request, so a failure is reported as a failed
    // join.
    enter(RoomEntry::Join, room_request::CreateRoom{std::move(name), std::move(options), true, local_});
}

void RoomClient::joinRandomRoom(std::string filter, int maxPlayers) {
    enter(RoomEntry::JoinRandom, room_request::JoinRandomRoom{std::move(filter), maxPlayers, local_});
}

void RoomClient::enter(RoomEntry entry, const RoomRequest& request) {
    // A second press on a join button: the outcome of the first is the answer to both.
    if (state_ == Joining || state_ == InRoom) return warnDropped("entering a room");
    if (isOutsideRoom() && transmit(request)) {
        state_ = Joining;
        // The whole request is kept, so that it can be made again if another server holds the
        // room.
        entry_ = request;
        moves_ = 0;
        return;
    }
    // While Leaving, the client is connected and the cause is InvalidRequest; while Connecting, it
    // is ServerUnreachable.
    const auto cause = isConnected() ? RoomFailure::InvalidRequest : RoomFailure::ServerUnreachable;
    notices_.push_back([this, entry, cause] { reportFailure({entry, cause}); });
}

void RoomClient::leaveRoom() {
    if (state_ != InRoom) return warnDropped("leaveRoom");
    transmit(room_request::LeaveRoom{});
    state_ = Leaving;
}

void RoomClient::setNickName(std::string name) {
    if (name != local_.nickName) changePlayer({std::move(name), {}});
}

void RoomClient::setPlayerProperty(std::string_view key, RoomValue value) {
    setPlayerProperties({{std::string(key), std::move(value)}});
}

void RoomClient::setPlayerProperties(const RoomProperties& properties) {
    RoomProperties changes = properties.changesTo(local_.properties);
    if (!changes.empty()) changePlayer({local_.nickName, std::move(changes)});
}

void RoomClient::changePlayer(room_request::ChangePlayer request) {
    // Checked offline as well, since the player goes out with the next join: one that broke a
    // limit would spoil that request.
    if (!staysWithinLimits(local_.properties, request.changes) || !decodeRequest(encodeRequest(request))) {
        return logWarning("Rooms: a change to the player breaks a limit and is dropped");
    }
    // While Joining, the entry request has already left with the old player, so the change must
    // follow it. In other states the next entry carries it.
    if (state_ == Joining || state_ == InRoom) transmit(request);
    local_.nickName = std::move(request.nickName);
    local_.properties.merge(request.changes);
    if (RoomPlayer* listed = room_.player(local_.actor)) {
        // In place, so that a loop over `players()` may write the local player.
        listed->nickName = local_.nickName;
        listed->properties.merge(request.changes);
    }
}

void RoomClient::setRoomProperty(std::string_view key, RoomValue value) {
    setRoomProperties({{std::string(key), std::move(value)}});
}

void RoomClient::setRoomProperties(const RoomProperties& properties) {
    const RoomProperties changes = properties.changesTo(room_.properties);
    if (changes.empty()) return;
    const auto allowed = [this](const RoomProperties::Entry& entry) {
        return room_.mayWrite(local_.actor, entry.first);
    };
    // All or nothing: one key that the player may not write drops the whole set, and the warning
    // names just the first key.
    if (state_ != InRoom || !std::ranges::all_of(changes, allowed) || !staysWithinLimits(room_.properties, changes)) {
        return warnDropped("setting the room's " + changes.begin()->first);
    }
    transmit(room_request::ChangeRoom{changes});
    room_.properties.merge(changes);
    // Two writes to one key before either has come back count 2.
    for (const auto& [key, value] : changes) ++writesUnderWay_[key];
}

void RoomClient::changeAccess(room_request::ChangeAccess request) {
    if (state_ != InRoom || !isMaster()) return warnDropped("closing or hiding the room");
    // The request carries both flags, so changing one repeats the other's current value.
    transmit(request);
    room_.visible = request.visible;
    room_.open = request.open;
}

void RoomClient::sendMessage(room_request::Send message) {
    if (state_ != InRoom) return warnDropped(message.name);
    transmit(std::move(message));
}

// The server ends a connection over a request that breaks a limit, so such a one never leaves.
bool RoomClient::transmit(const RoomRequest& request) {
    std::string frame = encodeRequest(request);
    // Decoding its own frame is the limit check. True means that the frame was handed to the
    // transport, not that it arrived.
    if (!decodeRequest(frame)) {
        logWarning("Rooms: a request breaks a limit and is dropped");
        return false;
    }
    transport_->send(std::move(frame));
    return true;
}

void RoomClient::warnDropped(std::string_view request) const {
    logWarning(fmt::format("Rooms: {} is not possible now ({}{})", request, stateName(state_),
                           inRoom() && !isMaster() ? ", not the master" : ""));
}

void RoomClient::forgetConnection() {
    transport_->close();
    // After the close, so that the transport changes its address without an open connection.
    // Version, token, lobby name and queued notices survive all this; undelivered events do not.
    goHome();
    state_ = Disconnected;
    inbox_.clear();
    inLobby_ = false;
    roomList_.clear();
    forgetRoom();
}

void RoomClient::goHome() {
    moving_.reset();
    // The flag is cleared before the observer is called, so a second call does nothing and the
    // observer hears of each return once.
    if (!std::exchange(movedAway_, false)) return;
    transport_->moveTo({});
    if (serverMoved_) serverMoved_({});
}

void RoomClient::forgetRoom() {
    room_ = {};
    // Only the number goes: nick name and properties stay for the next room. Without a number
    // `isMaster` is false.
    local_.actor = kNoActor;
    writesUnderWay_.clear();
}

}  // namespace vx
