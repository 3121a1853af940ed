// What the profile shows of the player's belongings: strat parts, vouchers and the account's transactions.
#include <algorithm>
#include <cstdlib>

#include "contract/prices.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/abbrevation_utility.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

// Counts are read as text, and one that does not parse as a whole number counts as 0, which hides
// its badge.
int countOf(const Json& counts, const char* key) { return parseInt(counts[key].text()).value_or(0); }

void showCount(Object& badge, int count) {
    badge.setActive(count >= 1);
    textIn(badge, "Count").text = toText(count);
}

void hideAll(const MainMenu_Controller::Badges& badges) {
    for (const Ref<Object>& badge : badges) badge->setActive(false);
}

void showOwned(const MainMenu_Controller::Badges& badges, const Json& counts) {
    // Badge and piece are matched by index alone, so the badges must be set up in the order of
    // `kStratPieces`.
    for (std::size_t i = 0; i < badges.size(); ++i) showCount(*badges[i], countOf(counts, kStratPieces[i].serviceName));
}

void showMostUsedFirst(const MainMenu_Controller::Badges& badges, const Json& counts) {
    using enum StratPiece;
    // Parts that were used equally often stay in this order.
    std::array ranking{WEATHER,    REPAIR_MOTOR, REMOVE_CURB, EXTRA_FUEL, DOUBLE_TURN,
                       TURBO_GEAR, TURBO_SPEED,  TURBO_BRAKE, EXTRA_TURN};
    const auto uses = [&](StratPiece piece) { return countOf(counts, infoOf(piece).usageKey); };
    // Sorts from most to least used. With REPAIR_MOTOR at 5 and both EXTRA_FUEL and WEATHER at 2,
    // the order is REPAIR_MOTOR, WEATHER, EXTRA_FUEL. The sort must be stable, or equal counts
    // could change places.
    std::ranges::stable_sort(ranking, std::greater(), uses);
    int place = 0;
    for (const StratPiece piece : ranking) {
        // The ranking has an order of its own, so the badge is found through the piece's position
        // in `kStratPieces`. A piece added to the ranking must be in that table too, as the result
        // of the search is used unchecked.
        Object& badge = *badges[std::ranges::find(kStratPieces, piece, &StratPieceInfo::piece) - kStratPieces.begin()];
        showCount(badge, uses(piece));
        // Unused pieces are hidden but still get a place, behind the used ones.
        badge.setSiblingIndex(place++);
    }
}

}  // namespace

void MainMenu_Controller::UpdateMyStratParts() {
    // Hidden before the request, so that old counts do not stay up when the answer is a refusal or
    // never comes.
    hideAll(ownedBadges);
    service().GetMyStratParts({this, [this](const std::string& text) {
                                   const Json reply = Json::parse(text);
                                   if (reply[webFields::kStatus] == webFields::kSucceeded)
                                       showOwned(ownedBadges, reply);
                               }});
}

void MainMenu_Controller::UpdateMostUsedStratParts() {
    hideAll(mostUsedBadges);
    const auto answered = [this](const std::string& text) {
        const Json reply = Json::parse(text);
        if (reply[webFields::kStatus] == webFields::kSucceeded)
            showMostUsedFirst(mostUsedBadges, reply[webFields::mostUsedStratParts::kStratParts]);
    };
    const auto failed = [](const std::string& text) { logWarning("Most used strat parts: " + text); };
    service().MostUsedStratparts({this, answered}, {this, failed});
}

void MainMenu_Controller::LoadMyVouchers() {
    // The old rows go before the request, so a failed one leaves an empty list, not an outdated
    // one.
    clearRows(*vouchersContainer);
    Loading_UI->setActive(true);
    service().LoadMyOrders({this, &MainMenu_Controller::listVouchers},
                           {this, [this](const std::string&) { Loading_UI->setActive(false); }});
}

