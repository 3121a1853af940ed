// The service client: the records of online games and their rooms, and bets.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

namespace games = webFields::games;

// An endpoint given by its path alone takes the defaults of `Endpoint`: it is posted, its reply is
// logged, a failure hands over the reply body, and it does not wait for statistics uploads.
constexpr Endpoint kCreateGame{endpoints::kCreateGame};
constexpr Endpoint kBetOnPlayer{endpoints::kBetOnPlayer};
constexpr Endpoint kBetOnPlayerGpe{endpoints::kBetOnPlayerGpe};
constexpr Endpoint kMasterPlayerUpdate{endpoints::kMasterPlayerUpdate};
// With `Failure::Error` the failure callback gets `call.error` in place of the reply body. A
// caller that parses what it gets on failure must know which of the two this endpoint gives.
constexpr Endpoint kAddPlayer{.path = endpoints::kAddPlayer, .failure = Endpoint::Failure::Error};
constexpr Endpoint kSpectatorUpdate{.path = endpoints::kSpectatorUpdate, .failure = Endpoint::Failure::Error};
// With `FailureOnly` a success leaves no line in the log, and a failure logs the status and the
// error but not the reply body.
constexpr Endpoint kChangeGameStatus{.path = endpoints::kChangeGameStatus, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kTimeTrialPosition{.path = endpoints::kTimeTrialPosition, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kEndGame{.path = endpoints::kEndGame, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kCancelGame{.path = endpoints::kCancelGame, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kGetReward{.path = endpoints::kGetReward, .log = Endpoint::Log::FailureOnly};

}  // namespace

void ServicesHandler::CreateGame(const std::string& roomName, int level, int laps, int mode, ResponseFunction success,
                                 ResponseFunction failure) {
    request(kCreateGame,
            withToken({{games::kRoomName, roomName},
                       {games::kLevel, toText(level)},
                       {games::kLaps, toText(laps)},
                       {games::kMode, toText(mode)}}),
            success, failure);
}

// Written before the request is handed over, so the log shows the attempt even while no answer has
// come.
void ServicesHandler::AddPlayerInGame(int gameID, int playerType, ResponseFunction success, ResponseFunction failure) {
    logInfo(fmt::format("Calling: Add Player Service. Game {}, player type {}", gameID, playerType));
    request(kAddPlayer, withToken({{games::kGameId, toText(gameID)}, {games::kPlayerType, toText(playerType)}}),
            success, failure);
}

// The status travels in the field `kGameMode`. The token is put last here, where `withToken` would
// put it first.
void ServicesHandler::ChangeGameStatus(int gameID, int status, ResponseFunction success, ResponseFunction failure) {
    request(kChangeGameStatus, {{games::kGameId, toText(gameID)}, {games::kGameMode, toText(status)}, tokenField()},
            success, failure);
}

void ServicesHandler::UpdateTimeTrialPosition(int gameID, int playerID, int ttPos, ResponseFunction success,
                                              ResponseFunction failure) {
    // Two constants share a name: `games::kTimeTrialPosition` is the key of a form field, while
    // the unqualified `kTimeTrialPosition` in the request below is the endpoint.
    const Fields fields{{games::kGameId, toText(gameID)},
                        {games::kPlayerId, toText(playerID)},
                        {games::kTimeTrialPosition, toText(ttPos)},
                        tokenField()};
    request(kTimeTrialPosition, fields, success, failure);
}

void ServicesHandler::EndGame(int gameID, int winnerID, ResponseFunction success, ResponseFunction failure) {
    request(kEndGame, {{games::kGameId, toText(gameID)}, {games::kWinnerPlayer, toText(winnerID)}, tokenField()},
            success, failure);
}

void ServicesHandler::CancelGame(int gameID, ResponseFunction success, ResponseFunction failure) {
    request(kCancelGame, withToken({{games::kGameId, toText(gameID)}}), success, failure);
}

void ServicesHandler::GetReward(int gameID, int playerID, ResponseFunction success, ResponseFunction failure) {
    request(kGetReward, {{games::kGameId, toText(gameID)}, {games::kPlayerId, toText(playerID)}, tokenField()}, success,
            failure);
}

// Bets go to one of two endpoints, which differ in the key of the player and in whether an amount
// is sent. One flag decides all three choices, so they must change together.
void ServicesHandler::BetOnPlayer(int gameID, int playerID, int ttPos, ResponseFunction success,
                                  ResponseFunction failure) {
    // Both conditions are needed. In a mode with event stages, `GPE_SUB_LVL` 1 picks
    // `kBetOnPlayerGpe`; at 2, or in a mode without such stages, the bet goes to `kBetOnPlayer`
    // with an amount.
    const bool isFirstEventStage = rulesOf(app().sceneMode()).eventStages && app().GPE_SUB_LVL == 1;
    // Not const, because the rest is appended step by step. The form ends up as token, game,
    // player, then the amount where there is one, then the position.
    Fields fields = withToken({{games::kGameId, toText(gameID)}});
    fields.emplace_back(isFirstEventStage ? games::kBetPlayerId : games::kBetPlayer, toText(playerID));
    // The service charges its own stake, whatever this says.
    if (!isFirstEventStage) fields.emplace_back(games::kAmount, "25000");
    fields.emplace_back(games::kBetPlayerPosition, toText(ttPos));
    request(isFirstEventStage ? kBetOnPlayerGpe : kBetOnPlayer, fields, success, failure);
}

// `allowSpectator` and `isPaid` are sent as the numbers they are, with no check of their range;
// `isPaid` goes into the field `kTicket`.
void ServicesHandler::MasterPlayerServer_Call(const std::string& roomName, int playerIndexNo, int allowSpectator,
                                              int isPaid, ResponseFunction success, ResponseFunction failure) {
    const Fields fields{{games::kRoomName, roomName},
                        {games::kPlayerIndexNo, toText(playerIndexNo)},
                        {games::kAllowSpectator, toText(allowSpectator)},
                        {games::kTicket, toText(isPaid)},
                        tokenField()};
    request(kMasterPlayerUpdate, fields, success, failure);
}

void ServicesHandler::SpectaotorUpdate_Call(const std::string& token, const std::string& roomName,
                                            ResponseFunction success, ResponseFunction failure) {
    // The token comes from the caller and not from `app().UserToken`, so `withToken` must not be
    // used here: it would add a second token field.
    request(kSpectatorUpdate, {{webFields::kToken, token}, {games::kRoomName, roomName}}, success, failure);
}

}  // namespace vx
