// The shops and the profile that shows what they sold.
#include <gmock/gmock.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "engine/services/device.h"
#include "game/app/game_stats.h"
#include "game/app/scenes.h"
#include "game/menu/main_menu_controller.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using namespace endpoints;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Looked up at each call, because the tests load the menu scene again and a kept reference could
// outlast its controller.
MainMenu_Controller& menu() { return *MainMenu_Controller::ins(); }

std::string cell(const Object& row, int index) { return row.child(index).get<Text>().text; }
/// A figure of credits as the profile writes it, such as "3,000,000".
double amount(std::string figure) {
    // `std::stod` stops at the first comma and would read "3,000,000" as 3.
    std::erase(figure, ',');
    return std::stod(figure);
}

// Plays the shops through the menu against a test service that keeps its own ledger. The tests
// compare three things: that ledger, the game's copy of the balance and what the screen says.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() { game.wait(1); }

    /// Wins lessons until the balance reaches `credits`, and comes back to the menu.
    void earn(double credits) {
        // Grants the difference straight in the service's ledger, so the balance ends at exactly
        // `credits`. The game learns of it when the menu is loaded again.
        server.service().grantCredits(account.id, credits - balance());
        game.loadScene(scenes::kMainMenu);
        game.wait(1);
    }
    double balance() { return server.service().balance(account.id); }
    /// Presses each in turn, and gives the service time to answer.
    void visit(std::initializer_list<const char*> targets) {
        // Each press is also a check, as a target that never becomes ready fails the test. That is
        // why some tests walk through screens without further expectations.
        for (const char* target : targets) {
            game.pressWhenReady(target, 3);
            game.step(4);
        }
    }
    // The place is worked out once, before the first click. The second click then lands on the
    // same spot even if the first has already changed the screen.
    void doubleTap(const std::string& target) {
        const Vec2 pixel = game.pixelOf(game.find(target));
        game.click(pixel);
        game.click(pixel);
    }

    // The account is made by the server and the game uses both, so the three have to be declared
    // in this order.
    TestServer server;
    TestAccount account = server.newAccount("Astrid");
    Driver game{{.server = &server, .account = account}};
};

