// By what the hall of fame ranks each level's players, and under which key its lists carry that figure. The service
// ranks by it and the game names its columns by it, so both read this one table.
#pragma once

#include "contract/levels.h"
#include "contract/web_fields.h"

namespace vx::ranked {

enum class Ranking {
    LapRecord,
    FuelLeft,
    /// The fewest moves in a lap.
    Moves,
    LaneRecord,
    /// The last day's list by the rewards won, that of all time by the lap record.
    Rewards,
    /// By the points of their places, on the service's general list rather than the driving school's.
    Points,
};

struct LevelRanking {
    int level;
    Ranking ranking;
};

/// The driving school's levels before its grand prix; every other level is ranked by points.
inline constexpr LevelRanking kSchoolRankings[] = {
    {1, Ranking::LapRecord}, {2, Ranking::LapRecord},  {3, Ranking::LapRecord}, {4, Ranking::FuelLeft},
    {5, Ranking::Moves},     {6, Ranking::LaneRecord}, {7, Ranking::Rewards},
};

constexpr Ranking ofLevel(int level) {
    for (const LevelRanking& row : kSchoolRankings) {
        if (row.level == level) return row.ranking;
    }
    return Ranking::Points;
}

/// The figure that one of a level's two lists is ranked by: the last day's (`session`) or that of all time.
constexpr Ranking listedBy(Ranking ranking, bool session) {
    return ranking == Ranking::Rewards && !session ? Ranking::LapRecord : ranking;
}

/// The key under which a list's rows carry the figure that it is ranked by.
constexpr const char* keyOf(Ranking listed) {
    namespace figures = webFields::statistics;
    switch (listed) {
        case Ranking::LapRecord: return figures::kLapRecord;
        case Ranking::FuelLeft: return figures::kFuelLeft;
        case Ranking::Moves: return figures::kMoves;
        case Ranking::LaneRecord: return figures::kLaneRecord;
        case Ranking::Rewards: return figures::kCompletionReward;
        case Ranking::Points: return webFields::hallOfFame::kPoints;
    }
    return figures::kLapRecord;
}

static_assert(ofLevel(levels::kGrandPrix) == Ranking::Points);

}  // namespace vx::ranked
