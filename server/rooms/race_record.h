// The room service's own record of each room's latest race, from the messages that its racers send to the room. Only
// a racer's word about itself counts, and only when the whole room hears it, so nobody can report for another.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/room_protocol.h"
#include "contract/room_races.h"
#include "server/rooms/room.h"

namespace vx {

class RaceRecords {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    /// Keeps the races of this many rooms, the newest.
    static constexpr std::size_t kMostRooms = 4096;

    /// The least time of a lap on the server's clock. A tenth of it is allowed for the way from a racer to the server.
    void setLeastLap(Duration leastLap) { leastLap_ = leastLap; }

    /// A message that `actor` sent to the room, heard at `now`.
    void hear(const Room& room, int actor, const room_request::Send& message, Time now);
    /// Before `actor` leaves.
    void leave(const Room& room, int actor, Time now);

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
        /// On the server's clock: when the last lap that counted ended, and when the racer's race did.
        Time lapEnded;
        Time ended;
        bool finished = false;
        bool out = false;
        bool gone = false;
    };
    struct Race {
        std::string lobby;
        int laps = roomRaces::kLaps;
        /// On the server's clock: the list of racers, then the first start of a lap that any racer reported.
        Time begun;
        std::optional<Time> started;
        std::vector<Racer> racers;
        /// Actors, as they finished, dropped out or left.
        std::vector<int> ends;

        Racer* find(int actor);
        const Racer* find(int actor) const;
        bool hasBegun() const;
        bool isOver() const;
    };

    void begin(const Room& room, const std::vector<int>& actors, Time now);

    void noteEnd(std::uint32_t serial, Race& race, Racer& racer, Time now);
    /// Seconds on the server's clock from the race's start to `moment`.
    static float secondsSinceStart(const Race& race, Time moment);

    Duration leastLap_ = std::chrono::seconds(roomRaces::kLeastLapSeconds);

    std::map<std::uint32_t, Race> races_;
    /// By racer: the room of its newest race among those kept.
    std::map<UserId, std::uint32_t> latest_;
    std::vector<std::uint32_t> ended_;
};

}  // namespace vx
