// Tournaments: their lists and tickets, and the prizes and coupons of their races. Every room of every stage is
// always open, so they need no operator.
#include <fmt/format.h>

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/prices.h"
#include "contract/web_fields.h"
#include "server/web/coupons.h"
#include "server/web/dates.h"
#include "server/web/game_life.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

namespace tour = webFields::tournaments;

constexpr int kSeatsPerRoom = 6;
/// An unused ticket stays valid, but holds a seat only this long, so that no room is sold out for good.
constexpr Seconds kSeatHeldFor = 60 * 60;
constexpr int kCouponPercents[kPodiumPlaces] = {50, 33, 25};

HttpResponse tournaments(Context& context, const Request&) {
    const Season season(context.db.now());
    const auto row = [&](const Tournament& tournament) -> JsonText::Members {
        const auto stages = context.tournaments.stages(tournament.id);
        JsonText::Members prizes;
        for (const TournamentStage& stage : stages) {
            prizes.emplace_back(stage.name, fmt::to_string(fmt::join(stage.podium, ",")));
        }
        return {{tour::kTournamentId, tournament.id}, {tour::kTournamentTitle, tournament.title},
                {tour::kFormat, tournament.format},   {tour::kTournamentDescription, tournament.description},
                {tour::kStartDate, season.startDate}, {tour::kStartTime, Season::kStartTime},
                {tour::kEndDate, season.endDate},     {tour::kPrizes, JsonText::array({JsonText::object(prizes)})}};
    };
    return successWithMessage("Tournaments", {{tour::kData, JsonText::list(context.tournaments.all(), row)}});
}

/// The lobby checks a typed code against the list of whoever created the live room, so every holder gets all valid
/// codes. Anyone else gets a decoy, since an empty list would match an empty code.
std::string codesShownTo(Context& context, UserId user, const TournamentRoom& room) {
    if (!context.tournaments.holdsTicket(room.id, user)) return "GP" + randomHex(8);
    return fmt::to_string(fmt::join(context.tournaments.validCodes(room.id), ","));
}

std::string describe(const TournamentRoom& room) {
    return fmt::format("{}, stage {}. {} The race starts with six racers, or with three after two minutes.",
                       room.tournamentTitle, room.stage,
                       room.stage == 1 ? "Enter with the code of a ticket from the shop."
                                       : "Open for three minutes to the top three of the stage before.");
}

HttpResponse rooms(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const RowId tournament = request.integer(tour::kTournamentId);
    auto rooms = context.tournaments.rooms();
    std::erase_if(rooms, [&](const TournamentRoom& room) { return room.tournament != tournament; });
    if (rooms.empty()) return failure("There is no such tournament.");

    const Season season(context.db.now());
    const auto games = context.games.allOpen();
    const auto row = [&](const TournamentRoom& room) -> JsonText::Members {
        const auto racedHere = [&](const Game& game) {
            return game.roomName == room.title && game.phase > GamePhase::kGathering;
        };
        return {{webFields::events::kId, room.id},
                {webFields::events::kLevel, room.stage},
                {webFields::events::kTitle, room.title},
                {webFields::events::kMessage, describe(room)},
                {tour::kTickets, codesShownTo(context, user, room)},
                {webFields::events::kFirstPrize, room.podium[0]},
                {webFields::events::kSecondPrize, room.podium[1]},
                {webFields::events::kThirdPrize, room.podium[2]},
                {tour::kLiveStatus, int{std::ranges::any_of(games, racedHere)}},
                {tour::kStartTime, Season::kStartTime},
                {tour::kStartDate, season.startDate}};
    };
    return successWithMessage("Rooms", {{tour::kData, JsonText::list(rooms, row)}});
}

TournamentRoom requestedRoom(Context& context, const Request& request) {
    const auto room = context.tournaments.room(request.integer(tour::kRoomId));
    require(room.has_value(), Status::NotFound, "There is no such room.");
    return *room;
}

int seatsLeft(Context& context, const TournamentRoom& room) {
    return kSeatsPerRoom - context.tournaments.unusedTicketsBoughtSince(room.id, context.db.now() - kSeatHeldFor);
}

HttpResponse ticketsOnSale(Context& context, const Request& request) {
    context.signedIn(request);
    auto rooms = context.tournaments.rooms();
    std::erase_if(rooms, [](const TournamentRoom& room) { return room.stage != 1; });
    const Season season(context.db.now());
    const auto row = [&](const TournamentRoom& room) -> JsonText::Members {
        return {{tour::kRoomId, room.id},
                {tour::kRoomTitle, room.title},
                {tour::kFormatName, room.format},
                {tour::kTotalTickets, seatsLeft(context, room)},
                {tour::kFirstPrice, room.podium[0]},
                {tour::kSecondPrice, room.podium[1]},
                {tour::kThirdPrice, room.podium[2]},
                {tour::kEndDate, season.endDate}};
    };
    return successWithMessage("Tickets on sale", {{tour::kData, JsonText::list(rooms, row)}});
}

HttpResponse buyTicket(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const TournamentRoom room = requestedRoom(context, request);
    require(!context.tournaments.holdsTicket(room.id, user), Status::Conflict, "You hold a ticket for this room.");
    require(room.stage == 1 && seatsLeft(context, room) > 0, Status::Conflict, "This room has no tickets on sale.");
    context.charge(user, prices::kTournamentTicket, "Ticket: " + room.title);
    context.tournaments.addTicket(room, user);
    context.mailTo(user, "Your Vorlix tournament ticket", fmt::format("Your code for {} is {}", room.title, room.code));
    const JsonText ticket = JsonText::object(
        {{tour::kTicketCode, room.code}, {tour::kRoomTitle, room.title}, {tour::kFormat, room.format}});
    return successWithMessage("Ticket purchased successfully", {{tour::kData, ticket}});
}