TEST_F(ShopTest, EveryPurchaseIsChargedOnceAndShowsInTheProfile) {
    earn(3'500'000);
    const double earned = balance();
    // Slow answers keep each purchase open while the second tap arrives. Without them the first
    // could be finished by then, and the double tap would prove nothing.
    for (const char* path : {kBuyTicketForRoom, kCreateCoupon, kPlaceOrder}) game.line().delay(path, 20);

    visit({"Garage"});
    game.waitForScene(scenes::kGarage);
    game.step(4);
    // The card is found by the name that the service knows, and shows the name that the garage uses.
    EXPECT_THAT(game.textOf("DOUBLE_TURN"), ::testing::StartsWith("Double Turn "));
    visit({"DOUBLE_TURN/Card", "Buy", "OK", "Back"});
    game.waitForScene(scenes::kMainMenu);
    game.wait(1);

    visit({"Shop", "Choose a room"});
    doubleTap("Ticket(Clone)/Buy");
    game.waitForText("GP Event Ticket Buy Success");
    const std::string receipt = game.textOf("Shop message");
    // The label "Ticket Code: " is 13 characters long, so this is where the code itself begins. It
    // ends at the line break.
    const std::size_t codeBegin = receipt.find("Ticket Code: ") + 13;
    const std::string ticketCode = receipt.substr(codeBegin, receipt.find('\n', codeBegin) - codeBegin);
    visit({"OK", "Back"});
    doubleTap("Coupon 10/Buy");
    game.waitForText("Your 10% discount coupon is ready");
    visit({"OK", "Gift cards", "10 DKK", "I agree to Kortiva's terms"});
    doubleTap("Order");
    game.waitForText("Purchased SuperGiftCard10dkk\nAmount in vc: 200,000");
    visit({"Redeem"});
    // Esc closes the voucher as it closes every other dialog.
    game.tap(Key::Escape);
    game.step(2);
    EXPECT_FALSE(game.shows("Your voucher"));
    visit({"Back"});
    // The part, the ticket, the coupon and the gift card, each charged once despite the double
    // taps. From 3'500'000 that leaves 195'000.
    EXPECT_EQ(balance(), earned - 5'000 - 3'000'000 - 100'000 - 200'000);
    EXPECT_EQ(app().VorlixCredits, balance());

    visit({"Profile"});
    EXPECT_EQ(menu().txtTotalEarning->text, creditsFigure(balance()));
    // The line above compares with the game's own formatter, so this makes sure that the figure
    // really is grouped.
    EXPECT_THAT(menu().txtTotalEarning->text, HasSubstr(","));
    visit({"Assets", "Voucher(Clone)"});
    // The leading 1 is the number owned, so the part was bought once.
    EXPECT_EQ(game.textOf("Your strat parts/Column/Badges"), "1 Double Turn");
    const std::string orderToken = cell(game.find("Voucher(Clone)"), 0);
    // The order is known by what it bought.
    EXPECT_EQ(cell(game.find("Voucher(Clone)"), 1), "Gift card of 10 DKK");
    // One link was opened by redeeming the voucher in the shop, the other by pressing it in the
    // profile. Both have to lead to the same order.
    EXPECT_THAT(device().openedLinks(), ElementsAre(HasSubstr(orderToken), HasSubstr(orderToken)));

    visit({"Finances"});
    EXPECT_TRUE(game.sees("they have no value outside the game"));
    // The balance's short form, such as "189K".
    EXPECT_EQ(menu().totalBalance->text, toText(static_cast<std::int64_t>(balance()) / 1000) + "K");
    while (game.shows("more")) visit({"more"});
    // Every page has been opened by now, which the sum needs: income less spending over all rows
    // must give the balance.
    double sum = 0;
    std::vector<std::string> spent;
    for (const Ref<Object>& row : menu().transactionsPanel->children()) {
        // The button for further rows is a child of the same panel and has no figures to read.
        if (row == menu().btnTransMore) continue;
        sum += amount(cell(*row, 3)) - amount(cell(*row, 2));
        if (amount(cell(*row, 2)) > 0) spent.push_back(cell(*row, 2));
    }
    // Written as the rest of the game writes credits.
    EXPECT_THAT(spent, ElementsAre("200,000", "100,000", "3,000,000", "5,000"));
    EXPECT_EQ(sum, balance());

    const std::string coupon = app().CouponCodes.at(0);
    // Whoever reads one of these codes could use it, so none of them may reach the log.
    for (const std::string& secret : {ticketCode, coupon, orderToken}) EXPECT_FALSE(game.logged(secret)) << secret;
    // The coupon has to come back from what the game has stored, not from memory.
    game.restart();
    EXPECT_THAT(app().CouponCodes, ElementsAre(coupon));
}

// Every amount that the menu writes, in its notes and briefings too, is written in the player's language. The
// finances keep their short balance, and their note gives it whole.
TEST_F(ShopTest, EveryAmountIsWrittenInThePlayersLanguage) {
    earn(766'000);
    app().IsEnglish = false;
    // Set before the profile is opened, which asks for it. 12 of 13 games make 92.3 percent and 2
    // of 3 make 66.7, so both figures need a decimal sign and show that it is a comma.
    game.line().answerWith(std::string(kPlayerInfo), 200,
                           JsonObject()
                               .add("status", "success")
                               .add("total_games", 13)
                               .add("games_won", 12)
                               .add("total_games_multi", 3)
                               .add("games_won_multi", 2)
                               .text());
    visit({"Profile"});
    EXPECT_EQ(menu().txtWinRatio->text, "92,3%");
    EXPECT_EQ(menu().multi_txtWinRatio->text, "66,7%");
    visit({"Finances"});
    EXPECT_EQ(menu().totalBalance->text, "766K");
    // 766'000 at 100'000 to the dollar is 7.66. The short balance above has no separator, so the
    // language does not change it.
    EXPECT_EQ(menu().balanceUSD->text, "7,66");
    EXPECT_TRUE(game.sees("Your balance is 766.000 VC, counted at the game's rate of 100.000 VC to 1 USD."));
    visit({"Back", "Community", "Vorlix Stock"});
    EXPECT_TRUE(game.sees("A gift card costs 20.000 VC a krone, and your finances count 100.000 VC to the dollar."));
    visit({"Back", "Back", "Driving School", "Level 1"});
    EXPECT_TRUE(game.sees("pays 1.000 VC and opens level 2"));
    EXPECT_TRUE(game.sees("35.000 VC"));
}

TEST_F(ShopTest, RefusalsAreExplainedAndSellNothing) {
    visit({"Shop", "Coupon 50/Buy"});
    EXPECT_THAT(game.textOf("Shop message"), HasSubstr("Not enough"));
    visit({"OK", "Choose a room", "Ticket(Clone)/Buy"});
    EXPECT_TRUE(game.sees("Not Enough Vorlix Credits to Buy GP Event Ticket"));
    // The game's own balance is too low, so it refuses without asking the service.
    EXPECT_THAT(game.line().sent(kBuyTicketForRoom), IsEmpty());

    // Only the game's copy is raised, while the ledger stays at 0. The game's own check now passes
    // and one request goes out, which the service turns down.
    app().VorlixCredits = 3'000'000;
    visit({"OK", "Ticket(Clone)/Buy"});
    EXPECT_EQ(game.line().sent(kBuyTicketForRoom).size(), 1u);
    EXPECT_FALSE(game.shows("Shop message")) << "the service goes by its own ledger";

    // Cancelling also withdraws the agreement. The card is chosen a second time without agreeing,
    // so the order has to be stopped before it is sent.
    visit({"Back", "Gift cards", "50 DKK", "I agree to Kortiva's terms", "Cancel", "50 DKK", "Order"});
    EXPECT_TRUE(game.sees("You have to agree Kortiva terms to get voucher code."));
    // The heading says in plain words what the product's own text names.
    EXPECT_TRUE(game.sees("A gift card worth 50 DKK"));
    EXPECT_THAT(game.line().sent(kPlaceOrder), IsEmpty());
    visit({"OK", "I agree to Kortiva's terms", "Order"});
    game.waitForText("Not enough");
    visit({"OK", "Cancel"});
    EXPECT_THAT(app().CouponCodes, IsEmpty());
    EXPECT_EQ(balance(), 0);
}

TEST_F(ShopTest, ALostConnectionLeavesEveryScreenUsable) {
    earn(3'500'000);
    // The order itself gets through and is charged, but the answers about its voucher are lost.
    // The dialog must still close, and the voucher must still be listed in the profile.
    game.line().loseReplies(kOrderStatus, 2);
    visit({"Shop", "Gift cards", "10 DKK", "I agree to Kortiva's terms", "Order", "Cancel", "Back"});
    // Ends at the room tickets while the service can still be reached, so there is a ticket on the
    // screen to press once the line is down.
    visit({"Profile", "Assets", "Voucher(Clone)", "Back", "Shop", "Choose a room"});

    game.line().reachable = false;
    visit({"Ticket(Clone)/Buy"});
    EXPECT_TRUE(game.sees("Cannot connect"));
    // Walks through the shops and the profile without a connection. A dialog or loading state that
    // stayed open would block one of the presses.
    visit({"OK", "Back", "Choose a room", "Coupon 10/Buy", "Gift cards", "10 DKK", "I agree to Kortiva's terms"});
    visit({"Order", "Cancel", "Back", "Profile", "Assets", "Finances", "Back", "Community", "Hall of Fame", "Back"});
    // The gift card was charged although its status was lost, and the game's copy has to agree
    // with the ledger all the same.
    EXPECT_EQ(app().VorlixCredits, balance());
    EXPECT_THAT(device().openedLinks(), IsEmpty());
}

TEST_F(ShopTest, ListsLeaveOutWhatCannotBeUsedAndRankTheParts) {
    // One entry of each list is unusable: a room with no tickets left, an order whose token is
    // only a space, and a part whose count is not a number.
    game.line().answerWith(kGetTickets, 200, R"({"status": "success", "data": [{"room_id": 1, "total_tickets": 0}]})");
    game.line().answerWith(kMyOrders, 200, R"({"status": "success", "orders": [{"order_token": " "}]})");
    game.line().answerWith(kMostUsedStratParts, 200, R"({"status": "success", "stratparts":
        {"sp_double_turn": 3, "sp_spare_tank": 3, "sp_weather": 3, "sp_turbo_speed": 5, "sp_gear_turn": "x"}})");
    visit({"Shop", "Choose a room"});
    EXPECT_TRUE(game.sees("No room has tickets on sale"));
    visit({"Back", "Back", "Profile"});
    // The highest count leads. The three parts with 3 stand in the reverse of the order in which
    // the answer lists them, and the one counted "x" is missing.
    EXPECT_EQ(game.textOf("Most used strat parts/Column/Badges"), "5 Turbo Speed 3 Weather 3 Extra Fuel 3 Double Turn");
    visit({"Assets"});
    EXPECT_FALSE(game.shows("Voucher(Clone)"));
}

TEST_F(ShopTest, TicketPrizesAreFiguresOfCredits) {
    // The three prizes cover a number sent as text, a number with a fraction and plain words. The
    // first two are grouped and marked VC, and the words stay as they are.
    game.line().answerWith(kGetTickets, 200, R"({"status": "success", "data": [{"room_id": 1, "total_tickets": 4,
        "first_price": "1500000", "second_price": 10912.5, "third_price": "a coupon"}]})");
    visit({"Shop", "Choose a room"});
    EXPECT_EQ(game.textOf("Ticket(Clone)/first_price"), "1,500,000 VC");
    EXPECT_EQ(game.textOf("Ticket(Clone)/second_price"), "10,912.5 VC");
    EXPECT_EQ(game.textOf("Ticket(Clone)/third_price"), "a coupon");
    EXPECT_EQ(game.layoutFaults(), std::vector<std::string>{});
}

