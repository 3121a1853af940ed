/*
 * Records servers, their rooms and the rooms' notices in the database, so that one server can find
 * what the others hold. A server is added and then beats; queries judge it live or silent by
 * comparing its last beat with a moment that the caller gives. Rooms point to their server, and
 * removeServer deletes them with it, while notices are kept by name and stay. Room serials and
 * race numbers both come from next, each kind with its own counter.
 */
#include "server/store/room_homes.h"

namespace vx::backend {

RowId RoomHomes::addServer(std::string_view name, std::string_view address) {
    return db.insert("INSERT INTO room_servers (name, address, beat) VALUES (?, ?, now())", name, address);
}

std::optional<RowId> RoomHomes::serverNamed(std::string_view name) {
    return db.first<RowId>("SELECT id FROM room_servers WHERE name = ?", name);
}

// This deletes the rooms' records as well, so a caller that needs their serials must read roomsOf
// first.
bool RoomHomes::removeServer(RowId server, std::optional<Seconds> silentSince) {
    // The beat is tested inside the delete itself, so a server that spoke after the caller listed
    // it as silent keeps its record.
    const int removed = silentSince ? db.run("DELETE FROM room_servers WHERE id = ? AND beat < ?", server, *silentSince)
                                    : db.run("DELETE FROM room_servers WHERE id = ?", server);
    if (removed == 0) return false;
    db.run("DELETE FROM room_homes WHERE server_id = ?", server);
    return true;
}

// The bound is strict here, while the queries for live servers include it: for a moment of 500, a
// beat at 499 is silent and one at 500 is live.
std::vector<RowId> RoomHomes::serversSilentSince(Seconds moment) {
    return db.all<RowId>("SELECT id FROM room_servers WHERE beat < ? ORDER BY id", moment);
}

bool RoomHomes::beat(RowId server, std::string_view address) {
    // On PostgreSQL at read committed: a write of one row that no read decides needs no serializable checks, and
    // under them the beats of several servers, each reading the key's index that the others write, could fail each
    // other. Another server's settling of this one, which deletes the row, still meets it on the row's lock.
    db.run(Sql("SELECT 1", "SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    // An update adds no row, so a server whose record was taken stays gone until addServer records
    // it again.
    return db.run("UPDATE room_servers SET beat = now(), address = ? WHERE id = ?", address, server) > 0;
}

// The serial inside `room` is not used; later calls need the returned one.
std::optional<std::int64_t> RoomHomes::addRoom(RowId server, const RoomHome& room, std::int64_t after) {
    // A name is taken per version, and only by a room that holds it, so a room that does not hold
    // its name skips this test.
    if (room.holdsName && db.exists("SELECT 1 FROM room_homes WHERE version = ? AND name = ? AND holds_name = 1",
                                    room.version, room.name)) {
        return std::nullopt;
    }
    // The number is drawn after the name test, so a room refused there uses up none.
    const std::int64_t serial = next("room", after);
    // The unique index on names refuses a room that another server recorded meanwhile.
    db.run(
        "INSERT INTO room_homes (serial, server_id, version, lobby, name, holds_name, listing) VALUES (?, ?, ?, ?, ?, "
        "?, ?)",
        serial, server, room.version, room.lobby, room.name, room.holdsName ? 1 : 0, room.listing);
    return serial;
}

std::optional<std::string> RoomHomes::addressOfNamed(std::string_view version, std::string_view name, RowId server,
                                                     Seconds liveSince) {
    return db.first<std::string>(
        "SELECT address FROM room_homes JOIN room_servers s ON s.id = server_id WHERE version = ? AND room_homes.name "
        "= ? AND holds_name = 1 AND server_id <> ? AND beat >= ?",
        version, name, server, liveSince);
}

// The record stays and keeps the name as text, so roomsAbroad can still return the room, while
// addRoom lets another one take the name.
void RoomHomes::giveUpName(std::int64_t serial) {
    db.run("UPDATE room_homes SET holds_name = 0 WHERE serial = ?", serial);
}

void RoomHomes::setListing(std::int64_t serial, std::string_view listing) {
    db.run("UPDATE room_homes SET listing = ? WHERE serial = ?", listing, serial);
}

void RoomHomes::removeRoom(std::int64_t serial) { db.run("DELETE FROM room_homes WHERE serial = ?", serial); }

std::vector<std::int64_t> RoomHomes::roomsOf(RowId server) {
    return db.all<std::int64_t>("SELECT serial FROM room_homes WHERE server_id = ? ORDER BY serial", server);
}

// The columns follow the order of RoomHome's fields, with the address last. Rooms that gave up
// their name are included.
std::vector<RoomAbroad> RoomHomes::roomsAbroad(RowId server, Seconds liveSince) {
    return db.all<RoomAbroad>(
        "SELECT serial, version, lobby, room_homes.name, holds_name, listing, address FROM room_homes JOIN "
        "room_servers s ON s.id = server_id WHERE server_id <> ? AND beat >= ? ORDER BY serial",
        server, liveSince);
}

// No beat is checked, so a silent server's room counts until its record is removed. False covers
// both an unknown serial and the server's own room.
bool RoomHomes::isHeldElsewhere(std::int64_t serial, RowId server) {
    return db.exists("SELECT 1 FROM room_homes WHERE serial = ? AND server_id <> ?", serial, server);
}

// There is one notice for a name: a later room of the same name replaces the serial along with the
// rest.
void RoomHomes::postNotice(const RoomNoticeRecord& notice) {
    db.run(
        "INSERT INTO room_notices (name, serial, players, allows_spectators, needs_ticket, members) VALUES (?1, ?2, "
        "?3, "
        "?4, ?5, ?6) ON CONFLICT (name) DO UPDATE SET serial = ?2, players = ?3, allows_spectators = ?4, needs_ticket "
        "= ?5, members = ?6",
        notice.name, notice.serial, notice.players, notice.allowsSpectators ? 1 : 0, notice.needsTicket ? 1 : 0,
        notice.members);
}

std::optional<RoomNoticeRecord> RoomHomes::noticeOf(std::string_view name) {
    return db.first<RoomNoticeRecord>(
        "SELECT name, serial, players, allows_spectators, needs_ticket, members FROM room_notices WHERE name = ?",
        name);
}

std::vector<RoomNoticeRecord> RoomHomes::allNotices() {
    return db.all<RoomNoticeRecord>(
        "SELECT name, serial, players, allows_spectators, needs_ticket, members FROM room_notices ORDER BY name");
}

void RoomHomes::forgetNotice(std::string_view name) { db.run("DELETE FROM room_notices WHERE name = ?", name); }

std::uint64_t RoomHomes::nextRaceNumber(std::uint64_t after) {
    return static_cast<std::uint64_t>(next("race", static_cast<std::int64_t>(after)));
}

// With 7 given last, an `after` of 12 gives 13 and an `after` of 3 gives 8. The counter's row must
// already exist, since the update adds none and the read dereferences its result.
std::int64_t RoomHomes::next(std::string_view kind, std::int64_t after) {
    db.run(
        "UPDATE number_counters SET last_given = CASE WHEN last_given > ?1 THEN last_given ELSE ?1 END + 1 WHERE kind "
        "= ?2",
        after, kind);
    return *db.first<std::int64_t>("SELECT last_given FROM number_counters WHERE kind = ?", kind);
}

}  // namespace vx::backend
