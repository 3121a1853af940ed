// A spectator's bet on a racer. Its payout is fixed when it is placed, and paid when the game ends.
#include "contract/endpoints.h"
#include "contract/prices.h"
#include "contract/prizes.h"
#include "contract/web_fields.h"
#include "server/web/game_life.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

namespace games = webFields::games;

/// Counted from the start of the race.
constexpr Seconds kBettingWindow = 60;

bool takesBets(const Game& game, Seconds now) {
    return game.phase < GamePhase::kRacing ||
           (game.phase == GamePhase::kRacing && now <= game.raceStartedAt + kBettingWindow);
}

/// The spectator's table reckons with the driving school's races.
prizes::WinRecord recordOf(Context& context, UserId racer) {
    const RaceCount races = context.results.schoolRaces(racer);
    return {races.played, races.won};
}

std::int64_t payoutOn(Context& context, const LiveRoom& room, UserId racer, int gridPosition) {
    std::vector<prizes::WinRecord> field;
    for (const LiveRoom::Member& member : room.members) {
        if (!member.spectator) field.push_back(recordOf(context, member.user));
    }
    return static_cast<std::int64_t>(prizes::betPayout(recordOf(context, racer), gridPosition, field));
}

HttpResponse placeBet(Context& context, const Request& request, std::string_view racerField) {
    const UserId user = context.signedIn(request);
    const Game game = requestedGame(context, request);
    const auto room = context.roomOf(user, game.roomSerial);
    const auto bettor = context.games.player(game.id, user);
    require(room && bettor && bettor->spectator, Status::Forbidden, "Only a spectator of this game may bet.");
    require(takesBets(game, context.db.now()), Status::Conflict, "Betting is closed.");
    require(!context.games.bet(game.id, user), Status::Conflict, "You have placed your bet already.");

    admitPresentRacers(context, game, *room);
    const auto racer = context.games.player(game.id, request.integer(racerField));
    require(racer && !racer->spectator, Status::BadRequest, "This player does not race in this game.");
    const int position = racer->gridPosition > 0 ? racer->gridPosition : request.integer(games::kBetPlayerPosition, 1);

    const Bet bet{user, racer->user, prices::kBet, payoutOn(context, *room, racer->user, position)};
    context.charge(user, bet.stake, "Bet on " + context.accounts.get(bet.racer).name);
    context.games.addBet(game.id, bet);
    return success({{games::kPayout, bet.payout}});
}

HttpResponse betOnPlayer(Context& context, const Request& request) {
    return placeBet(context, request, games::kBetPlayer);
}

HttpResponse betInQualification(Context& context, const Request& request) {
    return placeBet(context, request, games::kBetPlayerId);
}

HttpResponse reward(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    require(request.integer(games::kPlayerId) == user, Status::Forbidden, "You can only ask for your own reward.");
    const Game game = requestedGame(context, request);
    const auto bet = context.games.bet(game.id, user);
    if (!bet || bet->racer != game.winner) return failure("You have no winning bet in this game.");
    return success({{games::kReward, bet->payout}});
}

}  // namespace

void addBetRoutes(Routes& routes) {
    routes.addApi(endpoints::kBetOnPlayer, {betOnPlayer});
    routes.addApi(endpoints::kBetOnPlayerGpe, {betInQualification});
    routes.addApi(endpoints::kGetReward, {reward});
}

}  // namespace vx::backend
