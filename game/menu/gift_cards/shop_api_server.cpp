/*
 * Places gift-card orders through the game's service and shows how they end. OrderRequest sends
 * the order and, after a pause, hands the reply to takeOrderReply, which takes over the new
 * balance and asks for the status. takeStatusReply then shows the voucher. Success and failure
 * alike finish in endOrder, which hides the loading panel.
 */
#include "game/menu/gift_cards/shop_api_server.h"

#include <fmt/format.h>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

/// The time that the voucher is given to become ready.
constexpr float kVoucherDelay = 1;

}  // namespace

void ShopAPIServer::onStart() {
    // An order's token alone fetches its voucher, so only the number of orders is logged.
    const auto count = [](const std::string& reply) {
        logInfo(fmt::format("<color=teal>Orders: {}</color>", Json::parse(reply)[webFields::myOrders::kOrders].size()));
    };
    const auto failed = [](const std::string& reply) { logWarning("<color=red>Orders: " + reply + "</color>"); };
    service().LoadMyOrders({this, count}, {this, failed});
}

void ShopAPIServer::onTermsNotAgreed() { ShowMessage("You have to agree Kortiva terms to get voucher code."); }

void ShopAPIServer::ShowMessage(const std::string& msg) {
    messageText->text = escapeTags(msg);
    messagePanel->setActive(true);
}

void ShopAPIServer::BtnPlaceOrder(int dkkPrice) { OrderRequest(dkkPrice); }

void ShopAPIServer::OrderRequest(int dkkPrice) {
    const auto placed = [this, dkkPrice](const std::string& reply) {
        // The reply is captured by value, since the delayed call runs after this callback has
        // returned.
        after(kVoucherDelay, [this, dkkPrice, reply] { takeOrderReply(dkkPrice, Json::parse(reply)); });
    };
    const auto failed = [this](const std::string& reply) {
        logWarning("Order failed: " + reply);
        // An empty reply carries no failed status, so the loading panel goes away without a
        // message.
        endOrder({});
    };
    service().PlaceOrder(dkkPrice, {this, placed}, {this, failed});
    loadingPanel->setActive(true);
}

void ShopAPIServer::takeOrderReply(int dkkPrice, const Json& reply) {
    if (reply[webFields::kStatus] != webFields::kSucceeded) return endOrder(reply);
    if (const std::optional<float> balance = parseFloat(reply[webFields::placeOrder::kBalance].text())) {
        app().VorlixCredits = *balance;
        showBalance();
    } else {
        // The order itself has succeeded, so an unreadable balance is only logged: the old figure
        // stays and the voucher is still fetched.
        logWarning("Parse error: the order's balance is no number");
    }
    RequestOrderStatus(reply[webFields::kToken].text(), dkkPrice);
}

void ShopAPIServer::RequestOrderStatus(const std::string& orderToken, int dkkPrice) {
    service().CheckOrderStatus(
        orderToken,
        {this, [this, dkkPrice](const std::string& reply) { takeStatusReply(dkkPrice, Json::parse(reply)); }},
        {this, [this](const std::string&) { endOrder({}); }});
}

void ShopAPIServer::takeStatusReply(int dkkPrice, const Json& reply) {
    const Json codes = reply[webFields::orderStatus::kOrder][webFields::orderStatus::kValueCodes];
    // Without codes the voucher panel is not opened and the details stay in view.
    if (reply[webFields::kStatus] == webFields::kSucceeded && codes.size() > 0) showVoucher(dkkPrice, codes);
    // Needed after a success too, because showVoucher leaves the loading panel alone.
    endOrder(reply);
}

void ShopAPIServer::endOrder(const Json& reply) {
    if (reply[webFields::kStatus] == webFields::kFailed) ShowMessage(reply[webFields::kMessage].text());
    loadingPanel->setActive(false);
}

}  // namespace vx
