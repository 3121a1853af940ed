/*
 * Keeps each added track as a row of its own, but one recording per user, level and sub-level,
 * overwritten in place. Saving stores the text's size beside it, and trimming adds up those sizes.
 * No save trims by itself, so a caller has to ask for it.
 */
#include "server/store/tracks.h"

namespace vx::backend {

RowId Tracks::add(UserId user, int level, std::string_view tokens) {
    return db.insert("INSERT INTO tracks (user_id, level, tokens, bytes) VALUES (?, ?, ?, ?)", user, level, tokens,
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
    // Numbering in the same statement puts this recording above all others of its user: with 1, 2
    // and 3 stored, replacing 1 makes it 4.
    db.run(
        "INSERT INTO recordings VALUES (?1, ?2, ?3, ?4, ?5, (SELECT coalesce(max(saved), 0) + 1 FROM recordings WHERE "
        "user_id = ?1)) ON CONFLICT (user_id, level, sub_level) DO UPDATE SET data = excluded.data, bytes = "
        "excluded.bytes, saved = excluded.saved",
        user, level, subLevel, data, static_cast<std::int64_t>(data.size()));
}

void Tracks::keepNewestTracks(UserId user, std::size_t bytes) {
    // The total runs from the newest down: sizes 40, 50 and 30 under a limit of 100 give 40, 90
    // and 120, so only the third goes.
    db.run(
        "DELETE FROM tracks WHERE id IN (SELECT id FROM (SELECT id, SUM(bytes) "
        "OVER (ORDER BY id DESC) AS newer FROM tracks WHERE user_id = ?) AS newest WHERE newer > ?)",
        user, static_cast<std::int64_t>(bytes));
}

// A replaced recording is numbered anew, so the lowest numbers are the recordings that were saved longest ago.
void Tracks::keepNewestRecordings(UserId user, std::size_t bytes) {
    // Numbers repeat between users, so the outer condition on the user spares other players'
    // recordings.
    db.run(
        "DELETE FROM recordings WHERE user_id = ?1 AND saved IN (SELECT saved FROM (SELECT saved, SUM(bytes) "
        "OVER (ORDER BY saved DESC) AS newer FROM recordings WHERE user_id = ?1) AS newest WHERE newer > ?2)",
        user, static_cast<std::int64_t>(bytes));
}

std::optional<std::string> Tracks::recording(UserId user, int level, int subLevel) {
    return db.first<std::string>("SELECT data FROM recordings WHERE user_id = ? AND level = ? AND sub_level = ?", user,
                                 level, subLevel);
}

}  // namespace vx::backend
