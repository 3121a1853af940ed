// The record of a private or tournament room's race: who races, who watches, and the spectators' bets.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

/// A game's phase only ever rises. The game names the middle two by these numbers.
struct GamePhase {
    static constexpr int kGathering = 1;
    static constexpr int kTimeTrial = 2;
    static constexpr int kRacing = 3;
    static constexpr int kEnded = 4;
    static constexpr int kCancelled = 5;
};

struct Game {
    RowId id;
    std::string roomName;
    std::int64_t roomSerial;
    int phase;
    Seconds raceStartedAt;
    UserId winner;

    bool isOpen() const { return phase < GamePhase::kEnded; }
};

struct GamePlayer {
    UserId user;
    bool spectator;
    /// 0 until it is reported.
    int gridPosition;
};

struct Bet {
    UserId user;
    UserId racer;
    int stake;
    std::int64_t payout;
};

struct GameCount {
    int played;
    int won;
};

struct Games {
    Database& db;

    Game create(std::string_view roomName, std::int64_t roomSerial);
    std::optional<Game> find(RowId id);
    std::optional<Game> openIn(std::int64_t roomSerial);
    std::vector<Game> allOpen();
    void advance(RowId game, int phase);
    void setWinner(RowId game, UserId winner);
    /// The ended games that the user raced in, and those it won.
    GameCount countOf(UserId user);

    void addPlayer(RowId game, UserId user, bool spectator);
    std::optional<GamePlayer> player(RowId game, UserId user);
    std::vector<UserId> players(RowId game);
    void setGridPosition(RowId game, UserId user, int position);

    void addBet(RowId game, const Bet& bet);
    std::optional<Bet> bet(RowId game, UserId user);
    std::vector<Bet> bets(RowId game);
};

}  // namespace vx::backend
