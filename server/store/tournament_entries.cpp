/*
 * Keeps the entries and works out which qualifying ones can still earn a start. Being spent is not
 * stored on the qualifying entry: it follows from a started entry whose `earned_by` points to it,
 * so start and undoStart change it too.
 */
#include "server/store/tournament_entries.h"

namespace vx::backend {

// An entry that would break a uniqueness rule of the table is dropped without an error.
void TournamentEntries::add(RowId game, UserId user, RowId room, RowId earnedBy) {
    db.run("INSERT OR IGNORE INTO tournament_entries (game_id, user_id, room_id, earned_by) VALUES (?, ?, ?, ?)", game,
           user, room, earnedBy);
}

std::vector<TournamentEntry> TournamentEntries::ofGame(RowId game) {
    return db.all<TournamentEntry>("SELECT * FROM tournament_entries WHERE game_id = ?", game);
}

std::optional<TournamentEntry> TournamentEntries::lastStarted(UserId user) {
    return db.first<TournamentEntry>(
        "SELECT * FROM tournament_entries WHERE user_id = ? AND started = 1 ORDER BY id DESC LIMIT 1", user);
}

std::optional<RowId> TournamentEntries::qualification(UserId user, RowId tournament, int stage, Seconds since) {
    const auto candidates = db.all<RowId>(
        "SELECT e.id FROM tournament_entries e JOIN tournament_rooms r ON r.id = room_id "
        "WHERE user_id = ? AND tournament_id = ? AND stage = ? AND qualified_at >= ?",
        user, tournament, stage, since);
    for (const RowId entry : candidates) {
        // If entry 9 was earned by entry 4, entry 4 still qualifies until start(9), and does so
        // again after undoStart(9).
        if (!isSpent(entry)) return entry;
    }
    return std::nullopt;
}

bool TournamentEntries::isSpent(RowId qualification) {
    return db.exists("SELECT 1 FROM tournament_entries WHERE earned_by = ? AND started = 1", qualification);
}

void TournamentEntries::start(RowId entry) { db.run("UPDATE tournament_entries SET started = 1 WHERE id = ?", entry); }

void TournamentEntries::undoStart(RowId entry) {
    db.run("UPDATE tournament_entries SET started = 0 WHERE id = ?", entry);
}

// Without an ELSE the CASE gives NULL, so a later call with `qualified` false takes the
// qualification back, and one with true renews its moment.
void TournamentEntries::setPlace(RowId entry, int place, bool qualified) {
    db.run("UPDATE tournament_entries SET place = ?, qualified_at = CASE WHEN ? <> 0 THEN now() END WHERE id = ?",
           place, qualified, entry);
}

void TournamentEntries::setCouponPlace(RowId entry, int place) {
    db.run("UPDATE tournament_entries SET coupon_place = ? WHERE id = ?", place, entry);
}

}  // namespace vx::backend
