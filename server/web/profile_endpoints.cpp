// A player's figures, transactions and progress in the driving school.
#include <algorithm>

#include "contract/endpoints.h"
#include "server/web/dates.h"
#include "server/web/race_report.h"
#include "server/web/routes.h"

namespace vx::backend {
namespace {

constexpr int kTransactionsPerPage = 10;

HttpResponse playerInfo(Context& context, const Request& request) {
    const UserId user = context.signedIn(request.tail());
    const RaceCount school = context.results.schoolRaces(user);
    const RaceCount online = context.results.onlineRaces(user);
    return success({{"total_games", school.played},
                    {"games_won", school.won},
                    {"total_games_multi", online.played},
                    {"games_won_multi", online.won},
                    // Despite its name, the game takes this as the balance.
                    {"total_earning", context.wholeBalance(user)},
                    {"email", context.accounts.get(user).email}});
}

JsonText::Members transactionRow(const LedgerEntry& entry) {
    return {{"created_at", dateAndTime(entry.createdAt)},
            {"description", entry.description},
            {"consume", entry.consume},
            {"income", entry.income}};
}

HttpResponse transactions(Context& context, const Request& request) {
    const UserId user = context.signedIn(request.tail());
    const int page = request.integer("page", 1);
    const int pages = std::max(1, (context.ledger.entryCount(user) + kTransactionsPerPage - 1) / kTransactionsPerPage);
    std::vector<LedgerEntry> entries;
    if (page <= pages) entries = context.ledger.entries(user, (page - 1) * kTransactionsPerPage, kTransactionsPerPage);
    return success({{"transaction", JsonText::object({{"data", JsonText::list(entries, transactionRow)}})},
                    {"current_page", std::min(page, pages)},
                    {"total_pages", pages}});
}

HttpResponse schoolLevel(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    return success({{"level", std::min(context.results.highestLevelWon(user) + 1, kGrandPrixLevel)},
                    {"total_balance", context.wholeBalance(user)}});
}

}  // namespace

void addProfileRoutes(Routes& routes) {
    routes.addApi(endpoints::kPlayerInfo, {playerInfo});
    routes.addApi(endpoints::kTransactions, {transactions});
    routes.addApi(endpoints::kDsLevel, {schoolLevel});
}

}  // namespace vx::backend
