// Made-up statistics uploads, for the tests that send them in process and those that send them over the wire.
#pragma once

#include "contract/prizes.h"
#include "contract/web_fields.h"

namespace vx {

/// `statistics` as a lap of `moves` moves that claims `bonuses` clean-move bonuses.
template <class Json>
Json withBonuses(Json statistics, int bonuses, int moves) {
    namespace upload = webFields::statistics;
    statistics[upload::kLaps] = {{"1", {{upload::kMoves, moves}}}};
    statistics[upload::kRewards] = Json::array();
    for (int bonus = 0; bonus < bonuses; ++bonus) {
        statistics[upload::kRewards].push_back({{upload::kRewardValue, prizes::kSuccessMoveCredit}});
    }
    return statistics;
}

}  // namespace vx
