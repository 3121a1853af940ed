// The upload at the end of each lap and race: it pays rewards and moves a player on.
#include <fmt/format.h>

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/room_races.h"
#include "contract/school_pace.h"
#include "contract/web_fields.h"
#include "server/web/documents.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

constexpr int kHallOfFamePoints[] = {10, 6, 4, 3, 2, 1};
constexpr char kUnknownReward[] = "This level has no such reward.";
/// Begins the key of an upload that came without an id; no id that the game makes begins so.
constexpr char kContentKey[] = "=";

/// No online heat is raced in less than a lap; a few may come together.
constexpr Results::Pace kRacePace{.secondsEach = roomRaces::kLeastLapSeconds,
                                  .mostAhead = 8 * roomRaces::kLeastLapSeconds};
/// A driving-school payment waits for this share of its level's least time, less a second. The least time already
/// takes the shortest way at the top speed, without a moment's thought between moves; the share covers a glide that
/// ends a little short of each cell, cells in bends that lie closer than the pitch, and the clock's whole seconds.
constexpr float kSchoolPaceShare = 0.8f;
/// Seven presses, the mirrors and views as well as moves, pay one; saved up for a race of the longest level that pays
/// them at most.
constexpr int kPressesPerBonus = 7;
constexpr Results::Pace kBonusPace{
    .secondsEach = static_cast<Seconds>(kPressesPerBonus / schoolPace::kMostPressesPerSecond),
    .mostAhead = static_cast<Seconds>(schoolPace::leastSecondsBetweenPayments(levels::kLastCleanMoveBonus))};

constexpr Seconds pacedSeconds(float leastSeconds) {
    return std::max<Seconds>(static_cast<Seconds>(leastSeconds * kSchoolPaceShare) - 1, 0);
}

constexpr Seconds longestSchoolRace() {
    Seconds longest = 0;
    for (int level = levels::kFirstSchool; level <= levels::kGrandPrix; ++level) {
        longest = std::max(longest, pacedSeconds(schoolPace::leastSecondsBetweenPayments(level)));
    }
    return longest;
}

/// A level pays at most once in its own least time, and all of them together no faster than they can be driven one
/// after another. A player who raced signed out sends its races at once when it signs in, and the server cannot
/// tell when they were driven: the allowance holds the longest level's time, so a few short ones may come together.
constexpr Results::Pace schoolPaceOf(float leastSeconds) {
    return {.secondsEach = pacedSeconds(leastSeconds), .mostAhead = longestSchoolRace()};
}
constexpr const char* kPressCounters[] = {webFields::statistics::kMoves,      webFields::statistics::kSpeedUps,
                                          webFields::statistics::kBrakeDowns, webFields::statistics::kMirrorsTouched,
                                          webFields::statistics::kTopViews,   webFields::statistics::kStratPartsUsed};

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

/// The guided tutorial is filed under the first level, and told from it by its reward. It opens the next level as
/// the first level's win does, but is neither a race of the player's nor a win of that level.
bool isTutorial(const RaceReport& report) {
    return report.level == levels::kTutorial && report.claimedReward == prizes::kTutorialReward;
}

/// The lessons report place 1 even for a loss.
bool isWin(const RaceReport& report) {
    return report.place == 1 && (report.level > levels::kLastLesson || report.claimedReward > 0);
}

int pointsOf(int place) {
    return place >= 1 && place <= std::ssize(kHallOfFamePoints) ? kHallOfFamePoints[place - 1] : 0;
}

bool isUnlocked(Context& context, UserId user, int level) { return level <= context.results.highestLevelWon(user) + 1; }

void countEnd(Context& context, UserId user, RowId upload, int place, const RaceResult& race) {
    context.races.markCounted(race.number, user);
    context.results.countEnd(upload, place == 1, pointsOf(place));
}

/// The end of an online race counts in the player's figures and the hall of fame by the room service's record of the
/// racer's latest race, once: in the place that the room saw, and no better than the one reported. While the room
/// has not seen the racer finish or drop out, the upload waits for it.
void countOnlineEnd(Context& context, UserId user, RowId upload, int reported) {
    const auto serial = context.latestRaceOf(user);
    const auto race = serial ? context.raceIn(*serial) : std::nullopt;
    if (!race || race->isTooShort || std::ranges::count(race->racers, user) == 0 ||
        context.races.isCounted(race->number, user))
        return;
    if (const int seen = race->placeOf(user); seen != 0)
        return countEnd(context, user, upload, std::max(reported, seen), *race);
    context.races.noteEnd(race->number, {.user = user, .upload = upload, .place = reported});
}

