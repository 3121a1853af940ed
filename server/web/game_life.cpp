#include "server/web/game_life.h"

#include <algorithm>
#include <sstream>

#include "contract/prices.h"
#include "contract/web_fields.h"
#include "server/web/race_report.h"
#include "server/web/replies.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

namespace games = webFields::games;

constexpr Seconds kTimeToEnterNextStage = 3 * 60;
/// A race is kept this long after it can change no more, for the uploads of its racers that come late.
constexpr Seconds kRaceKeptFor = 60 * 60;
/// A tournament room's race starts when it is full, with six, or when its clock has run down with three or more.
constexpr int kFewestTournamentRacers = 3;
constexpr char kTooFewRacers[] = "A tournament race needs at least three racers with a ticket or a place.";

bool hasStarted(Context& context, const Game& game) {
    return std::ranges::any_of(context.entries.ofGame(game.id), &TournamentEntry::started);
}

/// What lets the user race in the room: the place that it earned in the stage before, or else 0 for the room's
/// ticket; none without either.
std::optional<RowId> admissionTo(Context& context, const TournamentRoom& room, UserId user) {
    if (room.stage > 1) {
        const Seconds earliest = context.db.now() - kTimeToEnterNextStage;
        if (const auto earnedBy = context.entries.qualification(user, room.tournament, room.stage - 1, earliest)) {
            return earnedBy;
        }
    }
    if (context.tournaments.holdsTicket(room.id, user)) return RowId{0};
    return std::nullopt;
}

bool enterTournamentRoom(Context& context, const Game& game, const TournamentRoom& room, UserId user) {
    if (hasStarted(context, game)) return false;
    const auto admission = admissionTo(context, room, user);
    if (!admission) return false;
    context.entries.add(game.id, user, room.id, *admission);
    return true;
}

bool canSpendAdmission(Context& context, const TournamentEntry& entry) {
    return entry.earnedBy ? !context.entries.isSpent(entry.earnedBy)
                          : context.tournaments.holdsTicket(entry.room, entry.user);
}

/// A player can be entered in two rooms at once, but only the first race to start gets the ticket.
bool spendAdmission(Context& context, const TournamentEntry& entry) {
    return entry.earnedBy ? canSpendAdmission(context, entry) : context.tournaments.useTicket(entry.room, entry.user);
}

void close(Context& context, const Game& game, int phase) {
    context.games.advance(game.id, phase);
    // A race that never started leaves its spectators their tickets.
    if (hasStarted(context, game)) context.tournaments.useSpectatorTickets(game.id);
}

/// For a race that the server's own end cut short, before anyone had finished it.
void refundTournamentRace(Context& context, const Game& game) {
    const auto entries = context.entries.ofGame(game.id);
    const auto hasFinished = [](const TournamentEntry& entry) {
        return entry.couponPlace != 0 || (entry.place != 0 && entry.place <= kPodiumPlaces);
    };
    if (std::ranges::any_of(entries, hasFinished)) return;
    for (const TournamentEntry& entry : entries) {
        if (!entry.started || entry.place != 0) continue;
        context.entries.undoStart(entry.id);
        if (!entry.earnedBy) context.ledger.pay(entry.user, prices::kTournamentTicket, "Tournament ticket refunded");
    }
}

/// Pays what waited for the room's race, and once it is over, ends its game; a pot for a race that nobody finished
/// is refunded at once.
void settleRace(Context& context, std::int64_t roomSerial) {
    settleReportedPlaces(context, roomSerial);
    if (const auto game = context.games.openIn(roomSerial)) endByRace(context, *game);
    const auto race = context.raceIn(roomSerial);
    if (race && race->isOver() && (race->isTooShort || !race->winner())) closeTicketPot(context, roomSerial);
}

}  // namespace

std::optional<int> placeSeenInRace(Context& context, std::int64_t roomSerial, UserId user) {
    const auto race = context.raceIn(roomSerial);
    if (!race || race->isTooShort || std::ranges::count(race->racers, user) == 0) return std::nullopt;
    return race->placeOf(user);
}

