// What an upload means for an online mode. Each function pays from the server's own tables, whatever the upload
// claims, and returns the amount; a result that the player is not entitled to, or has sent before, pays nothing.
#pragma once

#include "server/web/context.h"
#include "server/web/race_report.h"

namespace vx::backend {

double settleEventHeat(Context& context, UserId user, RowId eventId, const RaceReport& report);
double settleTicketRace(Context& context, UserId user, int place);
double settleTournamentRace(Context& context, UserId user, int place);

/// Counts the strat parts used; online, they are also used up.
void settleStratParts(Context& context, UserId user, const RaceReport& report, bool opensRace);

}  // namespace vx::backend