/// Those of the room's race that the room has now seen finish or drop out. A race that counts for nothing counts
/// none of them.
void countWaitingEnds(Context& context, const RaceResult& race) {
    for (const WaitingEnd& waiting : context.races.waitingEnds(race.number)) {
        const int seen = race.placeOf(waiting.user);
        if (!race.isTooShort && seen == 0) continue;
        context.races.forgetEnd(race.number, waiting.user);
        if (!race.isTooShort && !context.races.isCounted(race.number, waiting.user))
            countEnd(context, waiting.user, waiting.upload, std::max(waiting.place, seen), race);
    }
}

double settleSchoolLevel(Context& context, UserId user, RaceReport& report) {
    const double reward = report.claimedReward;
    const bool tutorial = isTutorial(report);
    require(reward == 0 || reward == prizes::levelReward(report.level) || tutorial, Status::BadRequest, kUnknownReward);
    if (!isUnlocked(context, user, report.level)) {
        // Counts as a lap of nothing: no reward, no win, no race, no record.
        report.place = 0;
        report.claimedReward = 0;
        report.figures = {};
        return 0;
    }
    for (double* time : {&report.figures.lapTime, &report.figures.laneTime}) {
        if (*time < schoolPace::kLeastTimedSeconds) *time = 0;
    }
    const Results::Pace pace = schoolPaceOf(schoolPace::leastSecondsBetweenPayments(report.level));
    // The tutorial comes once in all its spoken hints, but spends of the allowance only what the first level does:
    // a guest's tutorial and first level arrive together when the guest signs up.
    const auto claim = [&] {
        return tutorial ? context.results.claimTutorialPayment(user, schoolPaceOf(schoolPace::kTutorialSeconds), pace)
                        : context.results.claimSchoolPayment(user, report.level, pace);
    };
    if (reward > 0 && !claim()) {
        report.claimedReward = 0;
        return 0;
    }
    context.ledger.pay(user, reward,
                       tutorial ? std::string("Driving school, guided tutorial")
                                : fmt::format("Driving school, level {}", report.level));
    if (isWin(report)) context.results.markLevelWon(user, report.level);
    return reward;
}

/// The grand prix is won by the heat that ends a run of every heat passed; a single heat won is not enough.
bool passedEveryHeat(const std::vector<HeatResult>& run) {
    return std::ssize(run) == levels::kGrandPrixHeats && std::ranges::all_of(run, [](const HeatResult& result) {
               return result.place >= 1 && result.place <= levels::passingPlaceOf(result.heat);
           });
}

/// Heats are raced in order, and each pays once, until a new track starts the grand prix again.
double settleGrandPrixHeat(Context& context, UserId user, RaceReport& report) {
    const int heat = report.subLevel;
    if (report.place == 0 || heat < 1 || heat > levels::kGrandPrixHeats) return 0;
    if (!isUnlocked(context, user, kGrandPrixLevel)) {
        report.place = 0;
        return 0;
    }
    if (heat != nextHeat(context.results.heats(user, kSchoolGrandPrix))) return 0;
    const bool paid = report.claimedReward > 0 && mayPayRace(context, user, kGrandPrixLevel);
    const double prize = paid ? report.claimedReward : 0;
    context.results.setHeat(user, kSchoolGrandPrix, {heat, report.place, static_cast<int>(prize)});
    context.ledger.pay(user, prize, fmt::format("Grand prix, heat {}, place {}", heat, report.place));
    if (heat == levels::kGrandPrixHeats && passedEveryHeat(context.results.heats(user, kSchoolGrandPrix))) {
        context.results.markLevelWon(user, kGrandPrixLevel);
    }
    return prize;
}

/// Every seventh clean press pays, counted across laps, so an upload may hold one bonus more than its own presses
/// earn; a press reaches the bonus only through one of these counters.
int earnedBonuses(Context& context, UserId user, const RaceReport& report) {
    if (report.cleanMoveBonuses == 0 || !levels::paysCleanMoveBonus(report.level) ||
        !isUnlocked(context, user, report.level)) {
        return 0;
    }
    int presses = 0;
    for (const char* counter : kPressCounters) presses += report.count(counter);
    const int possible = std::min(report.cleanMoveBonuses, (presses + kPressesPerBonus - 1) / kPressesPerBonus);
    return context.results.claimBonuses(user, possible, kBonusPace);
}

