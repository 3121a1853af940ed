/*
 * Keeps games, their players and their bets as rows, with nothing cached between calls. A game
 * starts in the gathering phase, moves on through `advance`, and counts as open while its phase is
 * below `kEnded`. No method opens a transaction, so a caller whose changes must stand or fall
 * together wraps them in one.
 */
#include "server/store/games.h"

namespace vx::backend {

Game Games::create(std::string_view roomName, std::int64_t roomSerial) {
    // Read back by its new id, so the columns not given here come as the table filled them.
    return *find(db.insert("INSERT INTO games (room_name, room_serial, phase) VALUES (?, ?, ?)", roomName, roomSerial,
                           GamePhase::kGathering));
}

std::optional<Game> Games::find(RowId id) { return db.first<Game>("SELECT * FROM games WHERE id = ?", id); }

std::optional<Game> Games::openIn(std::int64_t roomSerial) {
    return db.first<Game>("SELECT * FROM games WHERE phase < ? AND room_serial = ?", GamePhase::kEnded, roomSerial);
}

std::vector<Game> Games::allOpen() { return db.all<Game>("SELECT * FROM games WHERE phase < ?", GamePhase::kEnded); }

// The phase only rises: a repeated or late call matches no row, so the start time is stamped once.
void Games::advance(RowId game, int phase) {
    db.run(
        "UPDATE games SET phase = ?1, race_started_at = CASE WHEN ?1 = ?2 THEN now() ELSE race_started_at END "
        "WHERE id = ?3 AND phase < ?1",
        phase, GamePhase::kRacing, game);
}

void Games::setWinner(RowId game, UserId winner) {
    db.run("UPDATE games SET winner_id = ? WHERE id = ?", winner, game);
}

// An aggregate without GROUP BY yields one row even for no games, where coalesce turns the NULL
// sum into 0. Three ended games raced and one won give 3 and 1.
GameCount Games::countOf(UserId user) {
    return *db.first<GameCount>(
        "SELECT count(*), coalesce(sum(CASE WHEN winner_id = user_id THEN 1 ELSE 0 END), 0) FROM game_players "
        "JOIN games ON games.id = game_id WHERE user_id = ? AND spectator = 0 AND phase = ?",
        user, GamePhase::kEnded);
}

// Joining again updates the role and clears the grid position instead of adding a second row.
void Games::addPlayer(RowId game, UserId user, bool spectator) {
    db.run(
        "INSERT INTO game_players VALUES (?, ?, ?, NULL) ON CONFLICT (game_id, user_id) DO UPDATE SET spectator = "
        "excluded.spectator, grid_position = NULL",
        game, user, spectator);
}

std::optional<GamePlayer> Games::player(RowId game, UserId user) {
    return db.first<GamePlayer>(
        "SELECT user_id, spectator, grid_position FROM game_players WHERE game_id = ? AND user_id = ?", game, user);
}

std::vector<UserId> Games::players(RowId game) {
    return db.all<UserId>("SELECT user_id FROM game_players WHERE game_id = ?", game);
}

void Games::setGridPosition(RowId game, UserId user, int position) {
    db.run("UPDATE game_players SET grid_position = ? WHERE game_id = ? AND user_id = ?", position, game, user);
}

void Games::addBet(RowId game, const Bet& bet) {
    db.run("INSERT INTO bets VALUES (?, ?, ?, ?, ?)", game, bet.user, bet.racer, bet.stake, bet.payout);
}

std::optional<Bet> Games::bet(RowId game, UserId user) {
    return db.first<Bet>("SELECT user_id, racer_id, stake, payout FROM bets WHERE game_id = ? AND user_id = ?", game,
                         user);
}

std::vector<Bet> Games::bets(RowId game) {
    return db.all<Bet>("SELECT user_id, racer_id, stake, payout FROM bets WHERE game_id = ?", game);
}

}  // namespace vx::backend
