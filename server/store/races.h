// The races of the rooms, as the room service last told them, and what waits for each racer's end or has been paid
// by it. A race stays until a while after it can change no more, whatever else comes meanwhile.
#pragma once

#include "server/store/database.h"
#include "server/store/race_result.h"

namespace vx::backend {

/// A place that a racer reported before the room saw the racer finish or drop out, to be paid when it has.
struct ReportedPlace {
    int place = 0;
    /// For a heat of an event: the event, its level and the heat. The event is 0 for a ticket room or tournament race.
    RowId eventId = 0;
    int level = 0;
    int heat = 0;
};

/// The upload of the end of an online race that came before the room saw the racer finish or drop out, to be counted
/// when it has.
struct WaitingEnd {
    UserId user = 0;
    RowId upload = 0;
    int place = 0;
};

struct Races {
    Database& db;

    /// Keeps the latest race of the room as the room service sees it now. A newer race of the room closes the ones
    /// before it.
    void record(std::int64_t roomSerial, const RaceResult& race);
    /// The room's latest race; none when none was kept.
    std::optional<RaceResult> latestIn(std::int64_t roomSerial);
    /// The room of the newest race that lists the user, while that is still its room's latest race.
    std::optional<std::int64_t> latestRoomOf(UserId user);
    /// The rooms whose latest race can still change: the server's last run ended before they were over.
    std::vector<std::int64_t> roomsRacing();
    /// Forgets the races that were closed before `moment`, with what they held.
    void removeClosedBefore(Seconds moment);
    /// The highest room serial and race number that the store knows of.
    std::pair<std::int64_t, std::uint64_t> highestNumbers();

    void notePlace(std::uint64_t race, UserId user, const ReportedPlace& reported);
    /// By racer.
    std::vector<std::pair<UserId, ReportedPlace>> notedPlaces(std::uint64_t race);
    void forgetPlace(std::uint64_t race, UserId user);

    void noteEnd(std::uint64_t race, const WaitingEnd& end);
    std::vector<WaitingEnd> waitingEnds(std::uint64_t race);
    void forgetEnd(std::uint64_t race, UserId user);

    /// Whether the race counted in the racer's figures: a race counts once.
    bool isCounted(std::uint64_t race, UserId user);
    void markCounted(std::uint64_t race, UserId user);

    /// The room of the race that paid the racer's latest event heat: a room's race pays one heat.
    std::optional<std::int64_t> roomOfLastHeat(UserId user);
    void markHeatPaid(std::uint64_t race, UserId user);
};

}  // namespace vx::backend
