#include "server/store/pots.h"

namespace vx::backend {

void Pots::create(std::int64_t roomSerial, int ticket, std::span<const UserId> racers) {
    const RowId pot = db.insert("INSERT INTO pots VALUES (NULL, ?, ?, ?)", roomSerial, ticket, racers.size());
    for (const UserId user : racers) db.run("INSERT INTO pot_seats VALUES (?, ?, NULL)", user, pot);
}

std::vector<UserId> Pots::payers(std::int64_t roomSerial) {
    return db.all<UserId>(
        "SELECT user_id FROM pots JOIN pot_seats ON pot_id = id WHERE room_serial = ? AND place IS NOT 0 "
        "ORDER BY user_id",
        roomSerial);
}

std::vector<std::int64_t> Pots::openRooms() {
    return db.all<std::int64_t>("SELECT room_serial FROM pots WHERE room_serial NOT NULL");
}

Pot Pots::ofRoom(std::int64_t roomSerial) {
    return db
        .first<Pot>("SELECT id, ticket, racers, coalesce(room_serial, -1) FROM pots WHERE room_serial = ?", roomSerial)
        .value();
}

void Pots::close(RowId pot) { db.run("UPDATE pots SET room_serial = NULL WHERE id = ?", pot); }

std::optional<Pot> Pots::unsettled(UserId user) {
    return db.first<Pot>(
        "SELECT id, ticket, racers, coalesce(room_serial, -1) FROM pots JOIN pot_seats ON pot_id = id WHERE user_id = "
        "?1 AND place IS NULL "
        "AND id = (SELECT max(pot_id) FROM pot_seats WHERE user_id = ?1)",
        user);
}

bool Pots::isPlaceTaken(RowId pot, int place) {
    return db.exists("SELECT 1 FROM pot_seats WHERE pot_id = ? AND place = ?", pot, place);
}

void Pots::setPlace(RowId pot, UserId user, int place) {
    db.run("UPDATE pot_seats SET place = ? WHERE pot_id = ? AND user_id = ?", place, pot, user);
}

void Pots::refund(RowId pot, UserId user) {
    setPlace(pot, user, Pot::kRefunded);
    db.run("UPDATE pots SET racers = racers - 1 WHERE id = ?", pot);
}

}  // namespace vx::backend
