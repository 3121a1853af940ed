/*
 * Turns the service's list of past heats into table rows, a sum of prizes and the number of the
 * last failed heat. The list is read to its end before the rows after a failure are zeroed, so the
 * zeros win over whatever was listed for them.
 */
#include "game/track/heat_rows.h"

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"

namespace vx {
namespace {

// Heat 1 is row 0, so with five rows heats 0 and 6 have none.
bool hasRow(const HeatRows& rows, int heat) { return heat >= 1 && heat <= std::ssize(rows); }

void fillRow(const HeatRows& rows, int heat, int position, int prize) {
    if (!hasRow(rows, heat)) return;
    Object& row = rows[heat - 1]->setActive(true);
    row.findDescendant("position")->get<Text>().text = toText(position);
    row.findDescendant("prize")->get<Text>().text = creditsFigure(prize);
}

}  // namespace

void showHeatRow(const HeatRows& rows, int heat) {
    if (hasRow(rows, heat)) rows[heat - 1]->setActive(true);
}

HeatResults fillHeatRows(const HeatRows& rows, const Json& heatState, const std::function<int(int)>& passingMinPos) {
    HeatResults results;
    for (const Json& entry : heatState[webFields::events::kPervious]) {
        const int heat = entry[webFields::events::kSubLevel].asInt();
        const int position = entry[webFields::events::kPositionInRace].asInt();
        const int prize = entry[webFields::events::kHeatPrize].asInt();
        logInfo("SubLevel: " + toText(heat));
        // Counted even when the table has no row for the heat.
        results.winnings += static_cast<float>(prize);
        // A higher place is worse: with a limit of 3, third passes and fourth fails.
        if (position > passingMinPos(heat)) results.failedHeat = heat;
        fillRow(rows, heat, position, prize);
    }
    if (results.failedHeat <= 0) return results;
    logInfo("Failed at: " + toText(results.failedHeat));
    // With five rows and a failure in heat 3, rows 5 and 4 are shown with zeros.
    for (auto heat = static_cast<int>(rows.size()); heat > results.failedHeat; --heat) fillRow(rows, heat, 0, 0);
    return results;
}

}  // namespace vx
