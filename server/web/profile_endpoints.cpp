// A player's figures, transactions and progress in the driving school.
#include <algorithm>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/dates.h"
#include "server/web/race_report.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

namespace info = webFields::playerInfo;
namespace rows = webFields::transactions;

constexpr int kTransactionsPerPage = 10;

HttpResponse playerInfo(Context& context, const Request& request) {
    // The rest of the path identifies the player here, whereas schoolLevel hands over the whole
    // request.
    const UserId user = context.signedIn(request.tail());
    const RaceCount school = context.results.schoolRaces(user);
    const RaceCount online = context.results.onlineRaces(user);
    return success({{info::kTotalGames, school.played},
                    {info::kGamesWon, school.won},
                    {info::kTotalGamesOnline, online.played},
                    {info::kGamesWonOnline, online.won},
                    // Despite its name, the game takes this as the balance.
                    {info::kTotalEarning, context.wholeBalance(user)},
                    {info::kEmail, context.accounts.get(user).email}});
}

JsonText::Members transactionRow(const LedgerEntry& entry) {
    return {{rows::kCreatedAt, dateAndTime(entry.createdAt)},
            {rows::kDescription, entry.description},
            {rows::kConsume, entry.consume},
            {rows::kIncome, entry.income}};
}

// A page past the last one is no error: it gets an empty list, with the last page's number as the
// current one. A page below 1, or none at all, is refused while it is read.
HttpResponse transactions(Context& context, const Request& request) {
    const UserId user = context.signedIn(request.tail());
    const int page = request.integer(rows::kPage, 1);
    // Rounds up, so 21 entries make (21 + 9) / 10 = 3 pages. An empty ledger still has one page,
    // so the total is never 0.
    const int pages = std::max(1, (context.ledger.entryCount(user) + kTransactionsPerPage - 1) / kTransactionsPerPage);
    std::vector<LedgerEntry> entries;
    // The offset counts entries, so page 3 skips 20. The test also keeps a huge page number out of
    // the multiplication, which could overflow an int.
    if (page <= pages) entries = context.ledger.entries(user, (page - 1) * kTransactionsPerPage, kTransactionsPerPage);
    return success({{rows::kTransaction, JsonText::object({{rows::kData, JsonText::list(entries, transactionRow)}})},
                    {rows::kCurrentPage, std::min(page, pages)},
                    {rows::kTotalPages, pages}});
}

HttpResponse schoolLevel(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    std::vector<JsonText> won;
    for (const int level : context.results.schoolLevelsWon(user)) won.emplace_back(level);
    // The level to play next is one past the highest won, so 4 after level 3, and it stays at the
    // grand prix once that is won.
    return success(
        {{webFields::schoolLevel::kLevel, std::min(context.results.highestLevelWon(user) + 1, kGrandPrixLevel)},
         {webFields::schoolLevel::kTotalBalance, context.wholeBalance(user)},
         {webFields::schoolLevel::kWonLevels, JsonText::array(won)}});
}

}  // namespace

// The handlers here are marked as only reading, which lets them run beside each other. One that
// starts to write, or to use more than the context's stores, must lose that mark.
void addProfileRoutes(Routes& routes) {
    routes.addApi(endpoints::kPlayerInfo, {.handler = playerInfo, .onlyReads = true});
    routes.addApi(endpoints::kTransactions, {.handler = transactions, .onlyReads = true});
    routes.addApi(endpoints::kDsLevel, {.handler = schoolLevel, .onlyReads = true});
}

}  // namespace vx::backend
