// What an upload means for an online mode. Each function pays from the server's own tables, whatever the upload
// claims, and returns the amount; a result that the player is not entitled to, or has sent before, pays nothing.
#pragma once

#include "server/web/context.h"
#include "server/web/race_report.h"

namespace vx::backend {

/// The place in which the room saw the racer finish or drop out; 0 while it has not, and none when the room saw no
/// race of this racer, or one that nobody finished.
std::optional<int> placeSeenInRace(Context& context, std::int64_t roomSerial, UserId user);
/// No better than the room saw: the reported place or the one that the room saw, whichever is worse. None while the
/// room has not seen the racer finish or drop out, and the place is then noted, to be paid when it has; none for good
/// when the room saw no race of this racer.
std::optional<int> placeAgreedWithRace(Context& context, std::int64_t roomSerial, UserId user,
                                       const ReportedPlace& reported);
/// Pays the places noted for the room whose racers the room has seen finish or drop out since.
void settleReportedPlaces(Context& context, std::int64_t roomSerial);

/// One race or lap at a time, and none is driven faster: rewards that come quicker were never earned. Claims the
/// payment when it answers yes.
bool mayPayRace(Context& context, UserId user, int level);

/// The heat after the last one in the run.
int nextHeat(const std::vector<HeatResult>& run);

/// Pays by the room's race of the heat: the racer's latest race, unless another is named, which must be a race of the
/// event's own rooms that has paid no heat yet.
double settleEventHeat(Context& context, UserId user, RowId eventId, const RaceReport& report,
                       std::optional<std::int64_t> roomSerial = {});
/// Pays the user's seat in the pot of that room, by the room's race there.
double settleTicketRace(Context& context, std::int64_t roomSerial, UserId user, int place);
/// Closes the room's open pot, which nobody races for any more: when nobody has finished, everybody gets the ticket
/// back. Once a share is paid, whoever left has lost; a race won before anybody uploaded pays as below.
void closeTicketPot(Context& context, std::int64_t roomSerial);
/// Closes the pot of a race that the server's end cut short, or that was over before it: no upload could come
/// meanwhile, so every seat that has no place yet is paid by the place that the room saw. A pot whose race has no
/// winner closes as above.
void payOutTicketPot(Context& context, std::int64_t roomSerial);
/// Once a ticket room's pot is paid, only its payers race there; the others may watch.
bool mayRaceInTicketRoom(Context& context, UserId user, std::int64_t roomSerial);
/// A payer who left the room, or was sent away, before its race began gets the ticket back.
void refundTicketOfLeaver(Context& context, std::int64_t roomSerial, UserId user);
double settleTournamentRace(Context& context, UserId user, int place);

/// Counts the strat parts used; online, they are also used up.
void settleStratParts(Context& context, UserId user, const RaceReport& report, bool opensRace);

}  // namespace vx::backend
