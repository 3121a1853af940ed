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

/// Until a minute into the race, and never once the room has seen a racer finish or time its last lap: a bet then
/// would be on a known winner, however early in the race.
bool takesBets(Context& context, const Game& game) {
    const auto race = context.raceIn(game.roomSerial);
    if (race && (!race->finishers.empty() || race->hasALastLap)) return false;
    return game.phase < GamePhase::kRacing ||
           (game.phase == GamePhase::kRacing && context.db.now() <= game.raceStartedAt + kBettingWindow);
}

/// The games that ended in the rooms, with the winner that the room saw: what players upload is their own word.
prizes::WinRecord recordOf(Context& context, UserId racer) {
    const GameCount games = context.games.countOf(racer);
    return {games.played, games.won};
}

/// The time-trial place that the room saw, else the one reported for the game, else the last.
int gridPositionOf(Context& context, const Game& game, const GamePlayer& racer, int racers) {
    if (const auto race = context.raceIn(game.roomSerial)) {
        if (const int position = race->gridPositionOf(racer.user); position > 0) return position;
    }
    return racer.gridPosition > 0 ? racer.gridPosition : racers;
}

std::int64_t payoutOn(Context& context, const LiveRoom& room, const Game& game, const GamePlayer& racer) {
    std::vector<prizes::WinRecord> field;
    for (const LiveRoom::Member& member : room.members) {
        if (!member.spectator) field.push_back(recordOf(context, member.user));
    }
    const int position = gridPositionOf(context, game, racer, static_cast<int>(field.size()));
    return static_cast<std::int64_t>(prizes::betPayout(recordOf(context, racer.user), position, field));
}

HttpResponse placeBet(Context& context, const Request& request, std::string_view racerField) {
    const UserId user = context.signedIn(request);
    const Game game = requestedGame(context, request);
    const auto room = context.roomOf(user, game.roomSerial);
    const auto bettor = context.games.player(game.id, user);
    require(room && bettor && bettor->spectator, Status::Forbidden, "Only a spectator of this game may bet.");
    require(takesBets(context, game), Status::Conflict, "Betting is closed.");
    require(!context.games.bet(game.id, user), Status::Conflict, "You have placed your bet already.");

    admitPresentRacers(context, game, *room);
    const auto racer = context.games.player(game.id, request.integer(racerField));
    require(racer && !racer->spectator, Status::BadRequest, "This player does not race in this game.");
    const Bet bet{user, racer->user, prices::kBet, payoutOn(context, *room, game, *racer)};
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
    Game game = requestedGame(context, request);
    if (endByRace(context, game)) game = requestedGame(context, request);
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
