// The service client: grand-prix events.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr Endpoint kTournaments{endpoints::kTournaments};
constexpr Endpoint kChangeRoomStatus{endpoints::kChangeRoomStatus};
constexpr Endpoint kGpeRaceComplete{endpoints::kGpeRaceComplete};
constexpr Endpoint kGpeRaceJoin{endpoints::kGpeRaceJoin};
constexpr Endpoint kGpeSpectatorTicket{.path = endpoints::kGpeSpectatorTicket, .failure = Endpoint::Failure::Error};
// These replies hold entry codes and coupons.
constexpr Endpoint kTournamentRooms{.path = endpoints::kTournamentRooms, .log = Endpoint::Log::StatusOnly};
constexpr Endpoint kGpeCouponWinner{.path = endpoints::kGpeCouponWinner, .log = Endpoint::Log::StatusOnly};

}  // namespace

void ServicesHandler::GPE_Tournament_Call(ResponseFunction success, ResponseFunction failure) {
    request(kTournaments, {}, success, failure);
}

void ServicesHandler::GPE_Room_Call(int tournamentID, ResponseFunction success, ResponseFunction failure) {
    request(kTournamentRooms, {{"tournament_id", toText(tournamentID)}, tokenField()}, success, failure);
}

void ServicesHandler::GPE_Change_Room_Status_Call(int roomID, int statusNo, ResponseFunction success,
                                                  ResponseFunction failure) {
    request(kChangeRoomStatus, withToken({{"room_id", toText(roomID)}, {"status", toText(statusNo)}}), success,
            failure);
}

void ServicesHandler::GPE_Race_Complete_Call(ResponseFunction success, ResponseFunction failure) {
    const Fields fields{{"utc_time", app().Win_Date_Time}, {"sub_level", toText(app().DS_SUB_LVL)}};
    request(kGpeRaceComplete, withToken(fields), success, failure);
}

void ServicesHandler::GPE_Race_Join_Call(ResponseFunction success, ResponseFunction failure) {
    request(kGpeRaceJoin, withToken(), success, failure);
}

void ServicesHandler::GPE_CouponWinner_Call(int winnerPos, int tournament_id, int room_id, ResponseFunction success,
                                            ResponseFunction failure) {
    const Fields fields{
        {"tournament_id", toText(tournament_id)}, {"room_id", toText(room_id)}, {"winnerPos", toText(winnerPos)}};
    request(kGpeCouponWinner, withToken(fields), success, failure);
}

void ServicesHandler::GPE_SpectatorTicket_Call(int buyStatus, int tournamentID, int roomID, ResponseFunction success,
                                               ResponseFunction failure) {
    logInfo(fmt::format("GPE_SpectatorTicket_Call. status: {}, tID: {}, rID: {}", buyStatus, tournamentID, roomID));
    const Fields fields{
        {"tournament_id", toText(tournamentID)}, {"room_id", toText(roomID)}, {"buyStatus", toText(buyStatus)}};
    request(kGpeSpectatorTicket, withToken(fields), success, failure);
}

}  // namespace vx