std::optional<int> placeAgreedWithRace(Context& context, std::int64_t roomSerial, UserId user,
                                       const ReportedPlace& reported) {
    const auto race = context.raceIn(roomSerial);
    if (!race || race->isTooShort || std::ranges::count(race->racers, user) == 0) return std::nullopt;
    const int seen = race->placeOf(user);
    if (seen == 0) {
        // The racer's word can overtake the room's, since they come by different connections.
        context.races.notePlace(race->number, user, reported);
        return std::nullopt;
    }
    return std::max(reported.place, seen);
}

Game requestedGame(Context& context, const Request& request) {
    const auto game = context.games.find(request.integer(games::kGameId));
    require(game.has_value(), Status::NotFound, "There is no such game.");
    return *game;
}

bool isRacer(Context& context, const Game& game, UserId user) {
    const auto player = context.games.player(game.id, user);
    return player && !player->spectator;
}

bool racesIn(const LiveRoom& room, UserId user) {
    return std::ranges::any_of(
        room.members, [&](const LiveRoom::Member& member) { return member.user == user && !member.spectator; });
}

bool admitRacer(Context& context, const Game& game, const LiveRoom& room, UserId user) {
    if (isRacer(context, game, user)) return true;
    // A racer's reports settle the bets, so a bettor never becomes one, and nobody does once the cars are out.
    if (game.phase >= GamePhase::kTimeTrial || context.games.bet(game.id, user)) return false;
    const auto tournamentRoom = context.tournaments.roomTitled(game.roomName);
    // A room that does not hold the tournament room's title is not that room, whoever is in it.
    if (tournamentRoom && (!room.holdsName || !enterTournamentRoom(context, game, *tournamentRoom, user))) return false;
    context.games.addPlayer(game.id, user, false);
    return true;
}

void admitPresentRacers(Context& context, const Game& game, const LiveRoom& room) {
    for (const LiveRoom::Member& member : room.members) {
        if (!member.spectator && !context.games.player(game.id, member.user))
            admitRacer(context, game, room, member.user);
    }
}

bool admitSpectator(Context& context, const Game& game, bool locked, UserId user) {
    if (context.games.player(game.id, user)) return true;
    if (const auto tournamentRoom = context.tournaments.roomTitled(game.roomName)) {
        if (!context.tournaments.presentSpectatorTicket(tournamentRoom->id, user, game.id)) return false;
    } else if (locked && !context.belongings.useTicket(user, kSpectatorStock)) {
        return false;
    }
    context.games.addPlayer(game.id, user, true);
    return true;
}

bool mayHoldRoomName(Context& context, UserId user, std::string_view name, std::optional<std::int64_t> roomSerial) {
    const auto tournamentRoom = context.tournaments.roomTitled(name);
    if (!tournamentRoom || admissionTo(context, *tournamentRoom, user)) return true;
    // An entrant of the room's game, whose ticket or place its start may have spent.
    const auto game = roomSerial ? context.games.openIn(*roomSerial) : std::nullopt;
    return game && std::ranges::count(context.entries.ofGame(game->id), user, &TournamentEntry::user) > 0;
}

void startTournamentRace(Context& context, const Game& game, UserId starter) {
    const auto tournamentRoom = context.tournaments.roomTitled(game.roomName);
    if (!tournamentRoom || hasStarted(context, game)) return;
    const auto room = context.roomOf(starter, game.roomSerial);
    require(room && room->master == starter, Status::Forbidden, "Only the room's master may do this.");
    admitPresentRacers(context, game, *room);
    require(isRacer(context, game, starter), Status::Forbidden, kNoTicketForRoom);
    // Checked before anything is spent: a refused start leaves every ticket and place to its owner.
    auto entrants = context.entries.ofGame(game.id);
    std::erase_if(entrants, [&](const TournamentEntry& entry) {
        return !racesIn(*room, entry.user) || !canSpendAdmission(context, entry);
    });
    require(std::ssize(entrants) >= kFewestTournamentRacers, Status::Conflict, kTooFewRacers);
    for (const TournamentEntry& entry : entrants) {
        if (spendAdmission(context, entry)) context.entries.start(entry.id);
    }
    if (hasStarted(context, game)) context.tournaments.renewCode(tournamentRoom->id);
}