HttpResponse spectatorTicket(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    // Also the answer to the mere question: there, "error" means that the player holds one.
    if (context.tournaments.holdsSpectatorTicket(request.integer(tour::kRoomId), user)) {
        return failure("You hold a ticket for this room.");
    }
    const bool buying = request.integer(tour::kBuyStatus, 0, 1) == 1;
    if (buying) {
        const TournamentRoom room = requestedRoom(context, request);
        if (!context.ledger.charge(user, prices::kTournamentSpectatorTicket, "Spectator ticket: " + room.title)) {
            return failure("Not enough Vorlix Credits.");
        }
        context.tournaments.addSpectatorTicket(room.id, user);
    }
    return successWithMessage(buying ? "Ticket purchased successfully" : "You hold no ticket for this room.",
                              {{tour::kAvailableBalance, context.wholeBalance(user)}});
}

HttpResponse startRace(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const LiveRoom room = context.roomMasteredBy(user, requestedRoom(context, request).title);
    const auto game = context.games.openIn(room.serial);
    require(game && request.integer(tour::kStatus) == 1, Status::Conflict, "This room has no race to start.");
    startTournamentRace(context, *game, user);
    admitPresentRacers(context, *game, room);
    require(isRacer(context, *game, user), Status::Forbidden, kNoTicketForRoom);
    context.games.advance(game->id, GamePhase::kTimeTrial);
    return success();
}

/// The game asks as its racer finishes, before the result's upload: the place is the one that the room saw, and no
/// better than the one asked for or, once the upload is in, the one that it was paid for. Once a race for each racer,
/// and once for each place.
HttpResponse claimCoupon(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const TournamentRoom room = requestedRoom(context, request);
    const int asked = request.integer(tour::kWinnerPosition, 1, kPodiumPlaces);
    const auto entry = context.entries.lastStarted(user);
    const auto game = entry && entry->room == room.id ? context.games.find(entry->game) : std::nullopt;
    const auto seen = game ? placeSeenInRace(context, game->roomSerial, user) : std::nullopt;
    // The game asks by one connection as it tells the room by another, and asks again while the room has not heard it.
    const bool unseen = seen == 0 && entry->couponPlace == 0;
    require(!unseen, Status::Conflict, tour::kPlaceNotYetSeen);
    const int place = seen ? std::max({asked, *seen, entry->place}) : 0;
    require(place != 0 && place <= kPodiumPlaces && entry->couponPlace == 0 &&
                std::ranges::count(context.entries.ofGame(entry->game), place, &TournamentEntry::couponPlace) == 0,
            Status::Conflict, "There is no coupon for this result.");
    context.entries.setCouponPlace(entry->id, place);
    const JsonText coupon =
        JsonText::object({{tour::kPosition, place},
                          {tour::kTournamentName, room.tournamentTitle},
                          {tour::kRoomTitle, room.title},
                          {tour::kCouponCode, issueCoupon(context, user, kCouponPercents[place - 1])}});
    return success({{tour::kData, JsonText::array({coupon})}});
}

/// The time and the stage come from the result's upload and the server's own clock, not from these two requests.
HttpResponse acknowledge(Context& context, const Request& request) {
    context.signedIn(request);
    return success();
}

}  // namespace

double settleTournamentRace(Context& context, UserId user, int reportedPlace) {
    const auto entry = context.entries.lastStarted(user);
    if (!entry || entry->place != 0) return 0;
    const auto game = context.games.find(entry->game);
    const auto agreed = game ? placeAgreedWithRace(context, game->roomSerial, user, {reportedPlace}) : std::nullopt;
    if (!agreed) return 0;
    const int place = *agreed;

    // Finishers are ranked by total time, not by arrival, so two can name one place in good faith: both go through
    // while there is room, but the place is paid once.
    const auto rivals = context.entries.ofGame(entry->game);
    const auto through =
        std::ranges::count_if(rivals, [](const TournamentEntry& rival) { return rival.qualifiedAt != 0; });
    context.entries.setPlace(entry->id, place, place <= kPodiumPlaces && through < kPodiumPlaces);
    if (place > kPodiumPlaces || std::ranges::count(rivals, place, &TournamentEntry::place) > 0) return 0;

    const TournamentRoom room = context.tournaments.room(entry->room).value();
    context.ledger.pay(user, room.podium[place - 1], fmt::format("{}, place {}", room.title, place));
    return room.podium[place - 1];
}

void addTournamentRoutes(Routes& routes) {
    routes.addApi(endpoints::kTournaments, {tournaments});
    routes.addApi(endpoints::kTournamentRooms, {rooms});
    routes.addApi(endpoints::kGetTickets, {.handler = ticketsOnSale, .refusesInBody = true});
    routes.addApi(endpoints::kBuyTicketForRoom, {.handler = buyTicket, .refusesInBody = true});
    routes.addApi(endpoints::kGpeSpectatorTicket, {spectatorTicket});
    routes.addApi(endpoints::kChangeRoomStatus, {startRace});
    routes.addApi(endpoints::kGpeCouponWinner, {.handler = claimCoupon, .refusesInBody = true});
    routes.addApi(endpoints::kGpeRaceComplete, {acknowledge});
    routes.addApi(endpoints::kGpeRaceJoin, {acknowledge});
}

}  // namespace vx::backend
