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
    authSerivce = true;
}

void ShopAPI::takeSession(const std::string& id) {
    const auto breaksCookie = [](unsigned char letter) { return std::iscntrl(letter) || letter == ';'; };
    sessionID = std::ranges::any_of(id, breaksCookie) ? "" : id;
}

Routine ShopAPI::ensureSession() {
    for (int attempt = 0; attempt < kLogInAttempts && sessionID.empty(); ++attempt) {
        co_await SendAuthRequest();
        if (sessionID.empty()) co_await seconds(kLogInPause);
    }
}

Routine ShopAPI::SendRequest(HttpRequest request, ResponseFunction respSuccess, ResponseFunction respFail) {
    co_await ensureSession();
    if (sessionID.empty()) co_return;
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
        if (sessionID.empty()) continue;
        co_await SendRequest(getRequest(addressOf("/products")), respSuccess, respFail);
        break;
    }
}

void ShopAPI::Order(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail) {
    start(OrderRequest(std::move(order), respSuccess, respFail));
}

Routine ShopAPI::OrderRequest(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail) {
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
    const std::string path = "/orders/" + percentEncode(orderToken) + "/status";
    co_await SendRequest(getRequest(addressOf(path)), respSuccess, respFail);
}

void ShopAPI::BtnPlaceOrder(int dkkPrice) {
    loadingPanel->setActive(true);
    start(buyVoucher(dkkPrice));
}

Routine ShopAPI::buyVoucher(int dkkPrice) {
    // Each step takes the reply out, so a request that fails or is dropped leaves the next step with none.
    Json reply;
    const ResponseFunction keep{this, [&reply](const std::string& text) { reply = Json::parse(text); }};
    const ResponseFunction refused{this, &ShopAPI::logFailure};

    co_await OrderRequest(orderOf(dkkPrice), keep, refused);
    const std::optional<int> orderID = parseInt(std::exchange(reply, {})["OrderId"].text());
    if (!orderID) co_return failOrder("it was not taken");

    co_await FinalizeOrderRequest(*orderID, keep, refused);
    const std::string orderToken = std::exchange(reply, {})["OrderToken"].text();
    if (orderToken.empty()) co_return failOrder("it was not finalised");

    co_await RequestOrderStatus(orderToken, keep, refused, kVoucherDelay);
    if (!reply.exists()) co_return failOrder("its status is unknown");
    showVoucher(dkkPrice, reply["ValueCodes"]);
    loadingPanel->setActive(false);
}

void ShopAPI::failOrder(const std::string& reason) {
    logWarning("The gift-card order failed: " + reason);
    loadingPanel->setActive(false);
}

void ShopAPI::logFailure(std::string text) const {
    for (const std::string& secret : {account().userName, account().password, sessionID}) {
        if (!secret.empty()) text = replaceAll(std::move(text), secret, "***");
    }
    logWarning("Kortiva: " + text);
}

}  // namespace vx