void endGame(Context& context, const Game& game, UserId winner) {
    context.games.setWinner(game.id, winner);
    for (const Bet& bet : context.games.bets(game.id)) {
        if (bet.racer == winner) context.ledger.pay(bet.user, static_cast<double>(bet.payout), "Winning bet");
    }
    close(context, game, GamePhase::kEnded);
}

bool endByRace(Context& context, const Game& game) {
    if (!game.isOpen()) return true;
    const auto race = context.raceIn(game.roomSerial);
    const auto winner = race ? race->winner() : std::nullopt;
    if (!winner || !isRacer(context, game, *winner)) return false;
    endGame(context, game, *winner);
    return true;
}

void cancelGame(Context& context, const Game& game) {
    for (const Bet& bet : context.games.bets(game.id)) context.ledger.pay(bet.user, bet.stake, "Bet refunded");
    close(context, game, GamePhase::kCancelled);
}

namespace {

void cutShortRaceIn(Context& context, std::int64_t serial) {
    auto race = context.raceIn(serial);
    if (!race) return;
    race->cutShort();
    context.races.record(serial, *race);
    settleRace(context, serial);
}

}  // namespace

void closeAbandonedRooms(Context& context) {
    // A room that another server holds is that server's to judge, or, once it has stopped, that of whoever sees it
    // stop first.
    const auto isAbroad = [&](std::int64_t serial) {
        return context.homes.isHeldElsewhere(serial, context.roomServer);
    };
    for (const Game& game : context.games.allOpen()) {
        if (isAbroad(game.roomSerial) || endByRace(context, game)) continue;
        const auto isThere = [&](UserId user) { return context.roomOf(user, game.roomSerial).has_value(); };
        if (std::ranges::none_of(context.games.players(game.id), isThere)) cancelGame(context, game);
    }
    for (const std::int64_t serial : context.pots.openRooms()) {
        const auto isThere = [&](UserId user) { return context.roomOf(user, serial).has_value(); };
        if (!isAbroad(serial) && std::ranges::none_of(context.pots.payers(serial), isThere))
            closeTicketPot(context, serial);
    }
    context.races.removeClosedBefore(context.db.now() - kRaceKeptFor);
    for (const RoomNoticeRecord& notice : context.homes.allNotices()) {
        if (isAbroad(notice.serial)) continue;
        bool isThere = false;
        std::istringstream members(notice.members);
        for (std::string member; !isThere && std::getline(members, member, ',');) {
            isThere = !member.empty() && context.roomOf(std::stoll(member), notice.serial).has_value();
        }
        if (!isThere) context.homes.forgetNotice(notice.name);
    }
}

void settleRooms(Context& context, const RoomChanges& changes) {
    for (const auto& [serial, race] : changes.races) context.races.record(serial, race);
    // First who left: a race that ends with a leaver is settled knowing what the leaver is owed.
    for (const auto& [serial, user] : changes.leavers) refundTicketOfLeaver(context, serial, user);
    for (const auto& [serial, race] : changes.races) settleRace(context, serial);
}

void closeRoomsOfLastRun(Context& context) {
    const auto isAbroad = [&](std::int64_t serial) {
        return context.homes.isHeldElsewhere(serial, context.roomServer);
    };
    // No racer can end a race of the last run any more: those still under way are out, and what the race decides is
    // settled as at any end.
    for (const std::int64_t serial : context.races.roomsRacing()) {
        if (!isAbroad(serial)) cutShortRaceIn(context, serial);
    }
    for (const Game& game : context.games.allOpen()) {
        if (isAbroad(game.roomSerial)) continue;
        refundTournamentRace(context, game);
        cancelGame(context, game);
    }
    for (const std::int64_t serial : context.pots.openRooms()) {
        if (!isAbroad(serial)) payOutTicketPot(context, serial);
    }
}

void closeRoomsOfServer(Context& context, const std::vector<std::int64_t>& serials) {
    for (const std::int64_t serial : serials) cutShortRaceIn(context, serial);
    for (const Game& game : context.games.allOpen()) {
        if (std::ranges::find(serials, game.roomSerial) == serials.end()) continue;
        refundTournamentRace(context, game);
        cancelGame(context, game);
    }
    for (const std::int64_t serial : serials) {
        if (context.pots.openIn(serial)) payOutTicketPot(context, serial);
    }
}

}  // namespace vx::backend
