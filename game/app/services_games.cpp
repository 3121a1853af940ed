// The service client: the records of online games and their rooms, and bets.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr Endpoint kCreateGame{endpoints::kCreateGame};
constexpr Endpoint kBetOnPlayer{endpoints::kBetOnPlayer};
constexpr Endpoint kBetOnPlayerGpe{endpoints::kBetOnPlayerGpe};
constexpr Endpoint kMasterPlayerUpdate{endpoints::kMasterPlayerUpdate};
constexpr Endpoint kAddPlayer{.path = endpoints::kAddPlayer, .failure = Endpoint::Failure::Error};
constexpr Endpoint kSpectatorUpdate{.path = endpoints::kSpectatorUpdate, .failure = Endpoint::Failure::Error};
constexpr Endpoint kChangeGameStatus{.path = endpoints::kChangeGameStatus, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kTimeTrialPosition{.path = endpoints::kTimeTrialPosition, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kEndGame{.path = endpoints::kEndGame, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kCancelGame{.path = endpoints::kCancelGame, .log = Endpoint::Log::FailureOnly};
constexpr Endpoint kGetReward{.path = endpoints::kGetReward, .log = Endpoint::Log::FailureOnly};

constexpr int kGrandPrixEventMode = 22;

}  // namespace

void ServicesHandler::CreateGame(const std::string& roomName, int level, int laps, int mode, ResponseFunction success,
                                 ResponseFunction failure) {
    request(
        kCreateGame,
        withToken({{"room_name", roomName}, {"level", toText(level)}, {"laps", toText(laps)}, {"mode", toText(mode)}}),
        success, failure);
}

void ServicesHandler::AddPlayerInGame(int gameID, int playerType, ResponseFunction success, ResponseFunction failure) {
    logInfo(fmt::format("Calling: Add Player Service. Game {}, player type {}", gameID, playerType));
    request(kAddPlayer, withToken({{"game_id", toText(gameID)}, {"player_type", toText(playerType)}}), success,
            failure);
}

void ServicesHandler::ChangeGameStatus(int gameID, int status, ResponseFunction success, ResponseFunction failure) {
    request(kChangeGameStatus, {{"game_id", toText(gameID)}, {"game_mode", toText(status)}, tokenField()}, success,
            failure);
}

void ServicesHandler::UpdateTimeTrialPosition(int gameID, int playerID, int ttPos, ResponseFunction success,
                                              ResponseFunction failure) {
    const Fields fields{
        {"game_id", toText(gameID)}, {"player_id", toText(playerID)}, {"tt_position", toText(ttPos)}, tokenField()};
    request(kTimeTrialPosition, fields, success, failure);
}

void ServicesHandler::EndGame(int gameID, int winnerID, ResponseFunction success, ResponseFunction failure) {
    request(kEndGame, {{"game_id", toText(gameID)}, {"winner_player", toText(winnerID)}, tokenField()}, success,
            failure);
}

void ServicesHandler::CancelGame(int gameID, ResponseFunction success, ResponseFunction failure) {
    request(kCancelGame, withToken({{"game_id", toText(gameID)}}), success, failure);
}

void ServicesHandler::GetReward(int gameID, int playerID, ResponseFunction success, ResponseFunction failure) {
    request(kGetReward, {{"game_id", toText(gameID)}, {"player_id", toText(playerID)}, tokenField()}, success, failure);
}

void ServicesHandler::BetOnPlayer(int gameID, int playerID, int ttPos, ResponseFunction success,
                                  ResponseFunction failure) {
    const bool isFirstEventStage = app().DS_LVL == kGrandPrixEventMode && app().GPE_SUB_LVL == 1;
    Fields fields = withToken({{"game_id", toText(gameID)}});
    fields.emplace_back(isFirstEventStage ? "bet_player_id" : "bet_player", toText(playerID));
    // The service charges its own stake, whatever this says.
    if (!isFirstEventStage) fields.emplace_back("amount", "25000");
    fields.emplace_back("bet_player_pos", toText(ttPos));
    request(isFirstEventStage ? kBetOnPlayerGpe : kBetOnPlayer, fields, success, failure);
}

void ServicesHandler::MasterPlayerServer_Call(const std::string& roomName, int playerIndexNo, int allowSpectator,
                                              int isPaid, ResponseFunction success, ResponseFunction failure) {
    const Fields fields{{"room_name", roomName},
                        {"player_index_no", toText(playerIndexNo)},
                        {"allow_spectator", toText(allowSpectator)},
                        {"ticket", toText(isPaid)},
                        tokenField()};
    request(kMasterPlayerUpdate, fields, success, failure);
}

void ServicesHandler::SpectaotorUpdate_Call(const std::string& token, const std::string& roomName,
                                            ResponseFunction success, ResponseFunction failure) {
    request(kSpectatorUpdate, {{"token", token}, {"room_name", roomName}}, success, failure);
}

}  // namespace vx
