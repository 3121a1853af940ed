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
    /// The room whose race it was paid for.
    std::int64_t roomSerial;
};

struct Pots {
    Database& db;

    void create(std::int64_t roomSerial, int ticket, std::span<const UserId> racers);
    /// Who paid in that room and holds the seat, by rising id; nobody when it has not been charged.
    std::vector<UserId> payers(std::int64_t roomSerial);
    /// The serials of the rooms whose pots have not been closed.
    std::vector<std::int64_t> openRooms();
    /// The pot of that room that has not been closed.
    std::optional<Pot> openIn(std::int64_t roomSerial);
    /// Parts the pot from its room: every seat has its place, or the pot was refunded.
    void close(RowId pot);

    /// The open pot of that room, where the player's seat has no place yet.
    std::optional<Pot> unsettledIn(std::int64_t roomSerial, UserId user);
    /// The player's seat in the open pot of another room has no place yet.
    bool isSeatedElsewhere(UserId user, std::int64_t roomSerial);
    /// The payers whose seat has no place yet, by rising id.
    std::vector<UserId> unsettledSeats(RowId pot);
    bool isPlaceTaken(RowId pot, int place);
    void setPlace(RowId pot, UserId user, int place);
    /// Gives up the seat, which takes no place and no share: the pot is one ticket smaller.
    void refund(RowId pot, UserId user);
};

}  // namespace vx::backend
