/*
 * Ranks racers by the sum of their closed laps, leaving out whoever has closed more or fewer than
 * asked.
 */
#include "game/online/race/lap_lists.h"

namespace vx {

std::vector<Finisher> finishersOf(const LapLists& lists, int laps) {
    std::vector<Finisher> finishers;
    for (const auto& [actor, list] : lists) {
        if (std::ranges::count_if(list, &LapInfo::isClosed) != laps) continue;
        Finisher& finisher = finishers.emplace_back(Finisher{actor});
        for (const LapInfo& lap : list) {
            if (lap.isClosed()) finisher.totalTime += lap.LapTime();
        }
    }
    // Stable, so equal totals keep the order of `lists`.
    std::ranges::stable_sort(finishers, {}, &Finisher::totalTime);
    return finishers;
}

}  // namespace vx
