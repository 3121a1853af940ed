/*
 * Keeps pots and their seats as rows in two tables. A pot is open while its room_serial is set;
 * close only nulls that column, so the rows stay but lookups by room no longer find them. A seat
 * starts with a NULL place and counts as unsettled until setPlace or refund fills it.
 */
#include "server/store/pots.h"

namespace vx::backend {

void Pots::create(std::int64_t roomSerial, int ticket, std::span<const UserId> racers) {
    const RowId pot =
        db.insert("INSERT INTO pots (room_serial, ticket, racers) VALUES (?, ?, ?)", roomSerial, ticket, racers.size());
    for (const UserId user : racers) db.run("INSERT INTO pot_seats VALUES (?, ?, NULL)", user, pot);
}

// IS DISTINCT FROM keeps seats whose place is still NULL; a plain != 0 would yield NULL for them
// and leave out the unsettled payers.
std::vector<UserId> Pots::payers(std::int64_t roomSerial) {
    return db.all<UserId>(
        "SELECT user_id FROM pots JOIN pot_seats ON pot_id = id WHERE room_serial = ? AND place IS DISTINCT FROM 0 "
        "ORDER BY user_id",
        roomSerial);
}

std::vector<std::int64_t> Pots::openRooms() {
    return db.all<std::int64_t>("SELECT room_serial FROM pots WHERE room_serial IS NOT NULL");
}

std::optional<Pot> Pots::openIn(std::int64_t roomSerial) {
    return db.first<Pot>("SELECT id, ticket, racers, room_serial FROM pots WHERE room_serial = ?", roomSerial);
}

void Pots::close(RowId pot) { db.run("UPDATE pots SET room_serial = NULL WHERE id = ?", pot); }

std::optional<Pot> Pots::unsettledIn(std::int64_t roomSerial, UserId user) {
    return db.first<Pot>(
        "SELECT id, ticket, racers, room_serial FROM pots JOIN pot_seats ON pot_id = id WHERE room_serial = ? AND "
        "user_id = ? AND place IS NULL",
        roomSerial, user);
}

bool Pots::isSeatedElsewhere(UserId user, std::int64_t roomSerial) {
    return db.exists(
        "SELECT 1 FROM pot_seats JOIN pots ON pot_id = id WHERE user_id = ? AND place IS NULL AND room_serial IS NOT "
        "NULL "
        "AND room_serial != ?",
        user, roomSerial);
}

std::vector<UserId> Pots::unsettledSeats(RowId pot) {
    return db.all<UserId>("SELECT user_id FROM pot_seats WHERE pot_id = ? AND place IS NULL ORDER BY user_id", pot);
}

bool Pots::isPlaceTaken(RowId pot, int place) {
    return db.exists("SELECT 1 FROM pot_seats WHERE pot_id = ? AND place = ?", pot, place);
}

// Overwrites whatever place the seat has, without looking for another seat that holds the same
// one.
void Pots::setPlace(RowId pot, UserId user, int place) {
    db.run("UPDATE pot_seats SET place = ? WHERE pot_id = ? AND user_id = ?", place, pot, user);
}

// The count falls on each call, whatever the seat held before, so call it once per seat: 4 racers
// become 3.
void Pots::refund(RowId pot, UserId user) {
    setPlace(pot, user, Pot::kRefunded);
    db.run("UPDATE pots SET racers = racers - 1 WHERE id = ?", pot);
}

}  // namespace vx::backend