TEST_F(ShopTest, OpensOnceOnTheWayBackFromTheLobbyAndNeverForAGuest) {
    // The wish to see the shop is good for one visit: the first load opens it and the second shows
    // the plain menu.
    app().UI_Screen_Name = "shop";
    for (const bool open : {true, false}) {
        game.loadScene(scenes::kMainMenu);
        game.wait(1);
        EXPECT_EQ(game.canPress("Choose a room"), open);
    }
    visit({"Log out", "Log out"});
    game.wait(1);
    visit({"Shop"});
    EXPECT_TRUE(game.sees("Please SignIn to your account first"));
    EXPECT_FALSE(game.shows("Choose a room"));
}

TEST_F(ShopTest, NoScreenClipsFromFourByThreeToTwentyOneByNine) {
    for (const Vec2 size : {Vec2(1024, 768), Vec2(2520, 1080)}) {
        // Each size gets a game of its own, 4:3 at 1024 by 768 and 21:9 at 2520 by 1080, with the
        // same account on the same service.
        Driver sized({.server = &server, .account = account, .display = std::make_shared<NullDisplay>(size)});
        for (const char* control : {"Shop", "Choose a room", "Back", "Gift cards", "500 DKK", "Cancel", "Back",
                                    "Profile", "Assets", "Finances", "Back", "Community", "Hall of Fame"}) {
            sized.pressWhenReady(control, 3);
            sized.step(3);
            // Checked after every press, so a failure names the control that led to the clipped
            // screen and the width at which it happened.
            EXPECT_THAT(sized.layoutFaults(), IsEmpty()) << control << " at " << size.x;
        }
    }
}

}  // namespace
}  // namespace vx
