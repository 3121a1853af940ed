// What players have achieved: one row for each statistics upload, and the places of their current runs of heats.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

/// Where an upload stands in its race.
struct UploadMark {
    int level;
    int subLevel;
    int trackId;
    /// 0 for a lap that does not end the race.
    int place;
    bool opensRace;
};

/// Times in seconds; 0 stands for no figure.
struct LapFigures {
    double lapTime = 0;
    double laneTime = 0;
    int lapMoves = 0;
    double fuelLeft = 0;
};

struct UploadRecord {
    /// Empty when the sender gave none.
    std::string key;
    UploadMark mark;
    bool endsRace;
    bool won;
    int points;
    double reward;
    LapFigures figures;
};

struct RaceCount {
    int played;
    int won;
};

/// A player's best and summed figures in one level; 0 stands for none.
struct Standing {
    std::string name;
    double lapTime;
    double laneTime;
    double lapMoves;
    double fuelLeft;
    double rewards;
    double points;
    int races;
};

struct HeatResult {
    int heat;
    int place;
    int prize;
};

/// The driving school's grand prix, where an event's id would stand.
inline constexpr RowId kSchoolGrandPrix = 0;
/// The row of the guided tutorial's payments, where a level would stand: it is no level.
inline constexpr int kTutorialPayments = 0;

struct Results {
    Database& db;

    RowId addUpload(UserId user, const UploadRecord& upload);
    std::optional<RowId> findUpload(UserId user, std::string_view key);
    std::optional<UploadMark> lastUpload(UserId user);
    /// Makes the upload the end of a race, in the player's figures and the hall of fame.
    void countEnd(RowId upload, bool won, int points);

    RaceCount schoolRaces(UserId user);
    RaceCount onlineRaces(UserId user);
    std::vector<Standing> standings(int level, Seconds since);

    int highestLevelWon(UserId user);
    /// The levels of the driving school that the player has won a race of, in order, and the grand prix once its
    /// five heats have been passed. Unlike the highest level won, the guided tutorial is not among them.
    std::vector<int> schoolLevelsWon(UserId user);
    /// An allowance of earnings, as play time: each payment spends `secondsEach`, and an account may spend up to
    /// `mostAhead` seconds ahead of the clock, as if it had saved them up.
    struct Pace {
        Seconds secondsEach;
        Seconds mostAhead;
    };
    /// True, and noted, when the level has not paid the account within one race's time, `secondsEach`, and its
    /// allowance of races has room; a race longer than the allowance can hold spends all of it. For the online levels.
    bool claimRacePayment(UserId user, int level, Pace pace);
    /// The same for the levels of the driving school, its grand prix included, which have an allowance of their own.
    bool claimSchoolPayment(UserId user, int level, Pace pace);
    /// The guided tutorial's payment, noted apart from the first level's, under which it is filed: it comes once in
    /// `pace`, and spends `spent` of the school's allowance, so that a first level driven after it, and sent with it at
    /// a sign-up, still pays.
    bool claimTutorialPayment(UserId user, Pace pace, Pace spent);
    /// How many of `wanted` bonuses the allowance has room for; those are noted.
    int claimBonuses(UserId user, int wanted, Pace pace);
    void markLevelWon(UserId user, int level);

    /// In the order of the heats.
    std::vector<HeatResult> heats(UserId user, RowId event);
    void setHeat(UserId user, RowId event, const HeatResult& result);
    void eraseHeatsFrom(UserId user, RowId event, int heat);
};

}  // namespace vx::backend
