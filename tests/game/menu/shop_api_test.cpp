// The direct client of the gift-card service, over real HTTP.
#include "game/menu/gift_cards/shop_api.h"

#include <gmock/gmock.h>

#include "content/screens/gift_card_screen.h"
#include "contract/form.h"
#include "engine/net/curl_transport.h"
#include "engine/services/device.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "tests/support/driver.h"
#include "tests/support/http_double.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

// The same value is the account's password, the one expected in the log-in form, and part of a
// refused log-in's answer, so that any trace of it in the log can be found.
constexpr char kPassword[] = "11111111-2222-3333-4444-555555555555";

// Runs the shop's screen with a real curl transport against a local double of the service. The
// double answers only when a test lets it, so game and service take turns in one loop.
class ShopApiTest : public ::testing::Test {
protected:
    ShopApiTest() {
        kortiva.answers = soundAnswers();
        game.step(2);
        app().UserName = "Astrid";
        // An arbitrary small balance. It must be the same after an order, as this client sells
        // nothing for credits.
        app().VorlixCredits = 7;
    }

    // One sound answer for each step of an order. The token "../a?b" holds signs with a meaning in
    // a URL, so the status is found only if they arrive escaped, as ..%2Fa%3Fb. Two codes are
    // returned, and the screen shows the last.
    static std::map<std::string, HttpResponse> soundAnswers() {
        return {{"/auth", {200, {}, R"({"SessionId": "s3ss10n"})"}},
                {"/products", {200, {}, "[100160]"}},
                {"/orders", {200, {}, R"({"OrderId": 12})"}},
                {"/orders/12/finalize", {200, {}, R"({"OrderToken": "../a?b"})"}},
                {"/orders/..%2Fa%3Fb/status", {200, {}, R"({"ValueCodes": [{"ValueCode": "ONE"},
                    {"ValueCode": "TWO", "ValueUrl": "https://kortiva.example/two"}]})"}}};
    }

    void connect(Runtime& runtime) {
        runtime.install(std::make_shared<HttpClient>(makeCurlTransport()));
        // The game's own requests go to a port on which nothing listens.
        runtime.get<BuildSettings>().serverUrl = "http://127.0.0.1:1/";
        runtime.get<BuildSettings>().giftCards = {kortiva.url(), "paddock", kPassword};
    }

    void buildShop() {
        shop = createObject("Shop").add<ShopAPI>();
        kit::canvas("Canvas", {kit::sheet("Shelf", {giftCardShelf(*shop)}), giftCardDialogs(*shop)});
    }

    // The double is served on each pass before the condition is checked. A plain wait would never
    // see an answer.
    void serveUntil(const std::function<bool()>& done) {
        game.waitUntil([&] {
            kortiva.serve();
            return done();
        });
    }

    // The loading panel goes away after a failure as well as after a success, so this also returns
    // when an order fails.
    void order() {
        for (const char* control : {"50 DKK", "I agree to Kortiva's terms", "Order"}) game.press(control);
        serveUntil([&] { return !shop->loadingPanel->activeSelf(); });
    }

    // Gives method, URL and cookie of each request, with "-" for no cookie, so one comparison
    // covers the order of the calls and the session they carry.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        for (const HttpRequest& request : kortiva.received) {
            lines.push_back(request.method + " " + request.url + " " +
                            std::string(findHeader(request.headers, "Cookie").value_or("-")));
        }
        return lines;
    }

    // The double and the shop come before the game, whose hooks read the double's address and fill
    // in the shop.
    HttpDouble kortiva;
    Ref<ShopAPI> shop;
    Driver game{{.prepare = [this](Runtime& runtime) { connect(runtime); }, .scene = [this] { buildShop(); }}};
};

