// Coupons and gift cards. The codes are this server's own, and have no value anywhere else.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/prices.h"
#include "contract/web_fields.h"
#include "server/web/coupons.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"

namespace vx::backend {
namespace {

// Sells discount coupons and gift cards for credits, and shows gift cards again to whoever has the
// order's token. A purchase charges the player first and only then creates and stores the code. A
// gift card's path runs from placeOrder, which returns a token, through orderStatus, which turns
// the token into a link, to voucherPage, which serves that link. This name is both the route and
// the link's path, so the two stay in step.
constexpr char kVoucherPage[] = "voucher";
// The ceiling holds for one order; an account's orders are not added up here.
constexpr int kMostGiftCardDkk = 10'000;

HttpResponse buyCoupon(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const int percent = request.integer(webFields::createCoupon::kCouponDiscount, 1, 100);
    // Charged before the code exists, so a charge that throws leaves no coupon stored and no mail
    // written. A 25% coupon costs 25 times the price per percent.
    context.charge(user, percent * prices::kCouponPerPercent, fmt::format("Discount coupon, {}%", percent));
    const std::string code = issueCoupon(context, user, percent);
    return successWithMessage(fmt::format("Your {}% discount coupon is ready. Its code is {}", percent, code),
                              {{webFields::createCoupon::kCouponCode, code},
                               {webFields::createCoupon::kTotalBalance, context.wholeBalance(user)}});
}

HttpResponse placeOrder(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const int dkk = request.integer(webFields::placeOrder::kOrderValue, 1, kMostGiftCardDkk);
    context.charge(user, dkk * prices::kGiftCardPerDkk, fmt::format("SuperGiftCard, {} DKK", dkk));
    // The token finds the order, while the separately drawn code is the voucher itself. The reply
    // below carries just the token.
    const Order order{newToken(), newCode(4), dkk};
    context.belongings.addOrder(user, order);
    return success({{webFields::kToken, order.token}, {webFields::placeOrder::kBalance, context.wholeBalance(user)}});
}

HttpResponse myOrders(Context& context, const Request& request) {
    const auto row = [](const Order& order) -> JsonText::Members {
        // The voucher's code is left out of the list; a client passes the token on to orderStatus
        // to get it.
        return {{webFields::myOrders::kOrderToken, order.token}, {webFields::myOrders::kOrderValue, order.valueDkk}};
    };
    return success(
        {{webFields::myOrders::kOrders, JsonText::list(context.belongings.orders(context.signedIn(request)), row)}});
}

/// Knowing an order's token is all that it takes to see its voucher.
Order requestedOrder(Context& context, const Request& request) {
    const auto order = context.belongings.order(request.text(webFields::orderStatus::kOrderToken));
    require(order.has_value(), Status::NotFound, "There is no such order.");
    return *order;
}

HttpResponse orderStatus(Context& context, const Request& request) {
    const Order order = requestedOrder(context, request);
    // The page's name can follow directly because prepared() makes publicUrl end with a slash.
    const std::string url = fmt::format("{}{}?order_token={}", context.options.publicUrl, kVoucherPage, order.token);
    const JsonText voucher = JsonText::object(
        {{webFields::orderStatus::kValueCode, order.voucherCode}, {webFields::orderStatus::kValueUrl, url}});
    return success({{webFields::orderStatus::kOrder,
                     JsonText::object({{webFields::orderStatus::kValueCodes, JsonText::array({voucher})}})}});
}

HttpResponse voucherPage(Context& context, const Request& request) {
    const Order order = requestedOrder(context, request);
    return pageReply(fmt::format("SuperGiftCard {} DKK", order.valueDkk),
                     fmt::format("<code>{}</code><p>This voucher is a trophy of this Vorlix server. It has no value "
                                 "anywhere else.</p>",
                                 order.voucherCode));
}

}  // namespace

// Also issues the coupons that tournament racers win, so it charges nothing: a caller that sells
// one must charge first.
std::string issueCoupon(Context& context, UserId user, int percent) {
    const std::string code = newCode(3);
    // Only the hash of the code is stored with the percentage, so the code cannot be read back
    // later: the mail and the return value are what carry it to the player.
    context.belongings.addCoupon(user, hashToken(code), percent);
    context.mailTo(user, "Your Vorlix coupon", fmt::format("The code of your {}% coupon is {}", percent, code));
    return code;
}

void addVoucherRoutes(Routes& routes) {
    // With refusesInBody, a refusal such as a missing order is answered with status Ok and its
    // message in the body, instead of with its own status.
    routes.addApi(endpoints::kCreateCoupon, {.handler = buyCoupon, .refusesInBody = true});
    routes.addApi(endpoints::kPlaceOrder, {.handler = placeOrder, .refusesInBody = true});
    routes.addApi(endpoints::kMyOrders, {.handler = myOrders, .refusesInBody = true});
    routes.addApi(endpoints::kOrderStatus, {.handler = orderStatus, .refusesInBody = true});
    // Limited to GET, for which readRequest takes the fields from the query: that is where the
    // link carries order_token.
    routes.addSite(kVoucherPage, {voucherPage, Route::Method::Get});
}

}  // namespace vx::backend
