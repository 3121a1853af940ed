// Ticket rooms: every racer pays into a pot at the start, and takes a share by place at the finish.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "contract/endpoints.h"
#include "contract/prices.h"
#include "contract/prizes.h"
#include "contract/room_races.h"
#include "contract/web_fields.h"
#include "server/web/routes.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

constexpr char kRaceStarted[] = "This room's race has started already.";
constexpr char kSeatedElsewhere[] = "A racer has paid for another room's race, which has not paid out yet.";

LiveRoom ticketRoomMasteredBy(const Context& context, UserId user) {
    for (LiveRoom& room : context.roomsOf(user)) {
        if (room.ticketPrice && room.master == user) return std::move(room);
    }
    throw Refusal(Status::Forbidden, "Only the master of a ticket room may start its race.");
}

int agreedTicket(const LiveRoom& room, const Request& request) {
    const double ticket = std::round(*room.ticketPrice);
    require(ticket > 0 && ticket < prices::kRoomTicketLimit, Status::BadRequest, "The room has no valid price.");
    double named = 0;
    std::istringstream(request.text(webFields::ticketGame::kRoomTicket)) >> named;
    require(std::round(named) == ticket, Status::Conflict, "This is not the room's price.");
    return static_cast<int>(ticket);
}

/// Spectators neither pay nor share.
std::vector<UserId> agreedRacers(const LiveRoom& room, const Request& request) {
    std::set<UserId> racers;
    for (const LiveRoom::Member& member : room.members) {
        if (!member.spectator) racers.insert(member.user);
    }
    std::set<UserId> named;
    std::istringstream list(request.text(webFields::ticketGame::kIds));
    for (std::string id; std::getline(list, id, ',');) named.insert(parseInteger(id).value_or(0));
    require(named == racers, Status::Conflict, "These are not the players in the room.");
    // The pot has shares for no more.
    require(std::ssize(racers) <= roomRaces::kMostTicketRacers, Status::Conflict,
            "A ticket room races six players at most.");
    return {racers.begin(), racers.end()};
}

HttpResponse collectTickets(Context& context, const Request& request) {
    const LiveRoom room = ticketRoomMasteredBy(context, context.signedIn(request));
    const int ticket = agreedTicket(room, request);
    const std::vector<UserId> racers = agreedRacers(room, request);

    const std::vector<UserId> payers = context.pots.payers(room.serial);
    if (payers.empty()) {
        // Tickets are bought before the race: a master who charges later knows who has won.
        const auto race = context.raceIn(room.serial);
        require(!race || !race->hasBegun, Status::Conflict, kRaceStarted);
        // A race listed before the pot is paid has no racer in it who does not pay.
        const auto paysOrIsGone = [&](UserId racer) {
            return std::ranges::binary_search(racers, racer) || std::ranges::count(race->dropped, racer) > 0;
        };
        require(!race || std::ranges::all_of(race->racers, paysOrIsGone), Status::Conflict,
                "These are not the players in the room.");
        // A person drives one car at a time, and a racer who is under way elsewhere would race for nothing here.
        for (const UserId racer : racers) {
            require(!context.pots.isSeatedElsewhere(racer, room.serial), Status::Conflict, kSeatedElsewhere);
        }
        for (const UserId racer : racers) {
            require(context.ledger.charge(racer, ticket, "Ticket room entry"), Status::TooFewCredits,
                    "Not every racer has enough Vorlix Credits. Nobody was charged.");
        }
        context.pots.create(room.serial, ticket, racers);
    } else {
        require(std::ranges::includes(payers, racers), Status::Conflict, kRaceStarted);
    }
    return success();
}

}  // namespace

/// Each place is paid once, so the shares never exceed the pot.
double payShare(Context& context, const Pot& pot, UserId user, int place) {
    while (context.pots.isPlaceTaken(pot.id, place)) ++place;
    context.pots.setPlace(pot.id, user, place);
    const float share = prizes::CalculateReward(place, pot.racers, pot.ticket);
    context.ledger.pay(user, share, fmt::format("Ticket room, place {}", place));
    return share;
}

void refund(Context& context, const Pot& pot, UserId user) {
    context.pots.setPlace(pot.id, user, Pot::kRefunded);
    context.ledger.pay(user, pot.ticket, "Ticket room entry refunded");
}

double settleTicketRace(Context& context, std::int64_t roomSerial, UserId user, int place) {
    const auto pot = context.pots.unsettledIn(roomSerial, user);
    if (!pot) return 0;
    const auto agreed = placeAgreedWithRace(context, roomSerial, user, {place});
    return agreed ? payShare(context, *pot, user, *agreed) : 0;
}

void closeTicketPot(Context& context, std::int64_t roomSerial) {
    const auto pot = context.pots.openIn(roomSerial);
    if (!pot) return;
    for (int place = 1; place <= kPodiumPlaces; ++place) {
        if (context.pots.isPlaceTaken(pot->id, place)) return context.pots.close(pot->id);
    }
    // Racers who finished and left before they uploaded are paid by the places that the room saw.
    const auto race = context.raceIn(roomSerial);
    if (race && !race->isTooShort && race->winner()) return payOutTicketPot(context, roomSerial);
    const std::vector<UserId> payers = context.pots.payers(roomSerial);
    context.pots.close(pot->id);
    for (const UserId user : payers) refund(context, *pot, user);
}

void payOutTicketPot(Context& context, std::int64_t roomSerial) {
    const auto pot = context.pots.openIn(roomSerial);
    const auto race = context.raceIn(roomSerial);
    if (!pot || !race || race->isTooShort || !race->winner()) return closeTicketPot(context, roomSerial);
    for (const UserId user : context.pots.unsettledSeats(pot->id)) {
        // A payer that the race does not hold drove nothing for its ticket.
        const int seen = race->placeOf(user);
        seen > 0 ? static_cast<void>(payShare(context, *pot, user, seen)) : refund(context, *pot, user);
    }
    context.pots.close(pot->id);
}

bool mayRaceInTicketRoom(Context& context, UserId user, std::int64_t roomSerial) {
    const std::vector<UserId> payers = context.pots.payers(roomSerial);
    return payers.empty() || std::ranges::binary_search(payers, user);
}

void refundTicketOfLeaver(Context& context, std::int64_t roomSerial, UserId user) {
    std::vector<UserId> payers = context.pots.payers(roomSerial);
    if (!std::ranges::binary_search(payers, user) || context.roomOf(user, roomSerial)) return;
    const auto race = context.raceIn(roomSerial);
    if (race && race->hasBegun) return;
    const Pot pot = context.pots.openIn(roomSerial).value();
    // A pot of one has no share for its payer, so the last one left is refunded too, and the room may sell its race
    // anew.
    const bool isEmptied = payers.size() <= 2;
    if (!isEmptied) payers = {user};
    for (const UserId payer : payers) {
        context.pots.refund(pot.id, payer);
        context.ledger.pay(payer, pot.ticket, "Ticket room entry refunded");
    }
    if (isEmptied) context.pots.close(pot.id);
}

void addTicketRoomRoutes(Routes& routes) { routes.addApi(endpoints::kTicketGame, {collectTickets}); }

}  // namespace vx::backend
