// What an upload means for an online mode. Each function pays from the server's own tables, whatever the upload
// claims, and returns the amount; a result that the player is not entitled to, or has sent before, pays nothing.
#pragma once

#include "server/web/context.h"
#include "server/web/race_report.h"

namespace vx::backend {

/// No better than the room saw: once the room has heard the player finish or drop out, the place is the one that it
/// saw or a worse one reported.
int placeAgreedWithRace(const Context& context, std::int64_t roomSerial, UserId user, int reportedPlace);

/// The heat after the last one in the run.
int nextHeat(const std::vector<HeatResult>& run);

double settleEventHeat(Context& context, UserId user, RowId eventId, const RaceReport& report);
double settleTicketRace(Context& context, UserId user, int place);
double settleTournamentRace(Context& context, UserId user, int place);

/// Counts the strat parts used; online, they are also used up.
void settleStratParts(Context& context, UserId user, const RaceReport& report, bool opensRace);

}  // namespace vx::backend
