// The room service's own record of each room's latest race, from the messages that its racers send to the room. Only
// a racer's word about itself counts, and only when the whole room hears it, so nobody can report for another.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/room_protocol.h"
#include "server/rooms/room.h"

namespace vx {

class RaceRecords {
public:
    /// Keeps the races of this many rooms, the newest.
    static constexpr std::size_t kMostRooms = 4096;

    /// A message that `actor` sent to the room.
    void hear(const Room& room, int actor, const room_request::Send& message);
    /// Before `actor` leaves.
    void leave(const Room& room, int actor);

    std::optional<RaceResult> resultIn(std::int64_t roomSerial) const;
    /// The serial of the room whose latest race lists the user as a racer, of all such races the newest.
    std::optional<std::int64_t> latestRaceOf(UserId user) const;
    /// The serials of the rooms where a racer has finished, dropped out or left since the last call.
    std::vector<std::uint32_t> takeEnded() { return std::exchange(ended_, {}); }

private:
    struct Racer {
        int actor = 0;
        UserId user = 0;
        std::optional<float> trialTime;
        std::optional<float> lapStart;
        int laps = 0;
        float lapTimes = 0;
        bool finished = false;
        bool out = false;
        bool gone = false;
    };
    struct Race {
        std::string lobby;
        std::vector<Racer> racers;
        /// Actors, as they finished, dropped out or left.
        std::vector<int> ends;

        Racer* find(int actor);
        const Racer* find(int actor) const;
        bool hasBegun() const;
        bool isOver() const;
    };

    void begin(const Room& room, const std::vector<int>& actors);

    void noteEnd(std::uint32_t serial, Race& race, int actor);

    std::map<std::uint32_t, Race> races_;
    /// By racer: the room of its newest race among those kept.
    std::map<UserId, std::uint32_t> latest_;
    std::vector<std::uint32_t> ended_;
};

}  // namespace vx
