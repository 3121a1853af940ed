// The strat-part shop, and the parts that races use up.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/levels.h"
#include "contract/prices.h"
#include "contract/web_fields.h"
#include "server/web/routes.h"
#include "server/web/settlement.h"

namespace vx::backend {
namespace {

namespace upload = webFields::statistics;
namespace parts = webFields::stratParts;

/// The game has three names for each part.
struct PartOnSale {
    const char* shopKey;
    // Key of the part's use count in a race report, read at settlement.
    const char* lapCounter;
    // Used only to name the part in the answer of usedParts; the store is asked by shopKey.
    const char* usageKey;
    const char* label;
    // Most that a player may own when buying: with a limit of 6, a purchase passes at 5 owned and
    // is refused at 6.
    int limit;
    /// Every time trial comes with one.
    bool freeOnce = false;
};

// The lookup, both listings and the settlement all run over this table, so a new part needs only a
// row here. Rows are filled by position, and one that leaves out the last value gets no free part.
constexpr PartOnSale kParts[] = {
    {parts::kWeather.shopKey, upload::kWeatherPart, parts::kWeather.usageKey, "Weather", 6},
    {parts::kRepairMotor.shopKey, upload::kRepairMotor, parts::kRepairMotor.usageKey, "Repair motor", 1},
    {parts::kRemoveCurb.shopKey, upload::kRemoveCurb, parts::kRemoveCurb.usageKey, "Remove curb", 2},
    {parts::kDoubleTurn.shopKey, upload::kDoubleTurn, parts::kDoubleTurn.usageKey, "Double turn", 2},
    {parts::kTurboGear.shopKey, upload::kGearTurn, parts::kTurboGear.usageKey, "Turbo gear", 1},
    {parts::kTurboSpeed.shopKey, upload::kTurboSpeed, parts::kTurboSpeed.usageKey, "Turbo speed", 1},
    {parts::kTurboBrake.shopKey, upload::kTurboBrake, parts::kTurboBrake.usageKey, "Turbo brake", 1},
    {parts::kExtraTurn.shopKey, upload::kExtraTurn, parts::kExtraTurn.usageKey, "Extra turn", 1},
    {parts::kExtraFuel.shopKey, upload::kSpareTank, parts::kExtraFuel.usageKey, "Extra fuel", 1, true},
};

// The reference points into the static table, so it outlives the request. An unknown key throws,
// so callers need no check of their own.
const PartOnSale& requestedPart(const Request& request) {
    for (const PartOnSale& part : kParts) {
        if (request.text(webFields::stratPartPrice::kStratPart) == part.shopKey) return part;
    }
    throw Refusal(Status::NotFound, "There is no such strat part.");
}

HttpResponse price(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    namespace priced = webFields::stratPartPrice;
    return success({{priced::kStratPart, requestedPart(request).shopKey},
                    {priced::kPrice, prices::kStratPart},
                    {priced::kTotalBalance, context.wholeBalance(user)}});
}

HttpResponse purchase(Context& context, const Request& request) {
    const UserId user = context.signedIn(request);
    const PartOnSale& part = requestedPart(request);
    // Checked ahead of the charge, so that a player at the limit is refused before paying.
    require(context.belongings.part(user, part.shopKey).owned < part.limit, Status::Conflict,
            "You cannot carry more of this strat part.");
    context.charge(user, prices::kStratPart, fmt::format("Strat part: {}", part.label));
    context.belongings.addPart(user, part.shopKey);
    return success({{webFields::purchaseStratPart::kTotalBalance, context.wholeBalance(user)}});
}

// The two member pointers choose which name labels each count and which count is read. Parts with
// a count of zero are listed too.
JsonText::Members countsOf(Context& context, UserId user, const char* PartOnSale::* key, int PartCount::* count) {
    JsonText::Members counts;
    for (const PartOnSale& part : kParts) {
        counts.emplace_back(part.*key, std::to_string(context.belongings.part(user, part.shopKey).*count));
    }
    return counts;
}

HttpResponse ownedParts(Context& context, const Request& request) {
    return success(countsOf(context, context.signedIn(request), &PartOnSale::shopKey, &PartCount::owned));
}

// Unlike ownedParts, which answers with the counts at the top level, this nests them as one JSON
// object inside a single field.
HttpResponse usedParts(Context& context, const Request& request) {
    const auto counts = countsOf(context, context.signedIn(request), &PartOnSale::usageKey, &PartCount::used);
    return success({{webFields::mostUsedStratParts::kStratParts, JsonText::object(counts)}});
}

}  // namespace

void settleStratParts(Context& context, UserId user, const RaceReport& report, bool opensRace) {
    for (const PartOnSale& part : kParts) {
        const int used = report.count(part.lapCounter);
        if (used == 0) continue;
        const int free = part.freeOnce && opensRace ? 1 : 0;
        // The full number of uses is passed in any case; the last argument leaves out what the
        // player need not supply. One extra fuel in an opening race gives 1 and 0, in a later race
        // 1 and 1; on a school level it is 0 for every part.
        context.belongings.usePart(user, part.shopKey, used, levels::isSchool(report.level) ? 0 : used - free);
    }
}

void addStratPartRoutes(Routes& routes) {
    routes.addApi(endpoints::kStratPartPrice, {price});
    routes.addApi(endpoints::kPurchaseStratPart, {purchase});
    routes.addApi(endpoints::kMyStratParts, {ownedParts});
    routes.addApi(endpoints::kMostUsedStratParts, {usedParts});
}

}  // namespace vx::backend
