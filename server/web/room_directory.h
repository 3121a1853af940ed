// What the web service needs to know about live rooms to decide who may pay, be paid or change a record. The room
// service implements it; it is asked on the thread that serves requests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using UserId = std::int64_t;

struct LiveRoom {
    struct Member {
        UserId user = 0;
        /// The player property "type" is 2.
        bool spectator = false;
    };

    std::string name;
    /// Tells this room from every other since the server started, earlier ones of the same name included.
    std::int64_t serial = 0;
    UserId master = 0;
    /// In the order of their actor numbers.
    std::vector<Member> members;
    /// The room property "C0" with which a room in the ticket rooms' lobby was made; none for any other room.
    std::optional<double> ticketPrice;
    /// The room property "C6" is a text that is not empty.
    bool locked = false;
    /// Others reach the room by its name. One made under a name that belongs to others, by an account without a right
    /// to it, does not: it is not the room that the name stands for, and nothing is recorded for it by that name.
    bool holdsName = true;
};

/// How the latest race of a room went, as the room service saw each racer report on itself.
struct RaceResult {
    /// Of the room, as it was made.
    std::string lobby;
    /// The racers, as the master listed them.
    std::vector<UserId> racers;
    /// Fastest first by the laps that they timed; those who timed fewer come after those who timed more.
    std::vector<UserId> finishers;
    /// Out of the race, or gone before they finished, in that order.
    std::vector<UserId> dropped;
    /// By time-trial time; those without a time are missing.
    std::vector<UserId> grid;
    /// Each race that a room's master lists has a number of its own, so a room's next race is told from its last.
    std::uint64_t number = 0;
    /// A racer has timed its trial or started its first lap.
    bool hasBegun = false;
    /// A racer has timed every lap of the race, whether or not it has said yet that it finished.
    bool hasALastLap = false;
    /// Over sooner than its laps can be driven, on the server's clock: nobody finished it, and no place in it counts.
    bool isTooShort = false;

    /// Every racer has finished or dropped out.
    bool isOver() const { return finishers.size() + dropped.size() == racers.size(); }
    /// 1 for the winner; those who dropped out are behind everyone who lasted longer. 0 for none yet.
    int placeOf(UserId user) const;
    /// None until the race is over with a finisher.
    std::optional<UserId> winner() const;
    /// 0 for none.
    int gridPositionOf(UserId user) const;
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;

    /// The rooms that the user is in now: one, unless the account is signed in twice.
    virtual std::vector<LiveRoom> roomsOf(UserId user) const = 0;
    /// The latest race in the room with that serial, which may have been deleted since; none when none was seen.
    virtual std::optional<RaceResult> raceIn(std::int64_t roomSerial) const = 0;
    /// The serial of the room of the newest race that the user is a racer of; none when the server saw none.
    virtual std::optional<std::int64_t> latestRaceOf(UserId user) const = 0;
    /// The user is a spectator who waits at the door of the room with that serial.
    virtual bool watchesFromDoor(UserId user, std::int64_t roomSerial) const = 0;
};

inline int RaceResult::placeOf(UserId user) const {
    if (const auto found = std::ranges::find(finishers, user); found != finishers.end()) {
        return static_cast<int>(found - finishers.begin()) + 1;
    }
    const auto out = std::ranges::find(dropped, user);
    return out == dropped.end() ? 0 : static_cast<int>(std::ssize(racers) - (out - dropped.begin()));
}

inline std::optional<UserId> RaceResult::winner() const {
    if (!isOver() || finishers.empty()) return std::nullopt;
    return finishers.front();
}

inline int RaceResult::gridPositionOf(UserId user) const {
    const auto found = std::ranges::find(grid, user);
    return found == grid.end() ? 0 : static_cast<int>(found - grid.begin()) + 1;
}

}  // namespace vx
