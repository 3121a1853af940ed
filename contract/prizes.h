// What a result is worth, in VC. The game shows these amounts and the server pays them. Places count from 1.
#pragma once

#include <array>
#include <span>

namespace vx::prizes {

/// The prizes of places 1 to 3.
using Podium = std::array<int, 3>;

inline constexpr int kTutorialReward = 1000;
/// Paid for a run of clean moves.
inline constexpr int kSuccessMoveCredit = 600;

/// The reward of driving-school levels 1 to 7 (levels 3 and 5 pay it for each lap); 0 for other levels.
int levelReward(int level);

/// Heats 1 to 5 of the driving school's grand prix.
float GrandPrixPrizeForLevel(int subLevel, int pos);
/// What the grand prix pays a driver who wins each of its heats.
int grandPrixTopWinnings();

float TeamCupRewards(int subLevel, int pos);
float GPE_Rewards(int subLevel, int pos, const Podium& eventPrizes);
/// The online heats and the grand-prix event; `eventPrizes` are those of the event or the tournament room.
float TournamentPrizeForLevel(int level, int subLevel, int pos, const Podium& eventPrizes);

/// A place's share of a ticket room's pot, after the game's cut.
float CalculateReward(int pos, int numPlayers, int roomTicket);

struct WinRecord {
    int totalGames = 0;
    int gamesWon = 0;
};

/// What a winning bet on `racer` pays, in whole VC. `field` holds all the racers of the room, that one included.
float betPayout(WinRecord racer, int timeTrialPosition, std::span<const WinRecord> field);

}  // namespace vx::prizes
