/*
 * Takes each frame through one path: find the connection, decode, charge the allowances, run the
 * matching handler, then end the dropped connections, report the changes and let out the frames
 * held back. A lost peer, a silent one and a spectator let in close with the same steps. Ending a
 * connection alters its room, so it comes before the report, and peers hear the news only once it
 * is published. `relay` is a shorter way beside this that leaves whatever it cannot finish to
 * `receive`.
 */
#include "server/rooms/room_service.h"

#include <algorithm>
#include <utility>

namespace vx {

RoomService::RoomService(UserOfToken userOfToken, Clock clock)
    : userOfToken_(std::move(userOfToken)), clock_(std::move(clock)) {
    // Both tests must pass, and without a `mayRace_` the name alone decides. The members are read
    // when the question is asked, so rights that are set later still count.
    races_.keepRacesTo([this](const Room& room, UserId user) {
        return mayHoldName(user, room.state().name, &room) && (!mayRace_ || mayRace_(user, room.serial()));
    });
}

ConnectionId RoomService::open(RoomPeer& peer) {
    const ConnectionId id = ++lastConnection_;
    // An unordered_map keeps its elements in place when it rehashes, which the links of
    // `bySilence_` need. The new client starts at the end with the time now, so it has the full
    // period of silence to say hello in.
    Connection& client = connections_.emplace(id, Connection{{}, id, &peer, clock_()}).first->second;
    bySilence_.push_back(client);
    return id;
}

void RoomService::receive(ConnectionId id, std::string_view frame) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    // Comes after the check for an unknown id, because that return does not pass `letGo` and would
    // leave the frames of later calls held.
    holdBack();
    Connection& client = found->second;
    const Time now = clock_();
    heardFrom(client, now);

    std::optional<RoomRequest> request = decodeRequest(frame);
    // A hello must come first and may not come again: the frame is refused when just one of the
    // two holds, that no user is known yet or that this is a hello.
    const bool helloIsDue = !client.user;
    if (!request || helloIsDue != std::holds_alternative<room_request::Hello>(*request)) {
        drop(client, RoomFailure::InvalidRequest);
    } else if (Connection& payer = payerOf(client, *request);
               !payer.frames.spend(1, now) || !payer.bytes.spend(static_cast<double>(frame.size()), now)) {
        // The payer can be another member than the sender. Then the asker is dropped and the
        // answer is not handled, while the master who sent it stays.
        drop(payer, RoomFailure::TooManyRequests);
    } else {
        std::visit([&](auto& chosen) { handle(client, std::move(chosen)); }, *request);
    }
    endConnections();
    reportChanges();
    letGo();
}

bool RoomService::relay(ConnectionId id, std::string_view frame) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return false;
    Connection& client = found->second;
    if (!client.user || client.ending) return false;
    std::optional<RoomRequest> request = decodeRequest(frame);
    if (!request) return false;
    auto* message = std::get_if<room_request::Send>(&*request);
    const bool toRoom = message && (message->target == RoomTarget::All || message->target == RoomTarget::Others);
    // A message to a single player is left to `receive`, where `payerOf` may charge it to somebody
    // else.
    if (!std::holds_alternative<room_request::Ping>(*request) && (!toRoom || RaceRecords::concerns(*message))) {
        return false;
    }
    // Whoever else sends to a member of the room holds this lock too, or the service's alone.
    std::unique_lock<std::mutex> roomLock;
    // Held until the return, so that all members get the messages of two senders in the same
    // order. A ping needs it too, since a message from the room may be on its way to the same
    // peer. Serials 5 and 69 share a mutex (both are 5 modulo 64), which costs only some waiting.
    if (client.room) roomLock = std::unique_lock(lockOf(*client.room));
    const bool heardByRoom = message && client.room && !client.room->isAtDoor(client.actor);
    const int except = message && message->target == RoomTarget::Others ? client.actor : kNoActor;
    // A message from the door or from outside a room has no receivers to test. It is charged, told
    // to nobody, and still counts as handled.
    if (message ? heardByRoom && !keepsUp(*client.room, except) : client.peer->backlog() > kMostBacklog) return false;
    const Time now = clock_();
    // Spent on copies, so that a frame which passes the first allowance and fails the second
    // leaves no charge behind: `receive` will charge the same frame again.
    Allowance frames = client.frames;
    Allowance bytes = client.bytes;
    if (!frames.spend(1, now) || !bytes.spend(static_cast<double>(frame.size()), now)) return false;

    client.frames = frames;
    client.bytes = bytes;
    heardFrom(client, now);
    if (!message) {
        send(client, room_event::Pong{});
    } else if (heardByRoom) {
        broadcast(*client.room,
                  room_event::Message{client.actor, std::move(message->name), std::move(message->arguments)}, except);
    }
    return true;
}

