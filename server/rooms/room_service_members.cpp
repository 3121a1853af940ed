// The room service inside a room: entering and leaving, changes of properties, and messages.
#include <utility>

#include "server/rooms/room_service.h"

namespace vx {

void RoomService::enter(Connection& client, Room& room, RoomPlayer player) {
    leaveLobby(client);
    const RoomPlayer& newcomer = room.admit({client.id, *client.user}, std::move(player));
    client.room = &room;
    client.actor = newcomer.actor;
    client.openQuestions = 0;
    send(client, room_event::RoomJoined{client.actor, room.state()});
    broadcast(room, room_event::PlayerEntered{newcomer}, client.actor);
    updateListing(client.version, room);
}

void RoomService::handle(Connection& client, room_request::LeaveRoom) {
    if (!client.room) return;
    leaveRoom(client);
    send(client, room_event::RoomLeft{});
}

void RoomService::leaveRoom(Connection& client) {
    Room* room = std::exchange(client.room, nullptr);
    if (!room) return;
    const int actor = std::exchange(client.actor, kNoActor);
    races_.leave(*room, actor);
    room->remove(actor);
    broadcast(*room, room_event::PlayerLeft{actor, room->state().masterActor});
    updateListing(client.version, *room);
    if (room->seats().empty()) rooms_.erase(Key{client.version, room->state().name});
}

void RoomService::handle(Connection& client, room_request::ChangePlayer request) {
    if (!client.room) return;
    if (const auto change = client.room->change(client.actor, std::move(request))) broadcast(*client.room, *change);
}

void RoomService::handle(Connection& client, room_request::ChangeRoom request) {
    if (client.room) announce(client, client.room->change(client.actor, std::move(request)));
}

void RoomService::handle(Connection& client, room_request::ChangeAccess request) {
    if (client.room) announce(client, client.room->change(client.actor, request));
}

void RoomService::announce(Connection& client, const std::optional<RoomEvent>& change) {
    if (!change) return;
    broadcast(*client.room, *change);
    updateListing(client.version, *client.room);
}

void RoomService::handle(Connection& client, room_request::Send request) {
    if (!client.room) return;
    const Room& room = *client.room;
    races_.hear(room, client.actor, request);
    const RoomEvent message = room_event::Message{client.actor, std::move(request.name), std::move(request.arguments)};
    if (request.target == RoomTarget::Others) return broadcast(room, message, client.actor);
    if (request.target == RoomTarget::All) return broadcast(room, message);

    const int master = room.state().masterActor;
    const int actor = request.target == RoomTarget::Master ? master : request.actor;
    if (actor == master) ++client.openQuestions;
    if (Connection* receiver = member(room, actor)) send(*receiver, message);
}

void RoomService::broadcast(const Room& room, const RoomEvent& event, int exceptActor) {
    const RoomFrame frame = frameOf(event);
    for (const auto& [actor, seat] : room.seats()) {
        if (actor != exceptActor) send(connections_.at(seat.connection), frame);
    }
}

RoomService::Connection* RoomService::member(const Room& room, int actor) {
    const auto seat = room.seats().find(actor);
    return seat == room.seats().end() ? nullptr : &connections_.at(seat->second.connection);
}

}  // namespace vx