TEST_F(ShopApiTest, AnOrderLogsInOnceAndEndsWithItsVoucher) {
    order();
    ASSERT_THAT(requests(), ElementsAre("POST /auth?format=json -", "POST /orders?format=json ss-id=s3ss10n",
                                        "POST /orders/12/finalize?format=json ss-id=s3ss10n",
                                        "GET /orders/..%2Fa%3Fb/status?format=json ss-id=s3ss10n"));
    EXPECT_EQ(decodeForm(kortiva.received[0].body), (Fields{{"UserName", "paddock"}, {"Password", kPassword}}));
    EXPECT_EQ(kortiva.received[1].body,
              R"({"OrderItems":[{"RecipientInformation":{"Name":"Astrid","Attention":"","Street":"Vorlix Paddock 1",)"
              R"("Street2":"","Zip":"","City":"","CountryCode":"","Auxiliary":""},"Quantity":1,"ItemValue":50,)"
              R"("Product":{"ProductId":100160,"DeliveryMethod":"Api"},"GiftwrapQuantity":0,)"
              R"("OrderItemReference":"VorlixAPI"}]})");
    EXPECT_EQ(findHeader(kortiva.received[2].headers, "Content-Type"), "application/json");
    EXPECT_TRUE(game.sees("Redeem Code: TWO"));
    game.press("Redeem");
    EXPECT_THAT(device().openedLinks(), ElementsAre("https://kortiva.example/two"));
    EXPECT_EQ(app().VorlixCredits, 7);

    std::string products;
    shop->GetProducts({shop.get(), [&](const std::string& reply) { products = reply; }}, {});
    serveUntil([&] { return !products.empty(); });
    // The order made four requests, so index 4 is the first one made for the products: a log-in of
    // its own.
    EXPECT_EQ(requests().at(4), "POST /auth?format=json -");
    EXPECT_EQ(products, "[100160]");
}

TEST_F(ShopApiTest, EveryFailedOrderFreesTheScreenAndLogsNoSecret) {
    // The session is kept once a log-in has succeeded, so those that fail come first.
    const std::tuple<const char*, HttpResponse, std::size_t> cases[] = {
        {"/auth", {401, {}, std::string("Wrong password ") + kPassword}, 3},
        {"/auth", {200, {}, R"({"SessionId": "a\r\nX-Admin: 1"})"}, 3},
        {"/auth", {200, {}, R"({"SessionId": "a; admin=1"})"}, 3},
        {"/orders", {200, {}, R"({"OrderId": "12.5"})"}, 2},
        {"/orders", {500, {}, "No stock for s3ss10n"}, 1},
        {"/orders/12/finalize", {200, {}, R"({"OrderToken": ""})"}, 2},
        {"/orders/..%2Fa%3Fb/status", {503, {}, ""}, 3}};
    // The two odd session ids would add a header line or a second cookie if they were sent on, so
    // they count as failed log-ins. The first broken order still needs a log-in, which makes two
    // requests. The next one reuses the session and makes one, and a failure at the status comes
    // after three.
    for (const auto& [path, answer, requestCount] : cases) {
        // Sound answers are restored first, so each case breaks a single step.
        kortiva.answers = soundAnswers();
        kortiva.answers[path] = answer;
        kortiva.received.clear();
        order();
        EXPECT_EQ(kortiva.received.size(), requestCount) << path << answer.body;
        // Proves that the screen can be used again, and closes the dialog for the next order.
        game.press("Cancel");
    }
    // The service's reason is logged, but without the session id that stood in the same answer.
    EXPECT_TRUE(game.logged("No stock"));
    EXPECT_FALSE(game.logged(kPassword));
    EXPECT_FALSE(game.logged("s3ss10n"));
}

TEST_F(ShopApiTest, WithoutAnAccountNothingIsSent) {
    // The account is taken away after the screen was built, so it has to be checked when the order
    // is placed.
    buildSettings().giftCards.password.clear();
    order();
    EXPECT_THAT(requests(), ElementsAre());
}

}  // namespace
}  // namespace vx
