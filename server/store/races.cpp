/*
 * Writes a RaceResult as one races row plus a race_racers row per racer, and builds it back from
 * them. The ordered lists are stored as ranks: rankIn turns positions into numbers on the way in,
 * ranked sorts them back into lists on the way out. A race is open while closed_at is NULL. Notes
 * and marks about a racer sit in further columns of race_racers and are only updated, so record
 * must have made the row first; without it they change nothing.
 */
#include "server/store/races.h"

#include <algorithm>
#include <map>

namespace vx::backend {
namespace {

/// Ranks from 1; 0 for none.
struct RacerRow {
    // The fields stand in the order of the columns that latestIn selects, so the two change
    // together.
    UserId user;
    int listed;
    int finished;
    int dropped;
    int grid;
    int underWay;
};

struct RaceRow {
    std::int64_t number;
    std::string lobby;
    bool hasBegun;
    bool hasALastLap;
    bool isTooShort;
};

/// Where each racer stands in one of the race's lists, from 1; 0 where it is missing.
int rankIn(const std::vector<UserId>& list, UserId user) {
    const auto found = std::ranges::find(list, user);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin()) + 1;
}

// The map sorts by rank and the ranks are then dropped, so gaps close up: users 7 and 4 with ranks
// 3 and 1 give {4, 7}. Of two rows with the same rank, the one read later stays.
std::vector<UserId> ranked(const std::vector<RacerRow>& rows, int RacerRow::* rank) {
    std::map<int, UserId> byRank;
    for (const RacerRow& row : rows) {
        if (row.*rank > 0) byRank[row.*rank] = row.user;
    }
    std::vector<UserId> users;
    for (const auto& [place, user] : byRank) users.push_back(user);
    return users;
}

}  // namespace

// May be called repeatedly for the same race number: the first call inserts, later ones update.
// The coalesce keeps a closing time once it is set, and room and lobby stay as first inserted. A
// race without racers is closed at once, since isOver compares 0 + 0 with 0.
void Races::record(std::int64_t roomSerial, const RaceResult& race) {
    db.run(
        "INSERT INTO races VALUES (?1, ?2, ?3, ?4, ?5, ?6, CASE WHEN ?7 <> 0 THEN now() END) ON CONFLICT (id) DO "
        "UPDATE "
        "SET has_begun = ?4, has_a_last_lap = ?5, is_too_short = ?6, closed_at = coalesce(races.closed_at, "
        "excluded.closed_at)",
        race.number, roomSerial, race.lobby, race.hasBegun, race.hasALastLap, race.isTooShort, race.isOver());
    // Racers no longer listed lose their row, and with it their notes and marks.
    for (const UserId user : db.all<UserId>("SELECT user_id FROM race_racers WHERE race_id = ?", race.number)) {
        if (std::ranges::count(race.racers, user) == 0)
            db.run("DELETE FROM race_racers WHERE race_id = ? AND user_id = ?", race.number, user);
    }
    for (const UserId user : race.racers) {
        // The update names only the ranks, so the noted, waiting, counted and paid columns of an
        // existing row survive. A missing rank is stored as NULL, which latestIn turns back into
        // 0.
        db.run(
            "INSERT INTO race_racers (race_id, user_id, listed, finished, dropped, grid, under_way) VALUES (?1, ?2, "
            "?3, nullif(?4, 0), nullif(?5, 0), nullif(?6, 0), nullif(?7, 0)) ON CONFLICT (race_id, user_id) DO UPDATE "
            "SET listed = ?3, "
            "finished = nullif(?4, 0), dropped = nullif(?5, 0), grid = nullif(?6, 0), under_way = nullif(?7, 0)",
            race.number, user, rankIn(race.racers, user), rankIn(race.finishers, user), rankIn(race.dropped, user),
            rankIn(race.grid, user), rankIn(race.underWay, user));
    }
    // Closes older races of the room that never reached their end. The id < ? keeps a late record
    // of an older race from closing a newer one.
    db.run("UPDATE races SET closed_at = now() WHERE room_serial = ? AND id < ? AND closed_at IS NULL", roomSerial,
           race.number);
}

std::optional<RaceResult> Races::latestIn(std::int64_t roomSerial) {
    const auto race = db.first<RaceRow>(
        "SELECT id, lobby, has_begun, has_a_last_lap, is_too_short FROM races WHERE room_serial = ? ORDER BY id DESC "
        "LIMIT 1",
        roomSerial);
    if (!race) return std::nullopt;
    const auto rows = db.all<RacerRow>(
        "SELECT user_id, listed, coalesce(finished, 0), coalesce(dropped, 0), coalesce(grid, 0), coalesce(under_way, "
        "0) FROM race_racers WHERE race_id = ?",
        race->number);
    return RaceResult{.lobby = race->lobby,
                      .racers = ranked(rows, &RacerRow::listed),
                      .finishers = ranked(rows, &RacerRow::finished),
                      .dropped = ranked(rows, &RacerRow::dropped),
                      .grid = ranked(rows, &RacerRow::grid),
                      .underWay = ranked(rows, &RacerRow::underWay),
                      .number = static_cast<std::uint64_t>(race->number),
                      .hasBegun = race->hasBegun,
                      .hasALastLap = race->hasALastLap,
                      .isTooShort = race->isTooShort};
}

