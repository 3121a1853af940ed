// The room service inside a room: entering and leaving, changes of properties, and messages.
#include <utility>

#include "server/rooms/room_service.h"

namespace vx {
namespace {

/// What a racer at the door hears of an event: who comes and goes, without their properties.
std::optional<RoomEvent> asHeardAtDoor(const RoomEvent& event) {
    // The event is built anew with empty properties, so that only the actor number and nickname go
    // out.
    if (const auto* entered = std::get_if<room_event::PlayerEntered>(&event)) {
        return room_event::PlayerEntered{{entered->player.actor, entered->player.nickName, {}}};
    }
    if (std::holds_alternative<room_event::PlayerLeft>(event)) return event;
    return std::nullopt;
}

}  // namespace

// The client must be in no room, which mayEnter() has checked. The newcomer gets its view of the
// room in RoomJoined, and the broadcast therefore leaves it out.
void RoomService::enter(Connection& client, Room& room, RoomPlayer player) {
    leaveLobby(client);
    // Empty seats mark a new room, and admit() fills the first, so this has to be asked before it.
    if (room.seats().empty()) races_.noteTrackChoice(room);
    const RoomPlayer& newcomer = room.admit({client.id, *client.user}, std::move(player));
    client.room = &room;
    client.actor = newcomer.actor;
    // Both belong to the room before this one. A leftover sentAway would later get a LeaveRoom
    // answered that belongs to no room.
    client.openQuestions = 0;
    client.sentAway = false;
    send(client, room_event::RoomJoined{client.actor,
                                        room.isAtDoor(client.actor) ? room.viewFromDoor(client.actor) : room.state()});
    broadcast(room, room_event::PlayerEntered{newcomer}, client.actor);
    updateListing(client.version, room);
}

void RoomService::handle(Connection& client, room_request::LeaveRoom) {
    // A client that was sent away has no room but still gets one RoomLeft. The exchange uses the
    // flag up, so a second LeaveRoom is ignored.
    if (!client.room && !std::exchange(client.sentAway, false)) return;
    leaveRoom(client);
    send(client, room_event::RoomLeft{});
}

// Does nothing for a client in no room. It sends the leaver nothing itself, so each caller decides
// when RoomLeft is due.
void RoomService::leaveRoom(Connection& client) {
    Room* room = std::exchange(client.room, nullptr);
    if (!room) return;
    const int actor = std::exchange(client.actor, kNoActor);
    // The races, the leaver's user and wasMaster all need the seat or the master as they were, so
    // they come before remove(), which may also choose a new master.
    races_.leave(*room, actor, clock_());
    if (!room->isAtDoor(actor)) leavers_.emplace_back(room->serial(), room->seats().at(actor).user);
    const bool wasMaster = actor == room->state().masterActor;
    room->remove(actor, heirsOf(*room));
    broadcast(*room, room_event::PlayerLeft{actor, room->state().masterActor});
    // Only the master that made the room knows its password, so nobody is left who could let them in.
    if (wasMaster) {
        // Gathered first, because remove() changes the seats that this loop walks through.
        std::vector<Connection*> waiting;
        for (const auto& [other, seat] : room->seats()) {
            if (seat.atDoor) waiting.push_back(&connections_.at(seat.connection));
        }
        for (Connection* waiter : waiting) {
            const int leaver = std::exchange(waiter->actor, kNoActor);
            waiter->room = nullptr;
            room->remove(leaver);
            // Those still waiting hear of it too: with 3 and 5 at the door, 5 is told that 3 left
            // before its own turn comes.
            broadcast(*room, room_event::PlayerLeft{leaver, room->state().masterActor});
            send(*waiter, room_event::RoomLeft{});
        }
    }
    updateListing(client.version, *room);
    if (!room->seats().empty()) return;
    // A room that gave its name up must not erase the entry, which may by now be another room's.
    if (room->holdsName()) named_.erase({client.version, room->state().name});
    recordGone(*room);
    races_.forget(*room);
    // Last, because the room is destroyed here and the steps above still read it.
    rooms_.erase(room->serial());
}

// The member hears of it from the master's message, and answers with a LeaveRoom that gets the usual RoomLeft. Were
// RoomLeft sent now, the message would reach a client that is in no room, and so reach nobody.
void RoomService::sendAway(Connection& client) {
    leaveRoom(client);
    client.sentAway = true;
}

// Makes up for what the view from the door and asHeardAtDoor() held back: the room's properties,
// then those of each other player. The seat is changed first, so that later broadcasts arrive in
// full.
void RoomService::letIn(Connection& client, bool onlyToWatch) {
    Room& room = *client.room;
    room.letIn(client.actor, onlyToWatch);
    noteChange(room);
    const RoomState& state = room.state();
    send(client, room_event::RoomChanged{state.masterActor, state.properties});
    for (const RoomPlayer& player : state.players) {
        if (player.actor != client.actor) {
            send(client, room_event::PlayerChanged{player.actor, player.nickName, player.properties});
        }
    }
}

// Open to those at the door as well, unlike the changes to the room below, which need isInside().
void RoomService::handle(Connection& client, room_request::ChangePlayer request) {
    if (!client.room) return;
    if (const auto change = client.room->change(client.actor, std::move(request))) {
        noteChange(*client.room);
        broadcast(*client.room, *change);
    }
}

void RoomService::handle(Connection& client, room_request::ChangeRoom request) {
    if (!isInside(client)) return;
    announce(client, client.room->change(client.actor, std::move(request)));
    races_.noteTrackChoice(*client.room);
}

void RoomService::handle(Connection& client, room_request::ChangeAccess request) {
    if (isInside(client)) announce(client, client.room->change(client.actor, request));
}

bool RoomService::isInside(const Connection& client) { return client.room && !client.room->isAtDoor(client.actor); }

// No change means that nobody is told. Members hear at once, lobbies with the next sendListings().
void RoomService::announce(Connection& client, const std::optional<RoomEvent>& change) {
    if (!change) return;
    broadcast(*client.room, *change);
    updateListing(client.version, *client.room);
}

void RoomService::handle(Connection& client, room_request::Send request) {
    if (!client.room) return;
    const Room& room = *client.room;
    const int master = room.state().masterActor;
    const bool atDoor = room.isAtDoor(client.actor);
    if (atDoor && request.target != RoomTarget::Master) return;
    // Before the moves below, which empty the request. The name is copied for the same reason, as
    // it is compared after the message has taken it.
    races_.hear(room, client.actor, request, clock_());
    const bool fromMaster = client.actor == master;
    const std::string name = request.name;
    const RoomEvent message = room_event::Message{client.actor, std::move(request.name), std::move(request.arguments)};
    if (request.target == RoomTarget::Others) return broadcast(room, message, client.actor);
    if (request.target == RoomTarget::All) return broadcast(room, message);

    const int actor = request.target == RoomTarget::Master ? master : request.actor;
    // Counts messages aimed at the master alone, also when it is addressed by its number; a
    // broadcast has returned by now. enter() sets the count back to 0.
    if (actor == master) ++client.openQuestions;
    Connection* receiver = member(room, actor);
    if (!receiver) return;
    const bool receiverAtDoor = room.isAtDoor(actor);
    // The master cannot send itself away, nor a racer away from a race under way, who would then rank behind it. The
    // game drops an idle racer by that racer's own word.
    const bool kicking = fromMaster && name == kKickMessage;
    if (kicking && races_.isUnderWay(room, actor)) return;
    // A kick that the master aims at itself is delivered as a plain message.
    const bool kicked = kicking && receiver != &client;
    // Someone at the door gets only two messages, both from the master: the one that admits, sent
    // after letIn() has delivered the full state, and the kick. Anything else is dropped.
    if (receiverAtDoor && fromMaster && name == kAdmitMessage) {
        letIn(*receiver);
    } else if (receiverAtDoor && !kicked) {
        return;
    }
    send(*receiver, message);
    if (kicked) sendAway(*receiver);
}

void RoomService::broadcast(const Room& room, const RoomEvent& event, int exceptActor) {
    const RoomFrame frame = frameOf(event);
    // Built when the first seat at the door is met. An empty optional means not built yet; a null
    // frame inside means that the door hears nothing of this event.
    std::optional<RoomFrame> atDoor;
    for (const auto& [actor, seat] : room.seats()) {
        if (actor == exceptActor) continue;
        Connection& receiver = connections_.at(seat.connection);
        if (!seat.atDoor) {
            send(receiver, frame);
            continue;
        }
        if (!atDoor) {
            const auto heard = asHeardAtDoor(event);
            atDoor = heard ? frameOf(*heard) : nullptr;
        }
        if (*atDoor) send(receiver, *atDoor);
    }
}

// The number may come straight from a client's request, so one without a seat gives null instead
// of an exception.
RoomService::Connection* RoomService::member(const Room& room, int actor) {
    const auto seat = room.seats().find(actor);
    return seat == room.seats().end() ? nullptr : &connections_.at(seat->second.connection);
}

}  // namespace vx
