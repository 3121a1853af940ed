// The room service's own record of each room's latest race, from the messages that its racers send to the room. Only
// a racer's word about itself counts, and only when the whole room hears it, so nobody can report for another. The
// pieces that the racers lay tell how long the race takes at least. It holds the races of the rooms that are there;
// each change is told on, for the store to keep what the web service pays by.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/room_protocol.h"
#include "contract/room_races.h"
#include "contract/track_laps.h"
#include "server/rooms/room.h"

namespace vx {

class RaceRecords {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    /// Numbers races on from the last one that an earlier run of the server gave.
    void continueAfter(std::uint64_t lastRace) { racesListed_ = std::max(racesListed_, lastRace); }
    /// Numbers each race by what `next` gives, where servers share the numbers: a list that gets no number begins
    /// no race.
    void numberRacesBy(std::function<std::optional<std::uint64_t>()> next) { nextNumber_ = std::move(next); }

    /// The least time of a lap on the server's clock, on whatever track. A room whose track the server has seen is
    /// held to that track's own least lap where that is longer. A tenth of a lap is allowed for the way from a racer to
    /// the server.
    void setLeastLap(Duration leastLap) { leastLap_ = leastLap; }
    /// Games that run this many times faster than the wall's clock, as in tests, drive a track's laps that much
    /// sooner.
    void setGameSpeed(int speed) { gameSpeed_ = std::max(speed, 1); }
    /// False for a member whose room's race is not its own to drive: in a room whose name belongs to some, one
    /// without a right to it. Such a member is no racer of the room's race, whatever the master lists. Without this,
    /// every racer in the room races.
    using MayRace = std::function<bool(const Room& room, UserId user)>;
    void keepRacesTo(MayRace mayRace) { mayRace_ = std::move(mayRace); }

    /// Whether `hear` may change anything for the message: false for a message that only some members hear, or that
    /// tells nothing of a race or its track.
    static bool concerns(const room_request::Send& message);
    /// A message that `actor` sent to the room, heard at `now`.
    void hear(const Room& room, int actor, const room_request::Send& message, Time now);
    /// After the room was made or its properties changed: the ready-made track that it names, if any, is noted.
    void noteTrackChoice(const Room& room);
    /// Before `actor` leaves.
    void leave(const Room& room, int actor, Time now);
    /// The room is deleted: its race, which is over since everyone has left, is forgotten once it has been told.
    void forget(const Room& room);

    /// The actor drives in the room's race, which has begun, and has not finished or dropped out yet.
    bool isUnderWay(const Room& room, int actor) const;

    std::optional<RaceResult> resultIn(std::int64_t roomSerial) const;
    /// The races, by room serial, that changed since the last call as the web service sees them, as they stand now.
    /// Only the races of rooms that are still there are kept meanwhile; the store keeps the rest.
    std::vector<std::pair<std::int64_t, RaceResult>> takeChanges();

private:
    struct Racer {
        int actor = 0;
        UserId user = 0;
        std::optional<float> trialTime;
        std::optional<float> lapStart;
        int laps = 0;
        float lapTimes = 0;
        /// Its passes of the turn in the race, one a round.
        int passes = 0;
        /// On the server's clock: when the last lap that counted ended, and when the racer's race did.
        Time lapEnded;
        Time ended;
        bool finished = false;
        bool out = false;
        bool gone = false;
    };
    struct Race {
        std::string lobby;
        std::uint64_t number = 0;
        int laps = roomRaces::kLaps;
        Duration leastLap{};
        /// On the server's clock: the list of racers, then the first start of a lap that any racer reported.
        Time begun;
        std::optional<Time> started;
        /// The rounds that every racer under way has passed, and when the one after them began.
        int rounds = 0;
        Time roundBegun;
        std::vector<Racer> racers;
        /// Actors, as they finished, dropped out or left.
        std::vector<int> ends;
        /// Actors, in the order in which the room heard their time-trial times: every game breaks a tie on the grid
        /// by that order.
        std::vector<int> trials;
        /// The grid that the cars took when the master started the race.
        std::optional<std::vector<UserId>> grid;

        Racer* find(int actor);
        const Racer* find(int actor) const;
        bool hasBegun() const;
        bool isOver() const;
    };

    /// What the room told of its track since the master began the building. Every piece that the racers laid counts:
    /// a piece taken back may only shorten the laps that the server works out, never make them longer than those of
    /// the track raced. Once a track is known, a later change that tells less cannot make the race shorter.
    struct Building {
        std::vector<trackLaps::LatticeCell> pieces;
        /// The least lap, in cells, of the longest ready-made track that the room named.
        std::optional<int> readyMade;
        /// The least lap, in cells, of the room's track as it was known when the building began.
        std::optional<int> earlier;
        /// More pieces than any track holds: what the server worked out from them would mean nothing.
        bool isOverrun = false;
    };
    static constexpr std::size_t kMostPieces = 256;

    Building& buildingIn(std::uint32_t serial);
    static std::optional<int> readyMadeCellsIn(const Room& room);
    /// The least lap of the track, in cells, with the ready-made track that the room names now; none when not known.
    static std::optional<int> cellsOf(const Building& building, std::optional<int> readyMadeNow);
    void build(const Room& room, int actor, const room_request::Send& message);
    /// The master's word that a racer holds the round counts when the server has seen it hold the round that long.
    void takeOutIdle(const Room& room, int actor, const room_request::Send& message, Time now);
    /// A round begins once every racer under way has passed the one before.
    static void countRounds(Race& race, Time now);
    /// The least time of a lap of the room's race, as it would be if the master listed the racers now.
    Duration leastLapIn(const Room& room) const;

    void begin(const Room& room, const std::vector<int>& actors, Time now);
    void noteChange(std::uint32_t serial);
    /// Whether the user is a racer still under way in the latest race of another room than this one.
    bool isRacingElsewhere(UserId user, std::uint32_t roomSerial) const;

    void noteEnd(std::uint32_t serial, Race& race, Racer& racer, Time now);
    /// Those who have neither finished nor dropped out, the one furthest ahead first.
    static std::vector<UserId> underWayIn(const Race& race);
    /// By time-trial time, as the games form the grid: a tie in the order heard, and those gone from the room left out.
    static std::vector<UserId> gridOf(const Race& race);
    /// Seconds on the server's clock from the race's start to `moment`.
    static float secondsSinceStart(const Race& race, Time moment);

    Duration leastLap_ = std::chrono::seconds(roomRaces::kLeastLapSeconds);
    int gameSpeed_ = 1;
    MayRace mayRace_;

    /// By room, of the rooms that are there.
    std::map<std::uint32_t, Race> races_;
    std::map<std::uint32_t, Building> buildings_;
    /// By racer: the room of its newest race among those kept.
    std::map<UserId, std::uint32_t> latest_;
    /// Rooms whose race changed, and deleted rooms, since the last report.
    std::vector<std::uint32_t> changed_;
    /// By room: the race as it was last told. A lap that changes nothing of it is not told again.
    std::map<std::uint32_t, RaceResult> told_;
    std::vector<std::uint32_t> deleted_;
    std::uint64_t racesListed_ = 0;
    std::function<std::optional<std::uint64_t>()> nextNumber_;
};

}  // namespace vx
