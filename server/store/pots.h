// The pots of ticket rooms: each racer who paid has a seat, which is given a place once.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct Pot {
    RowId id;
    int ticket;
    int racers;
};

struct Pots {
    Database& db;

    void create(std::int64_t roomSerial, int ticket, std::span<const UserId> racers);
    /// Who paid in that room, by rising id; nobody when it has not been charged.
    std::vector<UserId> payers(std::int64_t roomSerial);
    /// Room serials start again with the server.
    void forgetRooms();

    /// The pot that the player last paid into, unless the seat there has its place.
    std::optional<Pot> unsettled(UserId user);
    bool isPlaceTaken(RowId pot, int place);
    void setPlace(RowId pot, UserId user, int place);
};

}  // namespace vx::backend
