// One room on the server: its state, who is behind each actor number, and who succeeds the master.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contract/room_protocol.h"
#include "server/web/room_directory.h"

namespace vx {

using ConnectionId = std::uint64_t;

class Room {
public:
    struct Seat {
        ConnectionId connection = 0;
        UserId user = 0;
        /// A newcomer to a room with a password, until the master lets it in, or a spectator until the web service
        /// has taken its ticket: it sees no member's properties and no message but the master's answer, cannot change
        /// the room, and does not count as a member elsewhere.
        bool atDoor = false;
        /// Let in for its spectator ticket, not by the master: it stays a spectator.
        bool onlyWatches = false;
    };

    Room(std::uint32_t serial, std::string lobby, std::string name, RoomOptions options);

    std::uint32_t serial() const { return serial_; }
    const std::string& lobby() const { return lobby_; }
    const RoomState& state() const { return state_; }
    /// By actor number.
    const std::map<int, Seat>& seats() const { return seats_; }

    /// Why nobody can enter now; none when somebody can.
    std::optional<RoomFailure> refusal() const;
    /// The first to enter is the master. Anyone later waits at the door of a room with a password.
    const RoomPlayer& admit(Seat seat, RoomPlayer player);
    /// Who may succeed the master before everyone else, while any of them is inside.
    using IsHeir = std::function<bool(UserId user)>;
    /// A master that leaves is succeeded by an heir, where there is one.
    void remove(int actor, const IsHeir& isHeir = {});
    bool isAtDoor(int actor) const;
    bool watchesFromDoor(int actor) const { return isAtDoor(actor) && state_.player(actor)->isSpectator(); }
    /// `onlyToWatch` for a spectator let in for its ticket.
    void letIn(int actor, bool onlyToWatch = false);
    /// What a racer at the door may know: the properties that the lobby shows, and who is in.
    RoomState viewFromDoor(int actor) const;

    // These return the event for the members, or none when the change is not allowed.
    std::optional<RoomEvent> change(int actor, room_request::ChangePlayer request);
    std::optional<RoomEvent> change(int actor, room_request::ChangeRoom request);
    std::optional<RoomEvent> change(int actor, room_request::ChangeAccess request);

    /// Nobody else can find the room by its name any more, and the lobby does not show it: it was made, or is kept,
    /// under a name that belongs to others.
    void giveUpName() { holdsName_ = false; }
    bool holdsName() const { return holdsName_; }

    /// None for a room that the lobby does not show.
    std::optional<RoomListing> listing() const;
    LiveRoom describe() const;

private:
    int successor(const IsHeir& isHeir) const;

    std::uint32_t serial_;
    std::string lobby_;
    std::vector<std::string> lobbyKeys_;
    RoomState state_;
    /// As the room was made, and kept: its master can neither raise the price on those who have joined nor show a
    /// lower one than it charges.
    std::optional<double> ticketPrice_;
    std::map<int, Seat> seats_;
    int lastActor_ = 0;
    bool holdsName_ = true;
};

/// The player property that names the user, which no client can choose.
RoomProperties identityOf(UserId user);

}  // namespace vx
