// One statistics upload: what a racer has done since the upload before.
#pragma once

#include <map>
#include <string>

#include "contract/levels.h"
#include "server/store/results.h"

namespace vx::backend {

/// The last level of the driving school.
inline constexpr int kGrandPrixLevel = levels::kGrandPrix;
inline constexpr int kTicketRoomLevel = levels::kTicketRoom;
inline constexpr int kTournamentLevel = levels::kTournament;
inline constexpr int kPodiumPlaces = 3;

struct RaceReport {
    std::string token;
    /// The same in every try of one upload; may be empty.
    std::string uploadId;
    int level = 0;
    int subLevel = 0;
    int trackId = 0;
    LapFigures figures;
    /// 0 until the race is over for this racer.
    int place = 0;
    /// What the game believes it has earned.
    double claimedReward = 0;
    int cleanMoveBonuses = 0;
    bool hasFirstLap = false;
    /// Summed over the laps.
    std::map<std::string, int> counters;

    int count(const std::string& counter) const {
        const auto found = counters.find(counter);
        return found == counters.end() ? 0 : found->second;
    }
};

}  // namespace vx::backend
