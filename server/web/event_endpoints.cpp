// Events: their lists, the tickets for racing and watching, and a player's run through the heats.
#include <fmt/format.h>

#include <algorithm>

#include "contract/endpoints.h"
#include "contract/prices.h"
#include "contract/room_state.h"
#include "contract/web_fields.h"
#include "server/web/dates.h"
#include "server/web/routes.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

namespace events = webFields::events;

constexpr int kEventHeats = 3;
constexpr int kRacerTicket = 1;
constexpr int kSpectatorTicket = 2;
/// The tournament lobby asks for spectator tickets under this id.
constexpr RowId kOtherSpectatorStock = 12;
/// The game opens a heat's room for two racers at the least, and starts its race only once the room is full.
constexpr std::size_t kLeastHeatRacers = 2;

JsonText eventObject(const Event& event, int level, const Season& season) {
    return JsonText::object({{events::kId, event.id},
                             {events::kTitle, event.title},
                             {events::kLocation, event.location},
                             {events::kMessage, event.message},
                             {events::kStartDate, season.startDate},
                             {events::kStartTime, Season::kStartTime},
                             {events::kEndDate, season.endDate},
                             {events::kEndTime, Season::kEndTime},
                             {events::kCanJoin, events::kCanJoinYes},
                             {events::kLevel, level},
                             {events::kFirstPrize, event.podium[0]},
                             {events::kSecondPrize, event.podium[1]},
                             {events::kThirdPrize, event.podium[2]}});
}

HttpResponse eventList(Context& context, std::string_view heatName) {
    const Season season(context.db.now());
    std::vector<JsonText> list;
    for (const Event& event : context.catalogue.events()) {
        if (heatName.empty() || event.heatName == heatName) list.push_back(eventObject(event, event.level, season));
    }
    return jsonReply(JsonText::array(list));
}

/// The menu has words for three stages, so it is shown the first tournament: one room of each stage.
HttpResponse tournamentStageList(Context& context) {
    const Season season(context.db.now());
    std::vector<JsonText> list;
    for (const TournamentRoom& room : context.tournaments.rooms()) {
        if (room.stage != std::ssize(list) + 1 || room.stage > kEventHeats) continue;
        list.push_back(
            eventObject({.id = room.id, .title = room.tournamentTitle, .podium = room.podium}, room.stage, season));
    }
    return jsonReply(JsonText::array(list));
}

RowId requestedEventId(const Request& request) {
    return request.has(events::kEventId) ? request.integer(events::kEventId) : 0;
}

Event requestedEvent(Context& context, const Request& request) {
    const auto event = context.catalogue.event(requestedEventId(request));
    require(event.has_value(), Status::NotFound, "There is no such event.");
    return *event;
}

HttpResponse ticketReply(Context& context, UserId user, RowId stock) {
    return success({{events::kTickets, context.belongings.tickets(user, stock)},
                    {events::kRemainingBalance, context.wholeBalance(user)}});
}

HttpResponse availableTickets(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const RowId event = requestedEventId(request);
    const RowId stock = event == kOtherSpectatorStock ? kSpectatorStock : event;
    if (context.belongings.tickets(user, stock) == 0) return failure("You hold no ticket.", {{events::kTickets, 0}});
    return ticketReply(context, user, stock);
}

HttpResponse buyTicket(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    if (request.integer(events::kTicketType, kRacerTicket, kSpectatorTicket) == kSpectatorTicket) {
        context.charge(user, prices::kSpectatorTicket, "Spectator ticket");
        context.belongings.addTicket(user, kSpectatorStock);
        return ticketReply(context, user, kSpectatorStock);
    }
    const Event event = requestedEvent(context, request);
    if (context.belongings.tickets(user, event.id) == 0) {
        context.charge(user, prices::kEventTicket, "Event ticket: " + event.title);
        context.belongings.addTicket(user, event.id);
    }
    return ticketReply(context, user, event.id);
}

/// A run ends with the first heat that is lost.
bool isKnockedOut(const std::vector<HeatResult>& run) { return !run.empty() && run.back().place > kPodiumPlaces; }

