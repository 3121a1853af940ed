/*
 * Stores uploads and turns them into race counts, standings and levels won, and decides how often
 * levels and bonuses may pay. An upload stored by addUpload can become a race's end later through
 * countEnd, and the sums include it from then on. Level payments run through claimPayment, which
 * checks the level's own last payment, and then claimAllowance, which moves a moment in the user's
 * row forward. A claim reads before it writes, so its steps belong in one transaction.
 */
#include "server/store/results.h"

#include <algorithm>

#include "contract/levels.h"

namespace vx::backend {

// A figure of 0 is stored as NULL, which min and max in standings pass over; a stored 0 would
// stand as the best lap time.
RowId Results::addUpload(UserId user, const UploadRecord& upload) {
    const auto& [level, subLevel, trackId, place, opensRace] = upload.mark;
    const auto& [lapTime, laneTime, lapMoves, fuelLeft] = upload.figures;
    return db.insert(
        "INSERT INTO uploads (user_id, upload_key, created_at, level, sub_level, track_id, place, opens_race, "
        "ends_race, "
        "won, points, reward, lap_time, lane_time, lap_moves, fuel_left) VALUES (?, nullif(?, ''), now(), ?, ?, ?, ?, "
        "?, "
        "?, ?, ?, ?, "
        "nullif(?, 0), nullif(?, 0), nullif(?, 0), nullif(?, 0))",
        user, upload.key, level, subLevel, trackId, place, opensRace, upload.endsRace, upload.won, upload.points,
        upload.reward, lapTime, laneTime, lapMoves, fuelLeft);
}

std::optional<RowId> Results::findUpload(UserId user, std::string_view key) {
    return db.first<RowId>("SELECT id FROM uploads WHERE user_id = ? AND upload_key = ?", user, key);
}

// The highest id decides, not the time, so two uploads within the same second still have an order.
std::optional<UploadMark> Results::lastUpload(UserId user) {
    return db.first<UploadMark>(
        "SELECT level, sub_level, track_id, place, opens_race FROM uploads WHERE user_id = ? ORDER BY id DESC LIMIT 1",
        user);
}

// The place stored with the upload stays as it was.
void Results::countEnd(RowId upload, bool won, int points) {
    db.run("UPDATE uploads SET ends_race = 1, won = ?, points = ? WHERE id = ?", won, points, upload);
}

// A sum without GROUP BY yields one row even for a user with no uploads, so there is a row to
// dereference. This and onlineRaces split at the grand prix, so an upload counts in just one of
// them.
RaceCount Results::schoolRaces(UserId user) {
    return *db.first<RaceCount>("SELECT sum(ends_race), sum(won) FROM uploads WHERE user_id = ? AND level <= ?", user,
                                levels::kGrandPrix);
}

RaceCount Results::onlineRaces(UserId user) {
    return *db.first<RaceCount>("SELECT sum(ends_race), sum(won) FROM uploads WHERE user_id = ? AND level > ?", user,
                                levels::kGrandPrix);
}

// A lap without a lap time competes with its lane time. Only users with an upload in the level at
// or after `since` appear, ordered by id and not by rank.
std::vector<Standing> Results::standings(int level, Seconds since) {
    return db.all<Standing>(
        "SELECT name, min(coalesce(lap_time, lane_time)), min(lane_time), min(lap_moves), max(fuel_left), "
        "sum(reward), sum(points), sum(ends_race) FROM uploads JOIN users ON users.id = user_id "
        "WHERE level = ? AND uploads.created_at >= ? GROUP BY users.id ORDER BY users.id",
        level, since);
}

int Results::highestLevelWon(UserId user) {
    return db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", user).value();
}

std::vector<int> Results::schoolLevelsWon(UserId user) {
    // A heat won is a race won, but the grand prix is won only as a whole, which marks it as the highest level won.
    std::vector<int> won = db.all<int>(
        "SELECT DISTINCT level FROM uploads WHERE user_id = ? AND won = 1 AND level BETWEEN ? AND ? ORDER BY level",
        user, levels::kFirstSchool, levels::kGrandPrix - 1);
    // The query stops one level below the grand prix, so appending it keeps the list in ascending
    // order.
    if (highestLevelWon(user) >= levels::kGrandPrix) won.push_back(levels::kGrandPrix);
    return won;
}

namespace {

/// When the allowance is spent until, and how to note that.
struct AllowanceColumn {
    // Selects the moment as its single column; the parameter is the user's id.
    Sql read;
    // Takes the new moment first, then the user's id.
    Sql write;
};
// Races, school and bonuses each have their own column, so spending from one leaves the room in
// the others untouched.
constexpr AllowanceColumn kRaces{"SELECT races_spent_until FROM users WHERE id = ?",
                                 "UPDATE users SET races_spent_until = ? WHERE id = ?"};
constexpr AllowanceColumn kSchool{"SELECT school_spent_until FROM users WHERE id = ?",
                                  "UPDATE users SET school_spent_until = ? WHERE id = ?"};
constexpr AllowanceColumn kBonuses{"SELECT bonuses_spent_until FROM users WHERE id = ?",
                                   "UPDATE users SET bonuses_spent_until = ? WHERE id = ?"};

/// A payment longer than the allowance can hold spends all of it.
int claimAllowance(Database& db, UserId user, const AllowanceColumn& column, int wanted, Results::Pace pace) {
    const Seconds now = db.now();
    // The upper bound is raised to at least 1 because clamp needs its bounds in order. With 600
    // seconds each and 250 ahead, a payment costs 250.
    const Seconds each = std::clamp<Seconds>(pace.secondsEach, 1, std::max<Seconds>(pace.mostAhead, 1));
    // A moment already past counts as now, so idle time never adds up to more than `mostAhead`.
    const Seconds spentUntil = std::max(now, db.first<Seconds>(column.read, user).value());
    // At 1000, with 250 ahead, 100 each and 1050 as the moment spent until, 200 seconds are free:
    // of 3 wanted, 2 are granted and 1250 is noted. `wanted` must not be negative, as it is the
    // clamp's upper bound.
    const auto granted = static_cast<int>(std::clamp<Seconds>((now + pace.mostAhead - spentUntil) / each, 0, wanted));
    if (granted > 0) db.run(column.write, spentUntil + granted * each, user);
    return granted;
}

/// `level` is the row of `level_payments`; the allowance is spent by `spent`, which is `pace` unless told apart.
bool claimPayment(Database& db, UserId user, int level, const AllowanceColumn& column, Results::Pace pace,
                  std::optional<Results::Pace> spent = std::nullopt) {
    const Seconds now = db.now();
    const auto last =
        db.first<Seconds>("SELECT paid_at FROM level_payments WHERE user_id = ? AND level = ?", user, level);
    // The level's own limit comes first, since claimAllowance writes at once: a payment refused
    // here has spent nothing. A level that has never paid has no row and passes.
    if (last && now - *last < pace.secondsEach) return false;
    if (claimAllowance(db, user, column, 1, spent.value_or(pace)) == 0) return false;
    db.run(
        "INSERT INTO level_payments VALUES (?, ?, ?) ON CONFLICT (user_id, level) DO UPDATE SET paid_at = "
        "excluded.paid_at",
        user, level, now);
    return true;
}

}  // namespace

bool Results::claimRacePayment(UserId user, int level, Pace pace) {
    return claimPayment(db, user, level, kRaces, pace);
}

bool Results::claimSchoolPayment(UserId user, int level, Pace pace) {
    return claimPayment(db, user, level, kSchool, pace);
}

// The payment has a row of its own, so it neither blocks a level's payment nor is blocked by one,
// yet it draws on the same column as claimSchoolPayment.
bool Results::claimTutorialPayment(UserId user, Pace pace, Pace spent) {
    return claimPayment(db, user, kTutorialPayments, kSchool, pace, spent);
}

int Results::claimBonuses(UserId user, int wanted, Pace pace) {
    return claimAllowance(db, user, kBonuses, wanted, pace);
}

// The higher level is kept, so winning level 2 after level 5 changes nothing.
void Results::markLevelWon(UserId user, int level) {
    db.run("UPDATE users SET highest_level_won = max(highest_level_won, ?) WHERE id = ?", level, user);
}

std::vector<HeatResult> Results::heats(UserId user, RowId event) {
    return db.all<HeatResult>(
        "SELECT heat, place, prize FROM heat_results WHERE user_id = ? AND event_id = ? ORDER BY heat", user, event);
}

// A heat set again replaces its place and prize instead of adding a row.
void Results::setHeat(UserId user, RowId event, const HeatResult& result) {
    db.run(
        "INSERT INTO heat_results VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, event_id, heat) DO UPDATE SET place = "
        "excluded.place, prize = excluded.prize",
        user, event, result.heat, result.place, result.prize);
}

// The given heat goes too: of heats 1 to 4, erasing from 3 leaves 1 and 2.
void Results::eraseHeatsFrom(UserId user, RowId event, int heat) {
    db.run("DELETE FROM heat_results WHERE user_id = ? AND event_id = ? AND heat >= ?", user, event, heat);
}

}  // namespace vx::backend
