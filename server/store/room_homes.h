// Where each live room is held: the servers that hold rooms, each with the address under which players reach it and
// the moment it last said that it lives, and the rooms of each, with their listings. A room's serial comes from here,
// so that it tells the room from those of every other server too, and so does a race's number.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct RoomServer {
    RowId id = 0;
    std::string address;
};

/// A room as its server records it.
struct RoomHome {
    std::int64_t serial = 0;
    std::string version;
    std::string lobby;
    std::string name;
    /// Others reach it by its name.
    bool holdsName = true;
    /// Its listing as the room protocol encodes it, in hexadecimal; empty for a room that the lobby does not show.
    std::string listing;
};

/// A room held by another server.
struct RoomAbroad {
    RoomHome home;
    std::string address;
};

/// What a room's master last said about it, for spectators outside, whichever server they ask.
struct RoomNoticeRecord {
    std::string name;
    std::int64_t serial = 0;
    int players = 0;
    bool allowsSpectators = false;
    bool needsTicket = false;
    /// The users in the room then, by commas.
    std::string members;
};

struct RoomHomes {
    Database& db;

    /// Adds the server. A name that is already taken must have been released first.
    RowId addServer(std::string_view name, std::string_view address);
    /// The server of that name that is recorded, if any.
    std::optional<RowId> serverNamed(std::string_view name);
    /// Takes the server's record away, with its rooms' records, if it is there and, where given, has said nothing since
    /// `silentSince`: true for the one caller that took it, so that what the server held is settled once.
    bool removeServer(RowId server, std::optional<Seconds> silentSince = {});
    /// The servers that have said nothing since `moment`.
    std::vector<RowId> serversSilentSince(Seconds moment);
    /// Says that the server lives, reachable at `address`; false when the record is gone: another server took it as
    /// that of a dead one. The first and only work of its transaction.
    bool beat(RowId server, std::string_view address);

    /// Records the room with a serial above `after` and every serial given before; none when another room holds the
    /// name.
    std::optional<std::int64_t> addRoom(RowId server, const RoomHome& room, std::int64_t after);
    /// The address of the live server of the room that holds the name, when the server is not `server`.
    std::optional<std::string> addressOfNamed(std::string_view version, std::string_view name, RowId server,
                                              Seconds liveSince);
    void giveUpName(std::int64_t serial);
    void setListing(std::int64_t serial, std::string_view listing);
    void removeRoom(std::int64_t serial);
    /// The serials of the server's rooms.
    std::vector<std::int64_t> roomsOf(RowId server);
    /// The rooms of the other servers that have spoken since `liveSince`.
    std::vector<RoomAbroad> roomsAbroad(RowId server, Seconds liveSince);
    /// The serial is recorded, for a room of a server other than `server`.
    bool isHeldElsewhere(std::int64_t serial, RowId server);

    void postNotice(const RoomNoticeRecord& notice);
    std::optional<RoomNoticeRecord> noticeOf(std::string_view name);
    std::vector<RoomNoticeRecord> allNotices();
    void forgetNotice(std::string_view name);

    /// The next race number, above `after` and every number given before.
    std::uint64_t nextRaceNumber(std::uint64_t after);

private:
    /// The next number of that kind, above `after` and every one given before: none is given twice.
    std::int64_t next(std::string_view kind, std::int64_t after);
};

}  // namespace vx::backend