HttpResponse rejoin(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const Event event = requestedEvent(context, request);
    const int heat = request.integer(events::kHeat, 1, kEventHeats);
    const auto run = context.results.heats(user, event.id);
    // The heat is open already, as after a rejoin whose reply was lost: asking again costs nothing.
    if (!isKnockedOut(run) && heat == nextHeat(run) && context.belongings.tickets(user, event.id) > 0) {
        return ticketReply(context, user, event.id);
    }
    require(isKnockedOut(run) && heat < nextHeat(run), Status::Conflict, "You cannot rejoin this heat.");
    context.charge(user, heat * prices::kRejoinPerHeat, fmt::format("Rejoin {}, heat {}", event.title, heat));
    context.results.eraseHeatsFrom(user, event.id, heat);
    return ticketReply(context, user, event.id);
}

JsonText::Members heatRow(const HeatResult& result) {
    return {
        {events::kSubLevel, result.heat}, {events::kPositionInRace, result.place}, {events::kHeatPrize, result.prize}};
}

HttpResponse heatState(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const RowId event = requestedEventId(request);
    std::vector<HeatResult> run;
    if (event != kSchoolGrandPrix || request.integer(events::kLevel) == kGrandPrixLevel) {
        run = context.results.heats(user, event);
    }
    // After a lost heat too: the screens read the earlier heats only from heat 2 on.
    const int heat = event == kSchoolGrandPrix ? nextHeat(run) : std::min(nextHeat(run), kEventHeats);
    return success({{events::kMySublevel, heat}, {events::kPervious, JsonText::list(run, heatRow)}});
}

}  // namespace

int nextHeat(const std::vector<HeatResult>& run) { return run.empty() ? 1 : run.back().heat + 1; }

double settleEventHeat(Context& context, UserId user, RowId eventId, const RaceReport& report,
                       std::optional<std::int64_t> roomSerial) {
    // The game also sends its last event's id with the races of other modes.
    const auto event = context.catalogue.event(eventId);
    if (!event || event->level != report.level || context.belongings.tickets(user, eventId) == 0) return 0;
    const auto run = context.results.heats(user, eventId);
    const int heat = report.subLevel;
    if (isKnockedOut(run) || heat != nextHeat(run)) return 0;

    // Only a race against others that the room service saw in one of the event's own rooms, each for one heat.
    if (!roomSerial) roomSerial = context.latestRaceOf(user);
    const auto race = roomSerial ? context.raceIn(*roomSerial) : std::nullopt;
    if (!race || race->lobby != eventLobbyName(eventId) || race->racers.size() < kLeastHeatRacers ||
        context.races.roomOfLastHeat(user) == *roomSerial) {
        return 0;
    }
    const auto agreed = placeAgreedWithRace(
        context, *roomSerial, user, {.place = report.place, .eventId = eventId, .level = report.level, .heat = heat});
    if (!agreed) return 0;
    const int place = *agreed;
    context.races.markHeatPaid(race->number, user);

    // A heat counts however fast it comes, but pays only at the pace of a real race.
    float prize = prizes::TournamentPrizeForLevel(event->level, heat, place, event->podium);
    if (prize > 0 && !mayPayRace(context, user, report.level)) prize = 0;
    context.ledger.pay(user, prize, fmt::format("{}, heat {}, place {}", event->title, heat, place));
    if (heat == kEventHeats && place <= kPodiumPlaces) {
        context.belongings.useTicket(user, eventId);
        context.results.eraseHeatsFrom(user, eventId, 1);
    } else {
        context.results.setHeat(user, eventId, {heat, place, static_cast<int>(prize)});
    }
    return prize;
}

void addEventRoutes(Routes& routes) {
    for (const endpoints::EventList& list : endpoints::kEventLists) {
        const auto serve = [heatName = std::string_view(list.heatName)](Context& context, const Request&) {
            return heatName == "GPE" ? tournamentStageList(context) : eventList(context, heatName);
        };
        routes.addApi(list.path, {serve, Route::Method::Get});
    }
    routes.addApi(endpoints::kAvailableTicket, {availableTickets});
    routes.addApi(endpoints::kTicketPurchase, {.handler = buyTicket, .refusesInBody = true});
    routes.addApi(endpoints::kTicketRepurchase, {.handler = rejoin, .refusesInBody = true});
    routes.addApi(endpoints::kSubLevel, {heatState});
}

}  // namespace vx::backend
