// A racer's way through a tournament: one entry for each game entered. An entry is started when its race begins,
// and a qualifying one earns a single started entry in the next stage.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct TournamentEntry {
    RowId id;
    RowId game;
    UserId user;
    RowId room;
    /// The entry of the stage before; 0 in the first stage.
    RowId earnedBy;
    bool started;
    /// These two are 0 until the racer reports them.
    int place;
    int couponPlace;
    /// 0 unless the racer went through.
    Seconds qualifiedAt;
};

struct TournamentEntries {
    Database& db;

    void add(RowId game, UserId user, RowId room, RowId earnedBy);
    std::vector<TournamentEntry> ofGame(RowId game);
    std::optional<TournamentEntry> lastStarted(UserId user);

    /// An entry with which the player got through that stage no earlier than `since`, and which is not yet spent.
    std::optional<RowId> qualification(UserId user, RowId tournament, int stage, Seconds since);
    bool isSpent(RowId qualification);

    void start(RowId entry);
    void undoStart(RowId entry);
    void setPlace(RowId entry, int place, bool qualified);
    void setCouponPlace(RowId entry, int place);
};

}  // namespace vx::backend
