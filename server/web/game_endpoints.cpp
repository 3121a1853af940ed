// The record of a private or tournament room's game, and the notice for spectators who wait to be let in.
#include <algorithm>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/game_life.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

namespace games = webFields::games;

constexpr int kRacer = 1;
constexpr int kSpectator = 2;
constexpr char kGameOver[] = "This game is over.";
constexpr char kNotTheWinner[] = "The room did not see this player win.";
constexpr char kRaceNotCancellable[] = "Only a race that is over and that nobody finished can be cancelled.";

/// The game asks twice for the same room.
HttpResponse createGame(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const LiveRoom room = context.roomMasteredBy(user, request.text(games::kRoomName));
    const auto open = context.games.openIn(room.serial);
    const Game game = open ? *open : context.games.create(room.name, room.serial);
    admitPresentRacers(context, game, room);
    return success({{games::kGameId, game.id}});
}

HttpResponse addPlayer(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    // The room has no game yet. An HTTP error would make the joiner leave.
    if (request.integer(games::kGameId) == 0) return failure("There is no such game.");

    const Game game = requestedGame(context, request);
    require(game.isOpen(), Status::Conflict, kGameOver);
    const auto room = context.roomOf(user, game.roomSerial);
    // A spectator waits at the door of a room with a password until its ticket is taken here.
    const bool atDoor = !room && context.watchesFromDoor(user, game.roomSerial);
    require(room || atDoor, Status::Forbidden, "You are not in this game's room.");
    if (request.integer(games::kPlayerType, kRacer, kSpectator) == kRacer) {
        require(room && racesIn(*room, user) && admitRacer(context, game, *room, user), Status::Forbidden,
                "You may not race in this room.");
    } else {
        require(admitSpectator(context, game, atDoor || room->locked, user), Status::Forbidden,
                "You need a spectator ticket.");
        if (atDoor) context.admittedSpectators.emplace_back(game.roomSerial, user);
    }
    return success();
}

/// Any racer may report on a game, since the master can change at any moment.
Game gameReportedBy(Context& context, UserId user, const Request& request) {
    const Game game = requestedGame(context, request);
    const auto room = context.roomOf(user, game.roomSerial);
    if (room && game.isOpen()) admitPresentRacers(context, game, *room);
    require(isRacer(context, game, user), Status::Forbidden, "Only a racer of this game may do this.");
    return game;
}

UserId requestedRacer(Context& context, const Game& game, const Request& request, std::string_view field) {
    const UserId racer = request.integer(field);
    require(isRacer(context, game, racer), Status::BadRequest, "This player does not race in this game.");
    return racer;
}

HttpResponse changeStatus(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const Game game = gameReportedBy(context, user, request);
    require(game.isOpen(), Status::Conflict, kGameOver);
    // In case the master left before it could report the start.
    startTournamentRace(context, game, user);
    context.games.advance(game.id, request.integer(games::kGameMode, GamePhase::kTimeTrial, GamePhase::kRacing));
    return success();
}

HttpResponse timeTrialPosition(Context& context, const Request& request) {
    const Game game = gameReportedBy(context, context.signedIn(request), request);
    const UserId racer = requestedRacer(context, game, request, games::kPlayerId);
    context.games.setGridPosition(game.id, racer, request.integer(games::kTimeTrialPosition, 1));
    return success();
}

/// The room's record decides: a report that it contradicts, or that it cannot back, is refused. One that comes before
/// the room has heard the last finish is taken as a notice, and the game ends when the room has.
HttpResponse reportWinner(Context& context, const Request& request) {
    const Game game = gameReportedBy(context, context.signedIn(request), request);
    require(game.phase != GamePhase::kCancelled, Status::Conflict, kGameOver);
    if (!game.isOpen()) return success();
    const UserId named = requestedRacer(context, game, request, games::kWinnerPlayer);
    const auto race = context.raceIn(game.roomSerial);
    const bool backed =
        race && std::ranges::count(race->racers, named) > 0 && (!race->isOver() || race->winner() == named);
    require(backed, Status::Conflict, kNotTheWinner);
    endByRace(context, game);
    return success();
}

HttpResponse reportCancellation(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    // Heats and ticket rooms have no game, but go on only after a success.
    if (request.integer(games::kGameId) == 0) return success();

    // A spectator becomes the master when no racer is left.
    const auto room = context.roomOf(user, requestedGame(context, request).roomSerial);
    const Game game =
        room && room->master == user ? requestedGame(context, request) : gameReportedBy(context, user, request);
    require(game.phase != GamePhase::kEnded, Status::Conflict, kGameOver);
    if (!game.isOpen()) return success();
    // The game cancels a race that every racer dropped out of. One that somebody still drives, or that somebody
    // finished, goes to its result: a racer who is losing cannot take back the bets on it.
    const auto race = context.raceIn(game.roomSerial);
    require(!race || (race->isOver() && race->finishers.empty()), Status::Conflict, kRaceNotCancellable);
    cancelGame(context, game);
    return success();
}

HttpResponse postNotice(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const LiveRoom room = context.roomMasteredBy(user, request.text(games::kRoomName));
    // Spectators find the notice by the name, which leads them to another room.
    require(room.holdsName, Status::Forbidden, "Another room holds this name.");
    std::string members;
    for (const LiveRoom::Member& member : room.members)
        members += (members.empty() ? "" : ",") + std::to_string(member.user);
    RoomNoticeRecord notice{.name = room.name,
                            .serial = room.serial,
                            .players = static_cast<int>(request.integer(games::kPlayerIndexNo)),
                            .allowsSpectators = request.integer(games::kAllowSpectator, 0, 1) == 1,
                            .needsTicket = request.integer(games::kTicket, 0, 1) == 1,
                            .members = members};
    // Notices can overtake each other, and a room never closes to spectators again.
    const auto posted = context.homes.noticeOf(room.name);
    notice.allowsSpectators |= posted && posted->serial == notice.serial && posted->allowsSpectators;
    context.homes.postNotice(notice);
    return success();
}

HttpResponse readNotice(Context& context, const Request& request) {
    context.signedIn(request);
    const auto notice = context.homes.noticeOf(request.text(games::kRoomName));
    if (!notice) return failure("There is no such room.");
    return success({{games::kRoomName, notice->name},
                    {games::kPlayerIndexNo, notice->players},
                    {games::kAllowSpectator, int{notice->allowsSpectators}},
                    {games::kTicket, int{notice->needsTicket}}});
}

}  // namespace

void addGameRoutes(Routes& routes) {
    routes.addApi(endpoints::kCreateGame, {createGame});
    routes.addApi(endpoints::kAddPlayer, {addPlayer});
    routes.addApi(endpoints::kChangeGameStatus, {changeStatus});
    routes.addApi(endpoints::kTimeTrialPosition, {timeTrialPosition});
    routes.addApi(endpoints::kEndGame, {reportWinner});
    routes.addApi(endpoints::kCancelGame, {reportCancellation});
    routes.addApi(endpoints::kMasterPlayerUpdate, {postNotice});
    routes.addApi(endpoints::kSpectatorUpdate, {readNotice});
}

}  // namespace vx::backend
