/*
 * Checks the prize tables, the sharing of a room's pot and the payout of bets against worked
 * figures.
 */
#include "contract/prizes.h"

#include <gtest/gtest.h>

namespace vx::prizes {
namespace {

TEST(Prizes, FollowTheLevelAndAreZeroOutsideTheTables) {
    constexpr Podium kRoom{5000, 3000, 1000};
    // Level, heat, place and prize. Levels 12 and 23 pay from the podium passed in, and a place of
    // 0 pays nothing.
    const std::array<int, 4> cases[] = {{10, 3, 2, 360000}, {10, 3, 4, 0}, {10, 4, 1, 0},    {11, 1, 1, 0},
                                        {12, 2, 3, 1000},   {12, 0, 1, 0}, {23, 0, 1, 5000}, {23, 1, 0, 0}};
    for (const auto& [level, heat, place, prize] : cases) {
        EXPECT_EQ(TournamentPrizeForLevel(level, heat, place, kRoom), prize) << level << ' ' << heat << ' ' << place;
    }
    EXPECT_EQ(GrandPrixPrizeForLevel(4, 2), 18000);
    EXPECT_EQ(GrandPrixPrizeForLevel(6, 1), 0);
}

TEST(Prizes, APotIsSharedAfterACutThatRoundsToEven) {
    EXPECT_FLOAT_EQ(CalculateReward(1, 6, 5000), 13095);
    EXPECT_FLOAT_EQ(CalculateReward(1, 6, 100), 261.9f);
    EXPECT_FLOAT_EQ(CalculateReward(1, 2, 25), 48 * 0.65f);
    EXPECT_FLOAT_EQ(CalculateReward(1, 3, 50), 73);
    EXPECT_EQ(CalculateReward(3, 2, 1000) + CalculateReward(1, 1, 1000) + CalculateReward(1, 7, 1000), 0);
}

TEST(Prizes, ABetPaysByRecordAndGridPosition) {
    const WinRecord field[] = {{10, 5}, {4, 1}};
    EXPECT_EQ(betPayout(field[0], 1, field), 112500);
    EXPECT_EQ(betPayout(field[1], 2, field), 180000);
    EXPECT_EQ(betPayout({3, 0}, 1, field), 100000);
}

}  // namespace
}  // namespace vx::prizes
