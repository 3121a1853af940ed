// Tournaments, their rooms, and the tickets to race and to watch in them.
#pragma once

#include "contract/prizes.h"
#include "server/store/database.h"

namespace vx::backend {

struct Tournament {
    RowId id;
    std::string title;
    std::string format;
    std::string description;
};

struct TournamentStage {
    std::string name;
    prizes::Podium podium;
};

struct TournamentRoom {
    RowId id;
    RowId tournament;
    std::string tournamentTitle;
    std::string format;
    int stage;
    /// Also the name of the live room in which it is raced.
    std::string title;
    /// The entry code of its next race.
    std::string code;
    prizes::Podium podium;
};

struct Tournaments {
    Database& db;

    std::vector<Tournament> all();
    std::vector<TournamentStage> stages(RowId tournament);

    std::vector<TournamentRoom> rooms();
    std::optional<TournamentRoom> room(RowId id);
    std::optional<TournamentRoom> roomTitled(std::string_view title);
    void renewCode(RowId room);

    void addTicket(const TournamentRoom& room, UserId user);
    bool holdsTicket(RowId room, UserId user);
    /// False when the player has none.
    bool useTicket(RowId room, UserId user);
    int unusedTicketsBoughtSince(RowId room, Seconds since);
    /// The room's own code and those of its unused tickets.
    std::vector<std::string> validCodes(RowId room);

    void addSpectatorTicket(RowId room, UserId user);
    bool holdsSpectatorTicket(RowId room, UserId user);
    /// Ties the ticket to a game; false when the player has none.
    bool presentSpectatorTicket(RowId room, UserId user, RowId game);
    void useSpectatorTickets(RowId game);
};

}  // namespace vx::backend