void MainMenu_Controller::listVouchers(const std::string& orders) {
    Loading_UI->setActive(false);
    const Json reply = Json::parse(orders);
    if (reply[webFields::kStatus] != webFields::kSucceeded) return;
    for (const Json& order : reply[webFields::myOrders::kOrders]) {
        const std::string token = order[webFields::myOrders::kOrderToken].text();
        // The token is what a press of the row sends to the service, so an order without one gets
        // no row.
        if (trimmed(token).empty()) continue;
        const std::optional<int> crowns = parseInt(order[webFields::myOrders::kOrderValue].text());
        // A value that is not a whole number is left out: "250" gives "Gift card of 250 DKK", and
        // an unreadable one just "Gift card".
        const std::string value = crowns ? "Gift card of " + toText(*crowns) + " DKK" : "Gift card";
        addRow(voucherRow, *vouchersContainer, {{"token", token}, {"value", value}})
            .get<Button>()
            .onClick.add([this, token] { BtnOrderTokenLink(token); });
    }
}

void MainMenu_Controller::BtnOrderTokenLink(const std::string& orderToken) {
    Loading_UI->setActive(true);
    const auto openVouchers = [this](const std::string& text) {
        Loading_UI->setActive(false);
        const Json reply = Json::parse(text);
        if (reply[webFields::kStatus] != webFields::kSucceeded) return;
        const Json vouchers = reply[webFields::orderStatus::kOrder][webFields::orderStatus::kValueCodes];
        // An order can hold several vouchers, and each opens a link of its own.
        for (const Json& voucher : vouchers) openLink(voucher[webFields::orderStatus::kValueUrl].text());
    };
    service().CheckOrderStatus(orderToken, {this, openVouchers},
                               {this, [this](const std::string&) { Loading_UI->setActive(false); }});
}

void MainMenu_Controller::showFinances() {
    totalBalance->text = AbbrevationUtility::AbbreviateNumber(app().VorlixCredits);
    balanceUSD->text = decimalFigure(static_cast<float>(app().VorlixCredits / prices::kCreditsPerDollar), 2);
    // The "more" button is itself a child of the list and is used again for every page, so it must
    // survive the clearing. It stays hidden until a reply shows that there are further pages.
    clearRows(*transactionsPanel, btnTransMore);
    btnTransMore->setActive(false);
    // Must be set before the call below, which asks for this page.
    transactionPage = 1;
    BtnMoreTransactions();
}

void MainMenu_Controller::BtnMoreTransactions() {
    Loading_UI->setActive(true);
    const auto failed = [this](const std::string& text) {
        logWarning("Error: " + text);
        Loading_UI->setActive(false);
    };
    // The page number moves on only when a reply is taken, so pressing the button after a failure
    // asks for the same page again.
    service().GetTransactions(transactionPage, {this, &MainMenu_Controller::HandleTransactionsSuccess}, {this, failed});
}

void MainMenu_Controller::HandleTransactionsSuccess(const std::string& result) {
    Loading_UI->setActive(false);
    const Json reply = Json::parse(result);
    namespace rows = webFields::transactions;
    if (reply[webFields::kStatus] != webFields::kSucceeded) return logWarning("Something is wrong!");
    const Json entries = reply[rows::kTransaction][rows::kData];
    for (const Json& entry : entries) {
        std::vector<Cell> cells;
        // The cells bear the names of the reply's fields, so one key serves both to read the value
        // and to find its cell.
        for (const char* key : {rows::kCreatedAt, rows::kDescription}) cells.push_back({key, entry[key].text()});
        // Amounts read as every other figure of credits does; what is not a number is shown as it came.
        for (const char* key : {rows::kConsume, rows::kIncome}) {
            const std::string amount = entry[key].text();
            // The check comes first because `strtod` reads what it can: "12 abc" would become 12,
            // and a word 0.
            cells.push_back({key, isJsonNumber(amount) ? creditsFigure(std::strtod(amount.c_str(), nullptr)) : amount});
        }
        addRow(transItemObj, *transactionsPanel, std::move(cells));
    }
    // The new rows came after the button, which belongs at the end of the list.
    btnTransMore->setSiblingIndex(transactionsPanel->childCount() - 1);
    btnTransMore->setActive(reply[rows::kCurrentPage].text() != reply[rows::kTotalPages].text());
    // Counts on from the page the service says it sent: after page 2 the button asks for page 3.
    transactionPage = reply[rows::kCurrentPage].asInt() + 1;
}

}  // namespace vx
