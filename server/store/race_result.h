// How a room's race went, as the room service saw each racer report on itself. The room service tells it, the store
// keeps it, and the web service pays by it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx {

using UserId = std::int64_t;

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
    /// Those who have neither finished nor dropped out, the one furthest ahead first.
    std::vector<UserId> underWay;
    /// Each race that a room's master lists has a number of its own, never used again, so a room's next race is told
    /// from its last and from every race of an earlier run of the server.
    std::uint64_t number = 0;
    /// A racer has timed its trial or started its first lap.
    bool hasBegun = false;
    /// A racer has timed every lap of the race, whether or not it has said yet that it finished.
    bool hasALastLap = false;
    /// Over sooner than its laps can be driven, on the server's clock, or cut short by the server's end before anybody
    /// finished it: nobody finished it, and no place in it counts.
    bool isTooShort = false;

    bool operator==(const RaceResult&) const = default;
    /// Every racer has finished or dropped out.
    bool isOver() const { return finishers.size() + dropped.size() == racers.size(); }
    /// 1 for the winner; those who dropped out are behind everyone who lasted longer. 0 for none yet.
    int placeOf(UserId user) const;
    /// None until the race is over with a finisher.
    std::optional<UserId> winner() const;
    /// 0 for none.
    int gridPositionOf(UserId user) const;
    /// The race as the end of the server left it: those still under way are out, the one furthest ahead the last to
    /// go. Without a finisher it counts for nothing.
    void cutShort();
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

inline void RaceResult::cutShort() {
    dropped.insert(dropped.end(), underWay.rbegin(), underWay.rend());
    underWay.clear();
    if (finishers.empty()) isTooShort = true;
}

}  // namespace vx
