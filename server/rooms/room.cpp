/*
 * Keeps one room in two parts that must agree: `state_`, with the players and properties that
 * members see, and `seats_`, with the user and standing behind each actor number. Entering and
 * leaving update both, and other methods rely on that: they look up a player's seat with `at`,
 * which throws when there is none. Each `change` finishes its checks before it writes anything, so
 * a refused request leaves the room as it was.
 */
#include "server/rooms/room.h"

#include <algorithm>

#include "contract/room_races.h"

namespace vx {

RoomProperties identityOf(UserId user) { return {{std::string(kUserIdKey), std::to_string(user)}}; }

Room::Room(std::uint32_t serial, std::string lobby, std::string name, RoomOptions options)
    : serial_(serial),
      lobby_(std::move(lobby)),
      lobbyKeys_(std::move(options.lobbyKeys)),
      state_{.name = std::move(name),
             .visible = options.visible,
             .open = options.open,
             .maxPlayers = std::clamp(options.maxPlayers, 0, room_limits::kMembers),
             .properties = std::move(options.properties)} {
    if (lobby_ != roomRaces::kTicketLobby) return;
    if (const RoomValue* price = state_.properties.find(kTicketPriceKey)) ticketPrice_ = price->toFloat();
    // Zero means no limit of the room's own, so it has to be capped here as well as a limit that
    // is too high.
    if (state_.maxPlayers == 0 || state_.maxPlayers > roomRaces::kMostTicketRacers)
        state_.maxPlayers = roomRaces::kMostTicketRacers;
}

std::optional<RoomFailure> Room::refusal() const {
    if (!state_.open) return RoomFailure::RoomClosed;
    const int capacity = state_.maxPlayers > 0 ? state_.maxPlayers : room_limits::kMembers;
    if (state_.playerCount() >= capacity) return RoomFailure::RoomFull;
    return std::nullopt;
}

const RoomPlayer& Room::admit(Seat seat, RoomPlayer player) {
    // Numbers start at 1 and only go up, so one who enters again gets a new number and never that
    // of somebody who left.
    player.actor = ++lastActor_;
    player.properties.merge(identityOf(seat.user));
    // Whoever enters an empty room gets in even with a password set, as no master is there yet to
    // open. This and the next line must come before the seat is stored, or `seats_` would never be
    // empty.
    seat.atDoor = !seats_.empty() && state_.properties.getText(kLockKey) == kPasswordLock;
    if (seats_.empty()) state_.masterActor = player.actor;
    seats_[player.actor] = seat;
    return state_.players.emplace_back(std::move(player));
}

void Room::remove(int actor, const IsHeir& isHeir) {
    seats_.erase(actor);
    state_.removePlayer(actor);
    // The leaver is already out of both parts here, so it cannot be chosen to succeed itself.
    if (actor == state_.masterActor) state_.masterActor = successor(isHeir);
}

bool Room::isAtDoor(int actor) const {
    const auto seat = seats_.find(actor);
    return seat != seats_.end() && seat->second.atDoor;
}

void Room::letIn(int actor, bool onlyToWatch) {
    Seat& seat = seats_.at(actor);
    seat.atDoor = false;
    seat.onlyWatches = onlyToWatch;
}

RoomState Room::viewFromDoor(int actor) const {
    RoomState view = state_;
    view.properties = {};
    for (const std::string& key : lobbyKeys_) {
        if (const RoomValue* value = state_.properties.find(key)) view.properties.set(key, *value);
    }
    // The view is a copy, so clearing the others' properties leaves the room's own state
    // untouched. The one at the door still sees its own.
    for (RoomPlayer& player : view.players) {
        if (player.actor != actor) player.properties = {};
    }
    return view;
}

// Nobody at the door can succeed: it could then let itself in. When only such racers are left, there is none. Of those
// inside, an heir comes before anyone else, and a racer before a spectator.
int Room::successor(const IsHeir& isHeir) const {
    const auto inside = [this](const RoomPlayer& player) { return !seats_.at(player.actor).atDoor; };
    // Without a rule for heirs everyone passes, which also avoids calling an empty function, since
    // that throws.
    const auto heir = [&](const RoomPlayer& player) { return !isHeir || isHeir(seats_.at(player.actor).user); };
    const auto racer = [](const RoomPlayer& player) { return !player.isSpectator(); };
    const auto first = [&](auto... tests) {
        const auto found =
            std::ranges::find_if(state_.players, [&](const RoomPlayer& player) { return (tests(player) && ...); });
        return found == state_.players.end() ? kNoActor : found->actor;
    };
    // From the strictest choice to the loosest; within each, the first in the list of players
    // wins. An heir who is a spectator thus comes before a racer who is no heir.
    for (const int actor : {first(inside, heir, racer), first(inside, heir), first(inside, racer), first(inside)}) {
        if (actor != kNoActor) return actor;
    }
    return kNoActor;
}

std::optional<RoomEvent> Room::change(int actor, room_request::ChangePlayer request) {
    RoomPlayer& player = *state_.player(actor);
    const Seat& seat = seats_.at(actor);
    // Overwrites a user id that the client sent with that of its seat, before the request is
    // merged and passed on in the event. Members therefore never hear a false one.
    if (request.changes.has(kUserIdKey)) request.changes.merge(identityOf(seat.user));
    const RoomValue* type = request.changes.find(kPlayerTypeKey);
    // A request that does not mention the player type passes, so such a spectator can still change
    // its name and other properties.
    if (seat.onlyWatches && type && type->toInt() != kSpectatorType) return std::nullopt;
    if (!staysWithinLimits(player.properties, request.changes)) return std::nullopt;
    player.nickName = request.nickName;
    player.properties.merge(request.changes);
    return room_event::PlayerChanged{actor, std::move(request.nickName), std::move(request.changes)};
}

std::optional<RoomEvent> Room::change(int actor, room_request::ChangeRoom request) {
    const auto allowed = [&](const RoomProperties::Entry& entry) { return state_.mayWrite(actor, entry.first); };
    // One key that the actor may not write refuses the whole request; nothing is applied in part.
    if (!std::ranges::all_of(request.changes, allowed)) return std::nullopt;
    if (!staysWithinLimits(state_.properties, request.changes)) return std::nullopt;
    // A ticket room keeps the price that it was made with, which is what the lobby and every joiner were shown.
    const RoomValue* price = request.changes.find(kTicketPriceKey);
    if (ticketPrice_ && price && price->toFloat() != ticketPrice_) return std::nullopt;
    state_.properties.merge(request.changes);
    return room_event::RoomChanged{actor, std::move(request.changes)};
}

std::optional<RoomEvent> Room::change(int actor, room_request::ChangeAccess request) {
    if (actor != state_.masterActor) return std::nullopt;
    state_.visible = request.visible;
    state_.open = request.open;
    return room_event::AccessChanged{actor, request.visible, request.open};
}

std::optional<RoomListing> Room::listing() const {
    if (!state_.visible || !holdsName_ || seats_.empty()) return std::nullopt;
    RoomListing listing{serial_, state_.name, state_.playerCount(), state_.maxPlayers, state_.open};
    for (const std::string& key : lobbyKeys_) {
        if (const RoomValue* value = state_.properties.find(key)) listing.properties.set(key, *value);
    }
    return listing;
}

LiveRoom Room::describe() const {
    LiveRoom live{.name = state_.name,
                  .serial = serial_,
                  .master = seats_.at(state_.masterActor).user,
                  .ticketPrice = ticketPrice_,
                  .locked = !state_.properties.getText(kLockKey).empty(),
                  .holdsName = holdsName_};
    for (const RoomPlayer& player : state_.players) {
        // Someone with two connections, the first racing and the second watching, is listed once,
        // as a racer.
        const Seat& seat = seats_.at(player.actor);
        // An account is one member however many connections it has in the room: its first seat counts.
        if (seat.atDoor || std::ranges::find(live.members, seat.user, &LiveRoom::Member::user) != live.members.end())
            continue;
        live.members.push_back({seat.user, player.isSpectator()});
    }
    return live;
}

}  // namespace vx
