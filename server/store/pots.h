// The pots of ticket rooms: each racer who paid has a seat, which is given a place once.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct Pot {
    /// In place of a result.
    static constexpr int kRefunded = 0;

    RowId id;
    int ticket;
    int racers;
    /// -1 once the pot is closed.
    std::int64_t roomSerial;
};

struct Pots {
    Database& db;

    void create(std::int64_t roomSerial, int ticket, std::span<const UserId> racers);
    /// Who paid in that room and holds the seat, by rising id; nobody when it has not been charged.
    std::vector<UserId> payers(std::int64_t roomSerial);
    /// The serials of the rooms whose pots have not been closed.
    std::vector<std::int64_t> openRooms();
    Pot ofRoom(std::int64_t roomSerial);
    /// Parts the pot from its room, which is gone: serials start again with the server.
    void close(RowId pot);

    /// The pot that the player last paid into, unless the seat there has its place.
    std::optional<Pot> unsettled(UserId user);
    bool isPlaceTaken(RowId pot, int place);
    void setPlace(RowId pot, UserId user, int place);
    /// Gives up the seat, which takes no place and no share: the pot is one ticket smaller.
    void refund(RowId pot, UserId user);
};

}  // namespace vx::backend
