/*
 * Buys from the service's shops and checks prices, limits and refusals against the player's
 * credits and the lists of what she owns. Credits come from signUp or grantCredits, and balance
 * compares the total with the ledger, so a sale that left no entry would show.
 */
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using Shops = ServiceTest;

TEST_P(Shops, ChargeTheirOwnPriceAndNeverOverdraw) {
    // The last figure is the price that must be charged; a price of 1 in the fields is only the
    // client's claim and must not matter.
    const std::tuple<const char*, Fields, double> goods[] = {
        {kPurchaseStratPart, {{"strat_part", "WEATHER_PART"}, {"price", "1"}}, 5'000},
        {kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "2"}}, 100'000},
        {kTicketPurchase, {{"ticket_type", "2"}, {"event_id", "12"}}, 10'000},
        {kBuyTicketForRoom, {{"room_id", "1"}, {"ticketPrice", "1"}}, 3'000'000},
        {kGpeSpectatorTicket, {{"room_id", "1"}, {"buyStatus", "1"}}, 150'000},
        {kCreateCoupon, {{"coupon_discount", "25"}}, 250'000},
        {kPlaceOrder, {{"order_value", "50"}}, 1'000'000},
    };
    const Player ada = signUp("ada");
    for (const auto& [path, fields, price] : goods) {
        // A quarter credit too little must be refused. The balance shown is rounded down, so
        // 4,999.75 reads as 4999, which is price - 1. The missing quarter then completes the
        // purchase and leaves 0 for the next.
        service->grantCredits(ada.id, price - 0.25);
        const std::string mailBefore = outbox();
        const Answer refusal = post(ada, path, fields);
        EXPECT_EQ(refusal.status, std::string_view(path) == kPurchaseStratPart ? 402 : 200) << path;
        EXPECT_EQ(refusal["status"], "error") << path;
        EXPECT_EQ(outbox(), mailBefore);
        EXPECT_EQ(post(ada, kDsLevel)["total_balance"], price - 1);

        service->grantCredits(ada.id, 0.25);
        EXPECT_TRUE(post(ada, path, fields).succeeded()) << path;
        EXPECT_EQ(balance(ada), 0) << path;
    }
    EXPECT_EQ(post(ada, kMyStratParts)["WEATHER_PART"], "1");
    EXPECT_EQ(post(ada, kAvailableTicket)["tickets"], 1);
    EXPECT_EQ(post(ada, kMyOrders)["orders"].size(), 1u);

    const Answer newest = post(kTransactions + ada.token, {{"page", "1"}});
    EXPECT_EQ(newest["transaction"]["data"][0]["consume"], 1'000'000);
    // Seven goods leave 21 entries, two grants and one purchase each. At ten a page, newest first,
    // the first grant of 4,999.75 leads page 3.
    EXPECT_EQ(newest["total_pages"], 3);
    EXPECT_EQ(post(kTransactions + ada.token, {{"page", "3"}})["transaction"]["data"].at(0)["income"], 4999.75);
    // A page past the end brings the last one.
    EXPECT_EQ(post(kTransactions + ada.token, {{"page", "2000000000"}})["current_page"], 3);
}

TEST_P(Shops, RefuseAmountsThatMakeNoSense) {
    const Player ada = signUp("ada", 5e9);
    // Her credits are not the obstacle: at 20,000 a unit, an order of 107375 costs 2,147,500,000,
    // less than her 5e9 but more than a signed 32-bit number holds, while 107374 would still fit.
    for (const char* amount : {"0", "-50", "107375", "2147483648", "1e3", "1.5", ""}) {
        EXPECT_TRUE(post(ada, kPlaceOrder, {{"order_value", amount}}).declined()) << amount;
        EXPECT_TRUE(post(ada, kCreateCoupon, {{"coupon_discount", amount}}).declined()) << amount;
        EXPECT_TRUE(post(ada, kTicketPurchase, {{"ticket_type", "1"}, {"event_id", amount}}).declined()) << amount;
        EXPECT_TRUE(post(ada, kBuyTicketForRoom, {{"room_id", amount}}).declined()) << amount;
    }
    EXPECT_EQ(balance(ada), 5e9);
    // The figure stops at the largest signed 32-bit number, though she was granted 5e9.
    EXPECT_EQ(post(kPlayerInfo + ada.token)["total_earning"], 2147483647);
}

TEST_P(Shops, AVoucherIsShownOnlyForItsOrderToken) {
    const Player ada = signUp("ada", 1'000'000);
    const std::string token = post(ada, kPlaceOrder, {{"order_value", "50"}})["token"];
    EXPECT_EQ(post(ada, kMyOrders)["orders"][0]["order_token"], token);
    EXPECT_TRUE(post(signUp("bo"), kMyOrders)["orders"].empty());
    // In an SQL LIKE pattern this sign would match any token.
    EXPECT_TRUE(post(kOrderStatus, {{"order_token", "%"}}).declined());

    const Document voucher = post(kOrderStatus, {{"order_token", token}})["order"]["ValueCodes"].at(0);
    EXPECT_THAT(send({.url = voucher["ValueUrl"]}).body, testing::HasSubstr(voucher["ValueCode"]));
}

TEST_P(Shops, StratPartsAreLimitedAndUsedUpOnlineOnly) {
    const Player ada = signUp("ada", 100'000);
    for (const char* part : {"DOUBLE_TURN", "DOUBLE_TURN", "DOUBLE_TURN", "EXTRA_FUEL", "EXTRA_FUEL"}) {
        post(ada, kPurchaseStratPart, {{"strat_part", part}});
    }
    // Only three of the five purchases go through, at 5,000 each: two double turns and one tank.
    EXPECT_EQ(balance(ada), 85'000);

    const auto ownedAfter = [&](int level, int doubleTurns) {
        Document lap = finish(level, 0);
        lap["lapInfo"] = {{"1", {{"double_turn", doubleTurns}, {"spare_tank", 1}}}};
        upload(ada, lap);
        const Answer owned = post(ada, kMyStratParts);
        return owned["DOUBLE_TURN"].get<std::string>() + ' ' + owned["EXTRA_FUEL"].get<std::string>();
    };
    EXPECT_EQ(ownedAfter(6, 2), "2 1");
    EXPECT_EQ(ownedAfter(9, 1), "1 1") << "the time trial's tank is free";
    EXPECT_EQ(ownedAfter(9, 5), "0 0");
    // Two on level 6, one on level 9, and of the five claimed last only the one she still had.
    EXPECT_EQ(post(ada, kMostUsedStratParts)["stratparts"]["sp_double_turn"], "4") << "no more than she had";
}

VORLIX_ON_BOTH_STORES(Shops);

}  // namespace
}  // namespace vx::webtest