// Looks at the player's newest race alone: if that was race 5 and the room has since listed race 8
// without them, the result is empty, even if they have older races elsewhere.
std::optional<std::int64_t> Races::latestRoomOf(UserId user) {
    struct Latest {
        std::int64_t room;
        bool isTheRoomsLatest;
    };
    const auto latest = db.first<Latest>(
        "SELECT room_serial, id = (SELECT max(id) FROM races WHERE room_serial = r.room_serial) FROM race_racers "
        "JOIN races r ON r.id = race_id WHERE user_id = ? ORDER BY race_id DESC LIMIT 1",
        user);
    if (!latest || !latest->isTheRoomsLatest) return std::nullopt;
    return latest->room;
}

std::vector<std::int64_t> Races::roomsRacing() {
    return db.all<std::int64_t>("SELECT DISTINCT room_serial FROM races WHERE closed_at IS NULL");
}

// Open races stay, since comparing a NULL closed_at yields NULL.
void Races::removeClosedBefore(Seconds moment) { db.run("DELETE FROM races WHERE closed_at < ?", moment); }

// Room serials are also sought in games and pots, as removeClosedBefore may have deleted a room's
// races. The outer SELECT reads from no table and so yields one row, even when the tables are
// empty; highest therefore needs no check.
std::pair<std::int64_t, std::uint64_t> Races::highestNumbers() {
    struct Highest {
        std::int64_t room;
        std::int64_t race;
    };
    const auto highest = db.first<Highest>(
        "SELECT max((SELECT coalesce(max(room_serial), 0) FROM races), (SELECT coalesce(max(room_serial), 0) FROM "
        "games), (SELECT coalesce(max(room_serial), 0) FROM pots)), (SELECT coalesce(max(id), 0) FROM races)");
    return {highest->room, static_cast<std::uint64_t>(highest->race)};
}

void Races::notePlace(std::uint64_t race, UserId user, const ReportedPlace& reported) {
    db.run(
        "UPDATE race_racers SET noted_place = ?, noted_event = ?, noted_level = ?, noted_heat = ? WHERE race_id = ? "
        "AND user_id = ?",
        reported.place, reported.eventId, reported.level, reported.heat, race, user);
}

std::vector<std::pair<UserId, ReportedPlace>> Races::notedPlaces(std::uint64_t race) {
    struct Noted {
        UserId user;
        ReportedPlace reported;
    };
    std::vector<std::pair<UserId, ReportedPlace>> noted;
    for (const Noted& row : db.all<Noted>("SELECT user_id, noted_place, noted_event, noted_level, noted_heat FROM "
                                          "race_racers WHERE race_id = ? AND noted_place IS NOT NULL ORDER BY user_id",
                                          race)) {
        noted.emplace_back(row.user, row.reported);
    }
    return noted;
}

// Clearing noted_place is enough, as notedPlaces filters on it; event, level and heat keep their
// old values until the next notePlace.
void Races::forgetPlace(std::uint64_t race, UserId user) {
    db.run("UPDATE race_racers SET noted_place = NULL WHERE race_id = ? AND user_id = ?", race, user);
}

void Races::noteEnd(std::uint64_t race, const WaitingEnd& end) {
    db.run("UPDATE race_racers SET waiting_upload = ?, waiting_place = ? WHERE race_id = ? AND user_id = ?", end.upload,
           end.place, race, end.user);
}

std::vector<WaitingEnd> Races::waitingEnds(std::uint64_t race) {
    return db.all<WaitingEnd>(
        "SELECT user_id, waiting_upload, waiting_place FROM race_racers WHERE race_id = ? AND waiting_upload IS NOT "
        "NULL "
        "ORDER BY user_id",
        race);
}

// waitingEnds goes by waiting_upload alone, so waiting_place may keep its old value.
void Races::forgetEnd(std::uint64_t race, UserId user) {
    db.run("UPDATE race_racers SET waiting_upload = NULL WHERE race_id = ? AND user_id = ?", race, user);
}

bool Races::isCounted(std::uint64_t race, UserId user) {
    return db.exists("SELECT 1 FROM race_racers WHERE race_id = ? AND user_id = ? AND counted = 1", race, user);
}

void Races::markCounted(std::uint64_t race, UserId user) {
    db.run("UPDATE race_racers SET counted = 1 WHERE race_id = ? AND user_id = ?", race, user);
}

// Goes by the highest race number that markHeatPaid has marked for the player, passing over later
// races without the mark.
std::optional<std::int64_t> Races::roomOfLastHeat(UserId user) {
    return db.first<std::int64_t>(
        "SELECT room_serial FROM race_racers JOIN races ON id = race_id WHERE user_id = ? AND paid_heat = 1 ORDER BY "
        "race_id DESC LIMIT 1",
        user);
}

void Races::markHeatPaid(std::uint64_t race, UserId user) {
    db.run("UPDATE race_racers SET paid_heat = 1 WHERE race_id = ? AND user_id = ?", race, user);
}

}  // namespace vx::backend
