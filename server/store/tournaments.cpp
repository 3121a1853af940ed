/*
 * Reads the tournaments with their stages and rooms, and keeps the tickets of racers and
 * spectators. A racer's ticket carries a copy of the room's code and is deleted on use. A
 * spectator's ticket is first tied to a game by presentSpectatorTicket, and useSpectatorTickets
 * later deletes those of that game together.
 */
#include "server/store/tournaments.h"

namespace vx::backend {

std::vector<Tournament> Tournaments::all() { return db.all<Tournament>("SELECT * FROM tournaments ORDER BY id"); }

std::vector<TournamentStage> Tournaments::stages(RowId tournament) {
    return db.all<TournamentStage>(
        "SELECT name, first_prize, second_prize, third_prize FROM tournament_stages WHERE tournament_id = ? "
        "ORDER BY stage",
        tournament);
}

std::vector<TournamentRoom> Tournaments::rooms() {
    return db.all<TournamentRoom>("SELECT * FROM tournament_room_details ORDER BY id");
}

std::optional<TournamentRoom> Tournaments::room(RowId id) {
    return db.first<TournamentRoom>("SELECT * FROM tournament_room_details WHERE id = ?", id);
}

std::optional<TournamentRoom> Tournaments::roomTitled(std::string_view title) {
    return db.first<TournamentRoom>("SELECT * FROM tournament_room_details WHERE title = ?", title);
}

// Four random bytes make eight hexadecimal digits, so a code has ten characters. Tickets added
// earlier keep the old code.
void Tournaments::renewCode(RowId room) {
    db.run("UPDATE tournament_rooms SET code = 'GP' || hex(randomblob(4)) WHERE id = ?", room);
}

// The code is the one in `room` as the caller read it: a room read before renewCode gives the
// ticket the old code.
void Tournaments::addTicket(const TournamentRoom& room, UserId user) {
    db.run("INSERT INTO tournament_tickets VALUES (?, ?, ?, now())", room.id, user, room.code);
}

bool Tournaments::holdsTicket(RowId room, UserId user) {
    return db.exists("SELECT 1 FROM tournament_tickets WHERE room_id = ? AND user_id = ?", room, user);
}

// The number of deleted rows becomes the answer, so it is false when the user held no ticket.
bool Tournaments::useTicket(RowId room, UserId user) {
    return db.run("DELETE FROM tournament_tickets WHERE room_id = ? AND user_id = ?", room, user);
}

int Tournaments::unusedTicketsBoughtSince(RowId room, Seconds since) {
    return *db.first<int>("SELECT count(*) FROM tournament_tickets WHERE room_id = ? AND bought_at >= ?", room, since);
}

// UNION drops duplicates, so tickets with the current code add nothing. An older code stays in the
// list while a ticket that carries it is unused.
std::vector<std::string> Tournaments::validCodes(RowId room) {
    return db.all<std::string>(
        "SELECT code FROM tournament_rooms WHERE id = ?1 UNION SELECT code FROM tournament_tickets WHERE room_id = ?1",
        room);
}

void Tournaments::addSpectatorTicket(RowId room, UserId user) {
    db.run("INSERT INTO tournament_spectator_tickets VALUES (?, ?, NULL)", room, user);
}

bool Tournaments::holdsSpectatorTicket(RowId room, UserId user) {
    return db.exists("SELECT 1 FROM tournament_spectator_tickets WHERE room_id = ? AND user_id = ?", room, user);
}

// Presenting the ticket for another game moves it there, so useSpectatorTickets for the earlier
// game then leaves it alone.
bool Tournaments::presentSpectatorTicket(RowId room, UserId user, RowId game) {
    return db.run("UPDATE tournament_spectator_tickets SET game_id = ? WHERE room_id = ? AND user_id = ?", game, room,
                  user);
}

void Tournaments::useSpectatorTickets(RowId game) {
    db.run("DELETE FROM tournament_spectator_tickets WHERE game_id = ?", game);
}

}  // namespace vx::backend
