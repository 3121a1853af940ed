/*
 * Works out race prizes, pot shares and bet payouts from fixed tables and the caller's figures.
 * Table lookups go through the two entry helpers, which count rows and places from 1 and yield 0
 * outside the table, so a place off the podium pays nothing. TournamentPrizeForLevel picks the
 * prizes by level. No state is kept between calls.
 */
#include "contract/prizes.h"

#include <cmath>
#include <cstdint>

#include "contract/levels.h"
#include "contract/prices.h"
#include "contract/room_races.h"

namespace vx::prizes {
namespace {

constexpr int kLevelRewards[] = {35000, 50000, 60000, 75000, 75000, 150000, 175000};

constexpr Podium kGrandPrixHeats[] = {
    {15000, 10000, 5000}, {18000, 12000, 6000}, {21000, 14000, 7000}, {24000, 18000, 12000}, {27000, 24000, 21000}};
constexpr Podium kTeamCupHeats[] = {{18000, 12000, 6000}, {72000, 54000, 36000}, {540000, 360000, 180000}};

/// Percent of the pot, for 1 to 6 racers.
constexpr Podium kPotShares[] = {{0, 0, 0}, {65, 35, 0}, {50, 30, 20}, {45, 35, 20}, {45, 35, 20}, {45, 35, 20}};
// CalculateReward uses the number of racers as the row, so a higher racer limit does not compile
// until the table has a row for it.
static_assert(std::size(kPotShares) == roomRaces::kMostTicketRacers);
constexpr float kPotCutPercent = 3;

float entry(std::span<const int> values, int number) {
    return number >= 1 && number <= std::ssize(values) ? static_cast<float>(values[number - 1]) : 0;
}

float entry(std::span<const Podium> table, int row, int pos) {
    return row >= 1 && row <= std::ssize(table) ? entry(table[row - 1], pos) : 0;
}

float winRatio(WinRecord record) {
    return record.totalGames >= 1 ? static_cast<float>(record.gamesWon) / static_cast<float>(record.totalGames) : 0;
}

}  // namespace

int levelReward(int level) { return static_cast<int>(entry(kLevelRewards, level)); }

float GrandPrixPrizeForLevel(int subLevel, int pos) { return entry(kGrandPrixHeats, subLevel, pos); }

int grandPrixTopWinnings() {
    int winnings = 0;
    for (const Podium& heat : kGrandPrixHeats) winnings += heat[0];
    return winnings;
}

float TeamCupRewards(int subLevel, int pos) { return entry(kTeamCupHeats, subLevel, pos); }

float GPE_Rewards(int subLevel, int pos, const Podium& eventPrizes) {
    return subLevel >= 1 && subLevel <= 3 ? entry(eventPrizes, pos) : 0;
}

float TournamentPrizeForLevel(int level, int subLevel, int pos, const Podium& eventPrizes) {
    switch (level) {
        case levels::kOnlineQualifier: return TeamCupRewards(subLevel, pos);
        case levels::kESportBar:
        case levels::kTournamentHeats: return GPE_Rewards(subLevel, pos, eventPrizes);
        // A grand-prix-event race has no heat number.
        case levels::kTournament: return entry(eventPrizes, pos);
        default: return 0;
    }
}

float CalculateReward(int pos, int numPlayers, int roomTicket) {
    const auto pot = static_cast<float>(std::int64_t{numPlayers} * roomTicket);
    const float cut = std::nearbyint(pot * kPotCutPercent / 100);
    // Three racers at 1000 each make a pot of 3000; the cut is 90, and first place gets 50 percent
    // of 2910, which is 1455.
    return entry(kPotShares, numPlayers, pos) * (pot - cut) / 100;
}

float betPayout(WinRecord racer, int timeTrialPosition, std::span<const WinRecord> field) {
    float ratios = 0;
    for (const WinRecord record : field) ratios += winRatio(record);
    // A racer without a win pays back just the amount of the bet. An empty field also ends here,
    // since its ratios add up to 0, so the divisions below never meet zero racers.
    if (winRatio(racer) <= 0 || ratios <= 0) return prices::kBet;

    const auto racers = static_cast<float>(field.size());
    const float averagePercent = ratios * 100 / racers;
    // This comes down to the racer's part of all win ratios: 0.5 against 0.25 gives 50 / 37.5 / 2,
    // about 0.67.
    const float strength = winRatio(racer) * 100 / averagePercent / racers;
    const float sumOfPositions = racers * (racers + 1) / 2;
    const float likelihood = strength * (static_cast<float>(timeTrialPosition) / sumOfPositions + 1);
    return std::nearbyint(1 / likelihood * prices::kBet);
}

}  // namespace vx::prizes
