#include "server/store/results.h"

namespace vx::backend {

RowId Results::addUpload(UserId user, const UploadRecord& upload) {
    const auto& [level, subLevel, trackId, place, opensRace] = upload.mark;
    const auto& [lapTime, laneTime, lapMoves, fuelLeft] = upload.figures;
    return db.insert(
        "INSERT INTO uploads VALUES (NULL, ?, nullif(?, ''), now(), ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "nullif(?, 0), nullif(?, 0), nullif(?, 0), nullif(?, 0))",
        user, upload.key, level, subLevel, trackId, place, opensRace, upload.endsRace, upload.won, upload.points,
        upload.reward, lapTime, laneTime, lapMoves, fuelLeft);
}

std::optional<RowId> Results::findUpload(UserId user, std::string_view key) {
    return db.first<RowId>("SELECT id FROM uploads WHERE user_id = ? AND upload_key = ?", user, key);
}

std::optional<UploadMark> Results::lastUpload(UserId user) {
    return db.first<UploadMark>(
        "SELECT level, sub_level, track_id, place, opens_race FROM uploads WHERE user_id = ? ORDER BY id DESC LIMIT 1",
        user);
}

RaceCount Results::schoolRaces(UserId user) {
    return *db.first<RaceCount>("SELECT sum(ends_race), sum(won) FROM uploads WHERE user_id = ? AND level <= 8", user);
}

RaceCount Results::onlineRaces(UserId user) {
    return *db.first<RaceCount>("SELECT sum(ends_race), sum(won) FROM uploads WHERE user_id = ? AND level > 8", user);
}

std::vector<Standing> Results::standings(int level, Seconds since) {
    return db.all<Standing>(
        "SELECT name, min(coalesce(lap_time, lane_time)), min(lane_time), min(lap_moves), max(fuel_left), "
        "sum(reward), sum(points), sum(ends_race) FROM uploads JOIN users ON users.id = user_id "
        "WHERE level = ? AND uploads.created_at >= ? GROUP BY user_id ORDER BY user_id",
        level, since);
}

int Results::highestLevelWon(UserId user) {
    return db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", user).value();
}

void Results::markLevelWon(UserId user, int level) {
    db.run("UPDATE users SET highest_level_won = max(highest_level_won, ?) WHERE id = ?", level, user);
}

std::vector<HeatResult> Results::heats(UserId user, RowId event) {
    return db.all<HeatResult>(
        "SELECT heat, place, prize FROM heat_results WHERE user_id = ? AND event_id = ? ORDER BY heat", user, event);
}

void Results::setHeat(UserId user, RowId event, const HeatResult& result) {
    db.run("REPLACE INTO heat_results VALUES (?, ?, ?, ?, ?)", user, event, result.heat, result.place, result.prize);
}

void Results::eraseHeatsFrom(UserId user, RowId event, int heat) {
    db.run("DELETE FROM heat_results WHERE user_id = ? AND event_id = ? AND heat >= ?", user, event, heat);
}

}  // namespace vx::backend
