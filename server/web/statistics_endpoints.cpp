// The upload at the end of each lap and race: it pays rewards and moves a player on.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/prizes.h"
#include "contract/web_fields.h"
#include "server/web/documents.h"
#include "server/web/routes.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

constexpr int kGrandPrixHeats = 5;
constexpr int kHallOfFamePoints[] = {10, 6, 4, 3, 2, 1};
constexpr char kUnknownReward[] = "This level has no such reward.";

/// Running dry is reported again at every further press of a button.
bool repeatsEnding(const RaceReport& report, const std::optional<UploadMark>& last) {
    return last && report.place > 1 && report.claimedReward == 0 && report.count(webFields::statistics::kMoves) <= 1 &&
           last->place == report.place && last->level == report.level && last->subLevel == report.subLevel &&
           last->trackId == report.trackId;
}

/// The time trial and the lap after it are both sent as lap 1.
bool opensRace(const RaceReport& report, const std::optional<UploadMark>& last) {
    if (!last || last->place > 0 || last->level != report.level || last->trackId != report.trackId) return true;
    return report.hasFirstLap && !last->opensRace;
}

/// A grand-prix prize discounts the bots that ran dry, and the reported place does not.
int placeOf(const RaceReport& report) {
    if (report.level != kGrandPrixLevel || report.claimedReward == 0) return report.place;
    for (int place = 1; place <= kPodiumPlaces; ++place) {
        if (prizes::GrandPrixPrizeForLevel(report.subLevel, place) == report.claimedReward) return place;
    }
    throw Refusal(Status::BadRequest, kUnknownReward);
}

/// Levels 1 and 2 report place 1 even for a loss.
bool isWin(const RaceReport& report) { return report.place == 1 && (report.level > 2 || report.claimedReward > 0); }

int pointsOf(int place) {
    return place >= 1 && place <= std::ssize(kHallOfFamePoints) ? kHallOfFamePoints[place - 1] : 0;
}

double settleSchoolLevel(Context& context, UserId user, const RaceReport& report) {
    const double reward = report.claimedReward;
    const bool tutorial = report.level == 1 && reward == prizes::kTutorialReward;
    require(reward == 0 || reward == prizes::levelReward(report.level) || tutorial, Status::BadRequest, kUnknownReward);
    context.ledger.pay(user, reward, fmt::format("Driving school, level {}", report.level));
    if (isWin(report)) context.results.markLevelWon(user, report.level);
    return reward;
}

double settleGrandPrixHeat(Context& context, UserId user, const RaceReport& report) {
    const int heat = report.subLevel;
    if (report.place == 0 || heat < 1 || heat > kGrandPrixHeats) return 0;
    context.results.setHeat(user, kSchoolGrandPrix, {heat, report.place, static_cast<int>(report.claimedReward)});
    context.ledger.pay(user, report.claimedReward, fmt::format("Grand prix, heat {}, place {}", heat, report.place));
    return report.claimedReward;
}

double settle(Context& context, UserId user, RowId eventId, const RaceReport& report) {
    if (report.level < kGrandPrixLevel) return settleSchoolLevel(context, user, report);
    if (report.level == kGrandPrixLevel) return settleGrandPrixHeat(context, user, report);
    if (report.place == 0) return 0;
    if (report.level == kTicketRoomLevel) return settleTicketRace(context, user, report.place);
    if (report.level == kTournamentLevel) return settleTournamentRace(context, user, report.place);
    return settleEventHeat(context, user, eventId, report);
}

RowId apply(Context& context, UserId user, RowId eventId, const RaceReport& report) {
    const auto last = context.results.lastUpload(user);
    const bool opens = opensRace(report, last);
    const bool ends = report.place > 0 && !repeatsEnding(report, last);

    const double reward = settle(context, user, eventId, report);
    context.ledger.pay(user, report.cleanMoveBonuses * prizes::kSuccessMoveCredit, "Clean-move bonus");
    settleStratParts(context, user, report, opens);
    return context.results.addUpload(user,
                                     {.key = report.uploadId,
                                      .mark = {report.level, report.subLevel, report.trackId, report.place, opens},
                                      .endsRace = ends,
                                      .won = isWin(report),
                                      .points = ends ? pointsOf(report.place) : 0,
                                      .reward = reward,
                                      .figures = report.figures});
}

HttpResponse gameState(Context& context, const Request& request) {
    namespace upload = webFields::statistics;
    RaceReport report = readRaceReport(request.document(upload::kDocument));
    const UserId user = context.signedIn(report.token);
    if (const auto earlier = context.results.findUpload(user, report.uploadId))
        return success({{upload::kId, *earlier}});

    report.place = placeOf(report);
    const RowId eventId = request.has(upload::kEventId) ? request.integer(upload::kEventId, -1) : 0;
    return success({{upload::kId, apply(context, user, eventId, report)}});
}

HttpResponse acceptMoveData(Context&, const Request&) { return success(); }

}  // namespace

void addStatisticsRoutes(Routes& routes) {
    routes.addApi(endpoints::kGameState, {.handler = gameState, .mostBodyBytes = 128 << 10});
    routes.addApi(endpoints::kMoveData, {acceptMoveData});
}

}  // namespace vx::backend