bool RoomService::keepsUp(const Room& room, int exceptActor) const {
    return std::ranges::all_of(room.seats(), [&](const auto& entry) {
        const auto& [actor, seat] = entry;
        if (actor == exceptActor || seat.atDoor) return true;
        const Connection& receiver = connections_.at(seat.connection);
        // The same bound as in `send`, so a member who passes here is not dropped there as too
        // slow. A backlog of exactly `kMostBacklog` still passes.
        return !receiver.ending && receiver.peer->backlog() <= kMostBacklog;
    });
}

void RoomService::heardFrom(Connection& client, Time now) {
    const std::lock_guard lock(silenceLock_);
    client.lastHeard = now;
    // A hook must be unlinked before it can join the list again. The move to the end is what lets
    // `dropSilentPeers` stop at the first client heard from recently.
    client.unlink();
    bySilence_.push_back(client);
}

// The master answers a short question with a whole track. Were that charged to the master, any member could have it
// dropped as a flooder just by asking often.
RoomService::Connection& RoomService::payerOf(Connection& sender, const RoomRequest& request) {
    const auto* message = std::get_if<room_request::Send>(&request);
    if (!message || message->target != RoomTarget::Player) return sender;
    if (!sender.room || sender.actor != sender.room->state().masterActor) return sender;
    Connection* asker = member(*sender.room, message->actor);
    if (!asker || asker->openQuestions == 0) return sender;
    // Each open question pays for one answer: with two open, the master's next two messages to
    // this player are charged to the player, and a third to the master.
    --asker->openQuestions;
    return *asker;
}

void RoomService::lost(ConnectionId id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    holdBack();
    // No `Closed` event is sent here, but `endConnections` still closes the peer, which must
    // therefore outlive this call.
    endLater(found->second);
    endConnections();
    reportChanges();
    letGo();
}

void RoomService::dropSilentPeers() {
    holdBack();
    const Time now = clock_();
    // A dropped connection stays linked until it ends, after the walk.
    for (Connection& client : bySilence_) {
        // A silence of exactly `kSilence` is already too long.
        if (now - client.lastHeard < room_limits::kSilence) break;
        drop(client, RoomFailure::Timeout);
    }
    endConnections();
    reportChanges();
    letGo();
}

void RoomService::reportChanges() {
    RoomChanges changes{.races = races_.takeChanges(), .leavers = std::exchange(leavers_, {})};
    if (unpublished_.empty() && changes.empty()) return;
    // Refers to locals of this call, so a publisher must run it before it returns and may not keep
    // it.
    const auto publish = [&] {
        for (const std::uint32_t serial : std::exchange(unpublished_, {})) {
            const auto room = rooms_.find(serial);
            roster_.update(serial, room == rooms_.end() ? nullptr : &room->second);
        }
        if (changed_ && !changes.empty()) changed_(changes);
    };
    publisher_ ? publisher_(publish) : publish();
}

void RoomService::continueAfter(std::uint32_t lastRoom, std::uint64_t lastRace) {
    lastRoom_ = std::max(lastRoom_, lastRoom);
    races_.continueAfter(lastRace);
}

