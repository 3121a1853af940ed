// The service client: strat parts, the hall of fame, gift cards and the menu's videos.
#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/modes.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr Endpoint kPurchaseStratPart{endpoints::kPurchaseStratPart};
constexpr Endpoint kMyStratParts{endpoints::kMyStratParts};
constexpr Endpoint kHallOfFameSchool{endpoints::kHallOfFameSchool};
constexpr Endpoint kHallOfFame{endpoints::kHallOfFame};
// Successful replies of these endpoints stay out of the log; only failures are noted.
constexpr Endpoint kStratPartPrice{.path = endpoints::kStratPartPrice, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kMostUsedStratParts{.path = endpoints::kMostUsedStratParts, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kMenuVideos{.path = endpoints::kMenuVideos, .log = Endpoint::Log::FailureOnly};
// These replies hold order tokens and vouchers.
constexpr Endpoint kPlaceOrder{.path = endpoints::kPlaceOrder, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kMyOrders{.path = endpoints::kMyOrders, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kOrderStatus{.path = endpoints::kOrderStatus, .log = Endpoint::Log::FailureOnly};

}  // namespace

void ServicesHandler::GetStratPartPrice(const std::string& part, ResponseFunction success, ResponseFunction failure) {
    request(kStratPartPrice, withToken({{webFields::stratPartPrice::kStratPart, part}}), success, failure);
}

// Names the part in the same field as `GetStratPartPrice`, so the endpoint alone makes the
// difference between asking the price and buying.
void ServicesHandler::AddStratPartOnServer(const std::string& part, ResponseFunction success,
                                           ResponseFunction failure) {
    request(kPurchaseStratPart, withToken({{webFields::stratPartPrice::kStratPart, part}}), success, failure);
}

// Without an argument `withToken` yields a form that holds just the token.
void ServicesHandler::GetMyStratParts(ResponseFunction success, ResponseFunction failure) {
    request(kMyStratParts, withToken(), success, failure);
}

void ServicesHandler::MostUsedStratparts(ResponseFunction success, ResponseFunction failure) {
    request(kMostUsedStratParts, withToken(), success, failure);
}

// Each call takes a new number, and an answer is passed on only while its number is still the
// latest. The earlier request is not cancelled: it runs to its end and is logged, but neither of
// its callbacks is called.
void ServicesHandler::GetHallOfFame(Mode mode, ResponseFunction success, ResponseFunction failure) {
    // The number is raised once, when this lambda is made, so the success and failure wrappers
    // share it. If request 5 starts while 4 is under way, the answer to 4 finds 5 in
    // `hallOfFameRequest_` and is dropped.
    const auto whileLatest = [this, number = ++hallOfFameRequest_](ResponseFunction callback) {
        return ResponseFunction(this, [this, number, callback](const std::string& text) {
            if (number == hallOfFameRequest_) callback(text);
        });
    };
    // The form is empty and carries no token; the level goes at the end of the path instead. Any
    // ranking other than `Points` uses the school list.
    request(rankingOf(mode) == Ranking::Points ? kHallOfFame : kHallOfFameSchool, {}, whileLatest(success),
            whileLatest(failure), toText(webLevel(mode)));
}

void ServicesHandler::PlaceOrder(int valueInDkk, ResponseFunction success, ResponseFunction failure) {
    request(kPlaceOrder, withToken({{webFields::placeOrder::kOrderValue, toText(valueInDkk)}}), success, failure);
}

void ServicesHandler::LoadMyOrders(ResponseFunction success, ResponseFunction failure) {
    request(kMyOrders, withToken(), success, failure);
}

void ServicesHandler::CheckOrderStatus(const std::string& orderToken, ResponseFunction success,
                                       ResponseFunction failure) {
    // The order token is the only field; the player's own token is not sent.
    request(kOrderStatus, {{webFields::orderStatus::kOrderToken, orderToken}}, success, failure);
}

void ServicesHandler::MainMenu_Videos(ResponseFunction success, ResponseFunction failure) {
    request(kMenuVideos, withToken(), success, failure);
}

}  // namespace vx
