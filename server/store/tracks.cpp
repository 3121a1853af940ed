#include "server/store/tracks.h"

namespace vx::backend {

RowId Tracks::add(UserId user, int level, std::string_view tokens) {
    return db.insert("INSERT INTO tracks VALUES (NULL, ?, ?, ?, ?)", user, level, tokens,
                     static_cast<std::int64_t>(tokens.size()));
}

std::optional<StoredTrack> Tracks::find(RowId id) {
    return db.first<StoredTrack>("SELECT id, tokens FROM tracks WHERE id = ?", id);
}

std::optional<StoredTrack> Tracks::latest(UserId user, int level) {
    return db.first<StoredTrack>(
        "SELECT id, tokens FROM tracks WHERE user_id = ? AND level = ? ORDER BY id DESC LIMIT 1", user, level);
}

void Tracks::setRecording(UserId user, int level, int subLevel, std::string_view data) {
    db.run("REPLACE INTO recordings VALUES (?, ?, ?, ?, ?)", user, level, subLevel, data,
           static_cast<std::int64_t>(data.size()));
}

void Tracks::keepNewestTracks(UserId user, std::size_t bytes) {
    db.run(
        "DELETE FROM tracks WHERE id IN (SELECT id FROM (SELECT id, SUM(bytes) "
        "OVER (ORDER BY id DESC) AS newer FROM tracks WHERE user_id = ?) WHERE newer > ?)",
        user, static_cast<std::int64_t>(bytes));
}

// A replaced recording gets a new row id, so the oldest rows are the recordings that were saved longest ago.
void Tracks::keepNewestRecordings(UserId user, std::size_t bytes) {
    db.run(
        "DELETE FROM recordings WHERE rowid IN (SELECT rowid FROM (SELECT rowid, SUM(bytes) "
        "OVER (ORDER BY rowid DESC) AS newer FROM recordings WHERE user_id = ?) WHERE newer > ?)",
        user, static_cast<std::int64_t>(bytes));
}

std::optional<std::string> Tracks::recording(UserId user, int level, int subLevel) {
    return db.first<std::string>("SELECT data FROM recordings WHERE user_id = ? AND level = ? AND sub_level = ?", user,
                                 level, subLevel);
}

}  // namespace vx::backend