template <class Visit>
void RoomService::forEachSeatOf(UserId user, Visit visit) const {
    // Pairs sort by user first and connection ids start at 1, so for user 7 the range from {7, 0}
    // to {8, 0} holds that user's connections and no others. `visit` must not end a connection,
    // which would erase from the set under the walk.
    const auto end = connectionsOfUser_.lower_bound({user + 1, 0});
    for (auto entry = connectionsOfUser_.lower_bound({user, 0}); entry != end; ++entry) {
        const Connection& client = connections_.at(entry->second);
        if (client.room) visit(client);
    }
}

void RoomService::letInSpectator(std::int64_t roomSerial, UserId user) {
    holdBack();
    // Gathered first, so that the walk over the seats is done before any room changes.
    std::vector<ConnectionId> waiting;
    forEachSeatOf(user, [&](const Connection& client) {
        if (client.room->serial() == roomSerial && client.room->watchesFromDoor(client.actor))
            waiting.push_back(client.id);
    });
    for (const ConnectionId id : waiting) letIn(connections_.at(id), true);
    endConnections();
    reportChanges();
    letGo();
}

void RoomService::handle(Connection& client, room_request::Hello request) {
    if (request.protocol < kFirstRoomProtocol || request.protocol > kRoomProtocol)
        return drop(client, RoomFailure::UnsupportedProtocol);
    client.protocol = request.protocol;
    client.user = userOfToken_(request.token);
    if (!client.user) return drop(client, RoomFailure::InvalidToken);
    client.version = std::move(request.version);
    connectionsOfUser_.emplace(*client.user, client.id);
    send(client, room_event::Welcome{});
}

void RoomService::handle(Connection& client, room_request::Ping) { send(client, room_event::Pong{}); }

RoomFrame RoomService::frameOf(const RoomEvent& event) {
    return std::make_shared<const std::string>(encodeEvent(event));
}

void RoomService::send(Connection& client, const RoomEvent& event) { send(client, frameOf(event)); }

void RoomService::send(Connection& client, const RoomFrame& frame) {
    if (client.ending) return;
    if (client.peer->backlog() > kMostBacklog) return drop(client, RoomFailure::TooSlow);
    pass(*client.peer, frame);
}

void RoomService::drop(Connection& client, RoomFailure cause) {
    // Goes past `send` on purpose: there, a client too far behind would be dropped again, without
    // end.
    if (!client.ending) pass(*client.peer, frameOf(room_event::Closed{cause}));
    endLater(client);
}

void RoomService::pass(RoomPeer& peer, RoomFrame frame) {
    if (!holdingBack_) return frame ? peer.send(std::move(frame)) : peer.close();
    heldBack_.emplace_back(&peer, std::move(frame));
}

void RoomService::holdBack() { holdingBack_ = true; }

void RoomService::letGo() {
    // Frames leave in the order they were passed, so a peer's close follows its last event.
    holdingBack_ = false;
    for (auto& [peer, frame] : std::exchange(heldBack_, {})) frame ? peer->send(std::move(frame)) : peer->close();
}

void RoomService::endLater(Connection& client) {
    // Listed once, however often it is dropped; `endConnections` would not find a second entry's
    // connection.
    if (!std::exchange(client.ending, true)) ending_.push_back(client.id);
}

void RoomService::endConnections() {
    // Telling a room of one leaver can expose the next slow reader, so the list may grow meanwhile.
    for (std::size_t next = 0; next < ending_.size(); ++next) {
        // Copied, because the vector may move its elements when it grows.
        const ConnectionId id = ending_[next];
        Connection& client = connections_.at(id);
        // The seat must go before the connection: `keepsUp` looks up the connection of each seat
        // inside and counts on finding it.
        leaveRoom(client);
        leaveLobby(client);
        if (client.user) connectionsOfUser_.erase({*client.user, id});
        // Taken before the erase, which destroys `client`.
        RoomPeer& peer = *client.peer;
        connections_.erase(id);
        pass(peer, nullptr);
    }
    ending_.clear();
}

}  // namespace vx
