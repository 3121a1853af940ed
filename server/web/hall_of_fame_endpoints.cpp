// The best players of each level, of the last 24 hours ("session") and of all time.
#include <fmt/format.h>

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/levels.h"
#include "contract/rankings.h"
#include "contract/web_fields.h"
#include "server/web/race_report.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

/// The lists run from the driving school to the last event heat.
constexpr int kLastLevel = levels::kLastEventHeat;
// Applied to each list separately, after sorting, so one reply can carry up to 100 rows.
constexpr size_t kRows = 50;
constexpr Seconds kSessionLength = 24 * 60 * 60;

using ranked::Ranking;

/// How a list is ranked by its figure, which it carries under the key that `ranked::keyOf` names.
struct Measure {
    Ranking listed;
    double Standing::* figure;
    // True where less is better, as for times and moves.
    bool lowestFirst;
    int decimals;
};

constexpr Measure kLapTime{Ranking::LapRecord, &Standing::lapTime, true, 2};
constexpr Measure kFuelLeft{Ranking::FuelLeft, &Standing::fuelLeft, false, 0};
constexpr Measure kLapMoves{Ranking::Moves, &Standing::lapMoves, true, 0};
constexpr Measure kLaneTime{Ranking::LaneRecord, &Standing::laneTime, true, 2};
constexpr Measure kRewards{Ranking::Rewards, &Standing::rewards, false, 0};
constexpr Measure kPoints{Ranking::Points, &Standing::points, false, 0};

// Returns one of the constants above by reference, never a copy, because ranking() recognises
// kPoints by its address.
const Measure& measureOf(int level, bool session) {
    switch (ranked::listedBy(ranked::ofLevel(level), session)) {
        case Ranking::LapRecord: return kLapTime;
        case Ranking::FuelLeft: return kFuelLeft;
        case Ranking::Moves: return kLapMoves;
        case Ranking::LaneRecord: return kLaneTime;
        case Ranking::Rewards: return kRewards;
        case Ranking::Points: return kPoints;
    }
    return kPoints;
}

JsonText ranking(std::vector<Standing> standings, const Measure& measure) {
    // A figure of 0 counts as no result. Left in, it would lead every list that is sorted lowest
    // first.
    std::erase_if(standings, [&](const Standing& player) { return player.*measure.figure == 0; });
    // Negating the figure turns the order round: 300 and 500 become -300 and -500, so 500 comes
    // first. Players with equal figures keep the order in which they were passed in.
    std::ranges::stable_sort(
        standings, {}, [&](const Standing& player) { return player.*measure.figure * (measure.lowestFirst ? 1 : -1); });
    standings.resize(std::min(standings.size(), kRows));
    return JsonText::list(standings, [&](const Standing& player) {
        // Rounding happens only here, after the sort, so two rows may show the same time and still
        // be ranked by a smaller difference.
        JsonText::Members row{
            {webFields::hallOfFame::kName, player.name},
            {ranked::keyOf(measure.listed), fmt::format("{:.{}f}", player.*measure.figure, measure.decimals)}};
        // Only points lists carry an average per race: 45 points from 6 races give "7.5".
        if (&measure == &kPoints)
            row.emplace_back(webFields::hallOfFame::kAverage, fmt::format("{:.1f}", player.points / player.races));
        return row;
    });
}

HttpResponse hallOfFame(Context& context, const Request& request) {
    const auto number = parseInteger(request.tail());
    // The range is checked before the cast to int, so a huge number cannot wrap round to a valid
    // level.
    require(number && *number >= 1 && *number <= kLastLevel, Status::NotFound, "There is no such level.");
    const int level = static_cast<int>(*number);
    const Seconds sessionStart = context.db.now() - kSessionLength;
    return success(
        {{webFields::hallOfFame::kSession,
          ranking(context.results.standings(level, sessionStart), measureOf(level, true))},
         {webFields::hallOfFame::kAll, ranking(context.results.standings(level, 0), measureOf(level, false))}});
}

}  // namespace

void addHallOfFameRoutes(Routes& routes) {
    // Both endpoints share the handler, which takes the level from the path alone, so either one
    // answers for the whole range.
    routes.addApi(endpoints::kHallOfFameSchool, {hallOfFame});
    routes.addApi(endpoints::kHallOfFame, {hallOfFame});
}

}  // namespace vx::backend
