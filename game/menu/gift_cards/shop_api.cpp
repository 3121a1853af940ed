/*
 * Carries a gift-card order through its HTTP steps. BtnPlaceOrder sends the order, payFor
 * finalizes it by the id in the reply, and fetchVoucher uses the token in the next reply to ask
 * for the codes. The steps run as coroutines through SendRequest, which sees to a session and
 * sends it as a cookie. The session id is shared by the requests and kept between them. A step
 * that fails ends in failOrder, which hides the loading panel.
 */
#include "game/menu/gift_cards/shop_api.h"

#include <algorithm>
#include <cctype>

#include "contract/form.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/net/http_client.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"

namespace vx {
namespace {

constexpr int kLogInAttempts = 3;
constexpr float kLogInPause = 0.1f;
constexpr float kVoucherDelay = 1;
/// Kortiva wants a street even for a voucher that is never posted.
constexpr char kPlaceholderStreet[] = "Vorlix Paddock 1";
constexpr char kPayByInvoice[] = R"({"PaymentType": "Invoice", "DirectInvoicePayment": 1})";

const GiftCardAccount& account() { return buildSettings().giftCards; }

std::string addressOf(const std::string& path) { return account().url + path + "?format=json"; }

HttpRequest jsonPost(const std::string& path, std::string body) {
    return {"POST", addressOf(path), {{"Content-Type", "application/json"}}, std::move(body)};
}

KortivaOrderSchema orderOf(int dkk) {
    return {{{.RecipientInformation = {.Name = app().UserName, .Street = kPlaceholderStreet},
              .Quantity = 1,
              .ItemValue = dkk,
              .Product = {ShopAPI::superGiftCardID, "Api"},
              .OrderItemReference = "VorlixAPI"}}};
}

}  // namespace

void ShopAPI::Authenticate() {
    // Cleared before the routine starts, because LoadProducts waits for it to turn true and would
    // otherwise go on at once with the result of an earlier log-in.
    authSerivce = false;
    start(SendAuthRequest());
}

Routine ShopAPI::SendAuthRequest() {
    logInfo("Authenticating...");
    if (account().url.empty() || account().userName.empty() || account().password.empty()) {
        logWarning("No gift-card account is set");
    } else {
        const Fields form{{"UserName", account().userName}, {"Password", account().password}};
        const auto call = http().send(formRequest(addressOf("/auth"), form));
        co_await finished(call);
        if (call->failed()) {
            logFailure(call->error + " " + call->response.body);
        } else {
            takeSession(Json::parse(call->response.body)["SessionId"].text());
        }
    }
    // Reached after a missing account and a failed request as well; without that, LoadProducts
    // would wait for ever.
    authSerivce = true;
}

void ShopAPI::takeSession(const std::string& id) {
    // The id is put into a Cookie header, where a line break would begin another header and a
    // semicolon another cookie. An id such as "ab;c" is therefore dropped, and the log-in counts
    // as failed. The letter is unsigned because iscntrl is undefined for negative values.
    const auto breaksCookie = [](unsigned char letter) { return std::iscntrl(letter) || letter == ';'; };
    sessionID = std::ranges::any_of(id, breaksCookie) ? "" : id;
}

Routine ShopAPI::ensureSession() {
    // Does nothing while a session is held. If three log-ins fail, it ends after three pauses of
    // 0.1 seconds with sessionID still empty, so the caller has to check it.
    for (int attempt = 0; attempt < kLogInAttempts && sessionID.empty(); ++attempt) {
        co_await SendAuthRequest();
        if (sessionID.empty()) co_await seconds(kLogInPause);
    }
}

// The parameters are taken by value: the coroutine goes on after its caller has returned, when
// references to the caller's temporaries would dangle.
Routine ShopAPI::SendRequest(HttpRequest request, ResponseFunction respSuccess, ResponseFunction respFail) {
    co_await ensureSession();
    if (sessionID.empty()) co_return failOrder("no log-in succeeded");
    request.headers.emplace_back("Cookie", "ss-id=" + sessionID);
    const auto call = http().send(std::move(request));
    co_await finished(call);
    if (call->failed()) logFailure(call->error);
    (call->failed() ? respFail : respSuccess)(call->response.body);
}

void ShopAPI::GetProducts(ResponseFunction respSuccess, ResponseFunction respFail) {
    start(LoadProducts(respSuccess, respFail));
}

Routine ShopAPI::LoadProducts(ResponseFunction respSuccess, ResponseFunction respFail) {
    for (int attempt = 0; attempt < kLogInAttempts; ++attempt) {
        Authenticate();
        while (!authSerivce) co_await seconds(kLogInPause);
        // Uses up the attempt without reaching SendRequest, whose own log-ins would otherwise
        // multiply the tries.
        if (sessionID.empty()) continue;
        co_await SendRequest(getRequest(addressOf("/products")), respSuccess, respFail);
        // Only the log-in is repeated. Once the request has been sent, one of the callbacks has
        // had its answer.
        break;
    }
}

void ShopAPI::Order(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail) {
    start(OrderRequest(std::move(order), respSuccess, respFail));
}

Routine ShopAPI::OrderRequest(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail) {
    // This is no coroutine itself: the JSON is written before SendRequest is called, so the order
    // need not outlive this function.
    return SendRequest(jsonPost("/orders", order.toJson()), respSuccess, respFail);
}

void ShopAPI::FinalizeOrder(int orderID, ResponseFunction respSuccess, ResponseFunction respFail) {
    start(FinalizeOrderRequest(orderID, respSuccess, respFail));
}

Routine ShopAPI::FinalizeOrderRequest(int orderID, ResponseFunction respSuccess, ResponseFunction respFail) {
    return SendRequest(jsonPost("/orders/" + toText(orderID) + "/finalize", kPayByInvoice), respSuccess, respFail);
}

void ShopAPI::GetOrderStatus(std::string orderToken, ResponseFunction respSuccess, ResponseFunction respFail,
                             float delay) {
    start(RequestOrderStatus(std::move(orderToken), respSuccess, respFail, delay));
}

Routine ShopAPI::RequestOrderStatus(std::string orderToken, ResponseFunction respSuccess, ResponseFunction respFail,
                                    float delay) {
    co_await seconds(delay);
    // Encoding keeps a slash or a question mark in the token from changing the address.
    const std::string path = "/orders/" + percentEncode(orderToken) + "/status";
    co_await SendRequest(getRequest(addressOf(path)), respSuccess, respFail);
}

void ShopAPI::BtnPlaceOrder(int dkkPrice) {
    loadingPanel->setActive(true);
    Order(orderOf(dkkPrice), {this, [=, this](const std::string& reply) { payFor(dkkPrice, Json::parse(reply)); }},
          {this, &ShopAPI::failOrder});
}

void ShopAPI::payFor(int dkkPrice, const Json& order) {
    const std::optional<int> orderID = parseInt(order["OrderId"].text());
    // An id that is no number ends the order here, before anything is finalized.
    if (!orderID) return failOrder("the order has no id");
    FinalizeOrder(*orderID, {this, [=, this](const std::string& reply) { fetchVoucher(dkkPrice, Json::parse(reply)); }},
                  {this, &ShopAPI::failOrder});
}

void ShopAPI::fetchVoucher(int dkkPrice, const Json& paidOrder) {
    const std::string orderToken = paidOrder["OrderToken"].text();
    if (orderToken.empty()) return failOrder("the order has no token");
    const auto show = [this, dkkPrice](const std::string& status) {
        showVoucher(dkkPrice, Json::parse(status)["ValueCodes"]);
        loadingPanel->setActive(false);
    };
    GetOrderStatus(orderToken, {this, show}, {this, &ShopAPI::failOrder}, kVoucherDelay);
}

// Also serves as the failure callback of the three steps, so the reason may be a response body
// from the service.
void ShopAPI::failOrder(const std::string& reason) {
    logFailure(reason);
    loadingPanel->setActive(false);
}

void ShopAPI::logFailure(std::string text) const {
    for (const std::string& secret : {account().userName, account().password, sessionID}) {
        // An empty value would match anywhere in the text, so it is kept away from replaceAll.
        if (!secret.empty()) text = replaceAll(std::move(text), secret, "***");
    }
    logWarning("Kortiva: " + text);
}

}  // namespace vx
