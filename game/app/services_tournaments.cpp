// The service client: grand-prix events.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

namespace tour = webFields::tournaments;

constexpr Endpoint kTournaments{endpoints::kTournaments};
constexpr Endpoint kChangeRoomStatus{endpoints::kChangeRoomStatus};
constexpr Endpoint kGpeRaceComplete{endpoints::kGpeRaceComplete};
constexpr Endpoint kGpeRaceJoin{endpoints::kGpeRaceJoin};
// The one endpoint of this group that sets its failure kind; the others leave it at the default.
constexpr Endpoint kGpeSpectatorTicket{.path = endpoints::kGpeSpectatorTicket, .failure = Endpoint::Failure::Error};
// These replies hold entry codes and coupons.
constexpr Endpoint kTournamentRooms{.path = endpoints::kTournamentRooms, .log = Endpoint::Log::StatusOnly};
constexpr Endpoint kGpeCouponWinner{.path = endpoints::kGpeCouponWinner, .log = Endpoint::Log::StatusOnly};

}  // namespace

// Sends no fields at all, so unlike the other calls here it does not add the player's token.
void ServicesHandler::GPE_Tournament_Call(ResponseFunction success, ResponseFunction failure) {
    request(kTournaments, {}, success, failure);
}

// Adds the token by hand with tokenField, after the tournament id, where the neighbouring calls
// wrap their fields in withToken.
void ServicesHandler::GPE_Room_Call(int tournamentID, ResponseFunction success, ResponseFunction failure) {
    request(kTournamentRooms, {{tour::kTournamentId, toText(tournamentID)}, tokenField()}, success, failure);
}

// The status number goes out as given; its meaning is a matter between the caller and the service.
void ServicesHandler::GPE_Change_Room_Status_Call(int roomID, int statusNo, ResponseFunction success,
                                                  ResponseFunction failure) {
    request(kChangeRoomStatus, withToken({{tour::kRoomId, toText(roomID)}, {tour::kStatus, toText(statusNo)}}), success,
            failure);
}

// Takes the race's data from the app and not from its arguments. Win_Date_Time and DS_SUB_LVL are
// read at the moment of the call, so both must be set before it.
void ServicesHandler::GPE_Race_Complete_Call(ResponseFunction success, ResponseFunction failure) {
    const Fields fields{{tour::kUtcTime, app().Win_Date_Time}, {tour::kSubLevel, toText(app().DS_SUB_LVL)}};
    request(kGpeRaceComplete, withToken(fields), success, failure);
}

void ServicesHandler::GPE_Race_Join_Call(ResponseFunction success, ResponseFunction failure) {
    request(kGpeRaceJoin, withToken(), success, failure);
}

// The winner's position is the first argument but the last field. With 1, 20 and 300 the request
// names tournament 20, room 300 and position 1. All three are ints, so the compiler does not
// notice a wrong order.
void ServicesHandler::GPE_CouponWinner_Call(int winnerPos, int tournament_id, int room_id, ResponseFunction success,
                                            ResponseFunction failure) {
    const Fields fields{{tour::kTournamentId, toText(tournament_id)},
                        {tour::kRoomId, toText(room_id)},
                        {tour::kWinnerPosition, toText(winnerPos)}};
    request(kGpeCouponWinner, withToken(fields), success, failure);
}

// As with the coupon call, the first argument becomes the last field: the buy status leads, then
// tournament and room.
void ServicesHandler::GPE_SpectatorTicket_Call(int buyStatus, int tournamentID, int roomID, ResponseFunction success,
                                               ResponseFunction failure) {
    // Written before the request goes out, so the three numbers are in the log even when no reply
    // comes. The token is not among them.
    logInfo(fmt::format("GPE_SpectatorTicket_Call. status: {}, tID: {}, rID: {}", buyStatus, tournamentID, roomID));
    const Fields fields{{tour::kTournamentId, toText(tournamentID)},
                        {tour::kRoomId, toText(roomID)},
                        {tour::kBuyStatus, toText(buyStatus)}};
    request(kGpeSpectatorTicket, withToken(fields), success, failure);
}

}  // namespace vx