double settle(Context& context, UserId user, RowId eventId, RaceReport& report) {
    if (report.level == kGrandPrixLevel) return settleGrandPrixHeat(context, user, report);
    if (levels::isSchool(report.level)) return settleSchoolLevel(context, user, report);
    if (report.place == 0) return 0;
    if (report.level == kTicketRoomLevel) {
        // The seat in the room where the racer drove last.
        const auto room = context.latestRaceOf(user);
        return room ? settleTicketRace(context, *room, user, report.place) : 0;
    }
    if (report.level == kTournamentLevel) return settleTournamentRace(context, user, report.place);
    if (levels::isEventHeat(report.level)) return settleEventHeat(context, user, eventId, report);
    // Spectating and the private rooms, and a level that no race of the game is filed under.
    return 0;
}

RowId apply(Context& context, UserId user, RowId eventId, RaceReport& report) {
    const auto last = context.results.lastUpload(user);
    const bool opens = opensRace(report, last);
    // Settling may take the claimed reward back.
    const bool tutorial = isTutorial(report);

    const double reward = settle(context, user, eventId, report);
    const bool ends = report.place > 0 && !repeatsEnding(report, last);
    // An online race counts by the room's record of it, once that is known.
    const bool school = levels::isSchool(report.level);
    // The tutorial is no race in the player's figures or the hall of fame.
    const bool counts = school && !tutorial;
    context.ledger.pay(user, earnedBonuses(context, user, report) * prizes::kSuccessMoveCredit, "Clean-move bonus");
    settleStratParts(context, user, report, opens);
    const RowId upload =
        context.results.addUpload(user, {.key = report.uploadId,
                                         .mark = {report.level, report.subLevel, report.trackId, report.place, opens},
                                         .endsRace = ends && counts,
                                         .won = counts && isWin(report),
                                         .points = ends && counts ? pointsOf(report.place) : 0,
                                         .reward = reward,
                                         .figures = report.figures});
    if (ends && !school) countOnlineEnd(context, user, upload, report.place);
    return upload;
}

HttpResponse gameState(Context& context, const Request& request) {
    namespace upload = webFields::statistics;
    RaceReport report = readRaceReport(request.document(upload::kDocument));
    const UserId user = context.signedIn(report.token);
    // Without an id, the same text is the same upload.
    if (report.uploadId.empty()) report.uploadId = kContentKey + hashToken(request.document(upload::kDocument));
    if (const auto earlier = context.results.findUpload(user, report.uploadId)) {
        return success({{upload::kId, *earlier}});
    }

    report.place = placeOf(report);
    const RowId eventId = request.has(upload::kEventId) ? request.integer(upload::kEventId, -1) : 0;
    return success({{upload::kId, apply(context, user, eventId, report)}});
}

HttpResponse acceptMoveData(Context&, const Request&) { return success(); }

}  // namespace

bool mayPayRace(Context& context, UserId user, int level) {
    if (levels::isSchool(level)) {
        return context.results.claimSchoolPayment(user, level,
                                                  schoolPaceOf(schoolPace::leastSecondsBetweenPayments(level)));
    }
    return context.results.claimRacePayment(user, level, kRacePace);
}

void settleReportedPlaces(Context& context, std::int64_t roomSerial) {
    const auto race = context.raceIn(roomSerial);
    if (!race) return;
    countWaitingEnds(context, *race);
    for (const auto& [user, reported] : context.races.notedPlaces(race->number)) {
        if (!race->isTooShort && race->placeOf(user) == 0) continue;
        context.races.forgetPlace(race->number, user);
        if (race->isTooShort) continue;
        const int place = reported.place;
        if (reported.eventId != 0) {
            const RaceReport heat{.level = reported.level, .subLevel = reported.heat, .place = place};
            settleEventHeat(context, user, reported.eventId, heat, roomSerial);
            continue;
        }
        settleTicketRace(context, roomSerial, user, place);
        const auto start = context.entries.lastStarted(user);
        const auto game = start ? context.games.find(start->game) : std::nullopt;
        if (game && game->roomSerial == roomSerial) settleTournamentRace(context, user, place);
    }
}

void addStatisticsRoutes(Routes& routes) {
    routes.addApi(endpoints::kGameState, {.handler = gameState, .mostBodyBytes = 128 << 10});
    routes.addApi(endpoints::kMoveData, {acceptMoveData});
}

}  // namespace vx::backend
