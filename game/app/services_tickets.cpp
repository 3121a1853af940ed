// The service client: tickets, event lists and coupons.
#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

// Only the path is given here, so the other settings keep the defaults of Endpoint.
constexpr Endpoint kAvailableTicket{endpoints::kAvailableTicket};
constexpr Endpoint kGetTickets{endpoints::kGetTickets};
// Naming the members lets these set the log while the failure setting keeps its default.
constexpr Endpoint kTicketPurchase{.path = endpoints::kTicketPurchase, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kTicketRepurchase{.path = endpoints::kTicketRepurchase, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kTicketGame{.path = endpoints::kTicketGame, .log = Endpoint::Log::FailureOnly};
// These replies hold codes.
constexpr Endpoint kBuyTicketForRoom{.path = endpoints::kBuyTicketForRoom, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kCreateCoupon{.path = endpoints::kCreateCoupon, .log = Endpoint::Log::FailureOnly};

}  // namespace

// Passes 0 as the event to the overload below. There the event comes before the ticket type and
// both are ints, so a swap of the two would still compile.
void ServicesHandler::BuyTicket(int ticketType, ResponseFunction success, ResponseFunction failure) {
    BuyTicket(0, ticketType, success, failure);
}

// The fields are built from the inside out: the ticket type goes through withToken, and withEvent
// then takes that result together with the event.
void ServicesHandler::BuyTicket(int eventID, int ticketType, ResponseFunction success, ResponseFunction failure) {
    request(kTicketPurchase, withEvent(withToken({{webFields::events::kTicketType, toText(ticketType)}}), eventID),
            success, failure);
}

// The event goes in as an ordinary field here, not through withEvent, so the request names it
// whatever its value, 0 included.
void ServicesHandler::ReBuyTicket(int eventID, int heat, ResponseFunction success, ResponseFunction failure) {
    request(kTicketRepurchase,
            withToken({{webFields::kEventId, toText(eventID)}, {webFields::events::kHeat, toText(heat)}}), success,
            failure);
}

// The event follows the callbacks here, while in the purchase calls it comes first.
void ServicesHandler::LoadAvailableTickets(ResponseFunction success, ResponseFunction failure, int eventID) {
    request(kAvailableTicket, withEvent(withToken(), eventID), success, failure);
}

// Fetches the event list that belongs to a heat. The chosen path stays in eventListPath_ between
// calls, so a name found in no list repeats the last choice: after a known name, an unknown one
// fetches the same list again.
void ServicesHandler::UpcomingEvents(const std::string& heatName, ResponseFunction success, ResponseFunction failure) {
    // Without an earlier choice the first list serves. This has to come before the log line,
    // because appending a null pointer to a string is undefined.
    if (!eventListPath_) eventListPath_ = endpoints::kEventLists[0].path;
    for (const endpoints::EventList& list : endpoints::kEventLists) {
        // The match is exact and the loop runs on after it, so of two lists with the same name the
        // later one would win.
        if (heatName == list.heatName) eventListPath_ = list.path;
    }
    logInfo("<color=teal> Event URL : " + ServicesURL() + eventListPath_ + "</color>");
    // The endpoint is made on the spot because its path is known only at run time. It is a GET and
    // is handed no fields, not even the token.
    request({.path = eventListPath_, .log = Endpoint::Log::FailureOnly, .method = Endpoint::Method::Get}, {}, success,
            failure);
}

void ServicesHandler::GPE_GetTickets_Call(ResponseFunction success, ResponseFunction failure) {
    request(kGetTickets, withToken(), success, failure);
}

void ServicesHandler::AfterPayment_Buy_GPET(float ticketPrice, const std::string& roomID, ResponseFunction success,
                                            ResponseFunction failure) {
    request(kBuyTicketForRoom,
            withToken({{webFields::tournaments::kRoomId, roomID},
                       {webFields::tournaments::kTicketPrice, toText(ticketPrice)}}),
            success, failure);
}

void ServicesHandler::GPEvent_Buy_DiscountCoupon_Call(int discounNo, ResponseFunction success,
                                                      ResponseFunction failure) {
    request(kCreateCoupon, withToken({{webFields::createCoupon::kCouponDiscount, toText(discounNo)}}), success,
            failure);
}

// Both values arrive as finished text and go out as they are, so the caller decides how the price
// is written and how the ids are joined. As both are strings, swapping them would still compile.
void ServicesHandler::TRGameBalanceDeduction(const std::string& price, const std::string& playerIDs,
                                             ResponseFunction success, ResponseFunction failure) {
    request(kTicketGame,
            withToken({{webFields::ticketGame::kRoomTicket, price}, {webFields::ticketGame::kIds, playerIDs}}), success,
            failure);
}

}  // namespace vx
