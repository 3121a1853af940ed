// The client of the game's web service: one operation for each endpoint. An operation returns at once and reports in
// a later frame, also after a change of scene. Success means only that an answer below status 400 came: the reply is
// handed on unread, and its "status" may well be "error". Any callback may be left out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/http_message.h"
#include "engine/scene/callback.h"
#include "engine/scene/scene.h"
#include "game/app/game_stats.h"
#include "game/app/modes.h"

namespace vx {

struct HttpCall;

/// Gets the reply or an error text. Write `{this, &Screen::handler}` or `{this, lambda}`.
using ResponseFunction = Callback<const std::string&>;

/// How an endpoint is called, reported and logged.
struct Endpoint {
    enum class Method { Post, Get };
    /// What the failure callback gets.
    enum class Failure { Reply, Error };
    enum class Log { Reply, StatusOnly, FailureOnly };

    const char* path;
    Failure failure = Failure::Reply;
    /// Replies that hold a token or a code are never logged.
    Log log = Log::Reply;
    Method method = Method::Post;
    /// The answer depends on race results, so the request waits until those are uploaded.
    bool afterUploads = false;
};

/// The form that sent an account request, and is to show what came of it.
struct AccountOutcome {
    Callback<const std::string&> showMessage;
    /// The player is signed in now, and the profile is saved.
    Callback<> signedIn;
};

class ServicesHandler : public Component {
public:
    using TrackStatus = ResponseFunction;

    static constexpr char kNoConnection[] = "Cannot connect to the Server at the moment. Please try again later!";

    /// The base address, which ends with "/".
    static const std::string& ServerURL();
    static std::string ServicesURL();

    /// The laps uploaded since the scene was loaded.
    GameStats prevStats;
    /// A recording is being uploaded: the overlay covers the screen, and scene changes are refused.
    bool inProgress = false;
    /// The overlay, which brings its own canvas and has the image "progressbar/progress" somewhere below it.
    Prefab progressObject;

    /// `pathValue` completes a path that ends with "/", and is never logged.
    void request(const Endpoint& endpoint, Fields fields, ResponseFunction success, ResponseFunction failure = {},
                 std::string pathValue = {});

    // The account
    void Check_Game_Version(ResponseFunction success, ResponseFunction failure = {});
    /// Acts for the mode "SignIn" only.
    void Authenticate(const std::string& email, const std::string& password, const std::string& mode,
                      AccountOutcome outcome);
    /// `success` gets the reply before anything is made of it.
    void Register(const std::string& uName, const std::string& email, const std::string& password,
                  const std::string& countryCode, const std::string& zip, AccountOutcome outcome,
                  ResponseFunction success = {}, ResponseFunction failure = {});
    void Forget_Password_Service(const std::string& User_Email, Callback<const std::string&> showMessage);
    void InviteFriend(const std::string& name, const std::string& email, ResponseFunction success,
                      ResponseFunction failure = {});
    void GetPlayerInfo(ResponseFunction success, ResponseFunction failure = {});
    void GetTransactions(int page, ResponseFunction success, ResponseFunction failure = {});
    void GetDSLevel(ResponseFunction success, ResponseFunction failure = {});

    // Statistics
    /// Uploads the app object's statistics as those of `mode` (none: the scene's) and starts them afresh.
    /// A guest's wait in memory for a sign-in.
    void sync(std::optional<Mode> mode = std::nullopt);

    // Tracks, heats and recordings
    /// An empty reply means that no track is saved.
    void GetMyTrack(TrackStatus success, TrackStatus failure = {});
    void SaveMyTrack(const std::string& trackJson, ResponseFunction success);
    void GetTrackWithID(int trackID, TrackStatus success, TrackStatus failure = {});
    /// How far the player has come in the heats of `mode`, of the event `eventID` (0: of none).
    void GetSubLevel(Mode mode, ResponseFunction success, ResponseFunction failure = {});
    void GetSubLevel(Mode mode, int eventID, ResponseFunction success, ResponseFunction failure = {});
    /// Uploads the recording as it is in the next frame. `failure` is told of each of the four tries.
    void SyncMoveHistory(ResponseFunction success = {}, ResponseFunction failure = {});
    void SaveGameHistory(const std::string& data, ResponseFunction success, ResponseFunction failure, int retry);
    void LoadGameHistory(int level, int sublevel, ResponseFunction success, ResponseFunction failure = {});

    // Strat parts, lists and gift cards. `part` is what `serviceName` gives.
    void GetStratPartPrice(const std::string& part, ResponseFunction success, ResponseFunction failure = {});
    void AddStratPartOnServer(const std::string& part, ResponseFunction success, ResponseFunction failure = {});
    void GetMyStratParts(ResponseFunction success, ResponseFunction failure = {});
    void MostUsedStratparts(ResponseFunction success, ResponseFunction failure = {});
    /// Abandons the hall-of-fame request before it.
    void GetHallOfFame(Mode mode, ResponseFunction success, ResponseFunction failure = {});
    void PlaceOrder(int valueInDkk, ResponseFunction success, ResponseFunction failure = {});
    void LoadMyOrders(ResponseFunction success, ResponseFunction failure = {});
    void CheckOrderStatus(const std::string& orderToken, ResponseFunction success, ResponseFunction failure = {});
    void MainMenu_Videos(ResponseFunction success, ResponseFunction failure = {});

    // Tickets, events and coupons. Ticket type 1 is a racer's and 2 a spectator's.
    void BuyTicket(int ticketType, ResponseFunction success, ResponseFunction failure = {});
    void BuyTicket(int eventID, int ticketType, ResponseFunction success, ResponseFunction failure = {});
    void ReBuyTicket(int eventID, int heat, ResponseFunction success, ResponseFunction failure = {});
    void LoadAvailableTickets(ResponseFunction success, ResponseFunction failure, int eventID);
    /// `heatName` picks the list; one that names none asks for the same list as last time.
    void UpcomingEvents(const std::string& heatName, ResponseFunction success, ResponseFunction failure = {});
    void GPE_GetTickets_Call(ResponseFunction success, ResponseFunction failure = {});
    void AfterPayment_Buy_GPET(float ticketPrice, const std::string& roomID, ResponseFunction success,
                               ResponseFunction failure = {});
    void GPEvent_Buy_DiscountCoupon_Call(int discounNo, ResponseFunction success, ResponseFunction failure = {});
    void TRGameBalanceDeduction(const std::string& price, const std::string& playerIDs, ResponseFunction success,
                                ResponseFunction failure = {});

    // Online games and rooms. Player type 1 is a racer and 2 a spectator.
    void CreateGame(const std::string& roomName, int level, int laps, int mode, ResponseFunction success,
                    ResponseFunction failure = {});
    void AddPlayerInGame(int gameID, int playerType, ResponseFunction success, ResponseFunction failure = {});
    void ChangeGameStatus(int gameID, int status, ResponseFunction success = {}, ResponseFunction failure = {});
    void UpdateTimeTrialPosition(int gameID, int playerID, int ttPos, ResponseFunction success,
                                 ResponseFunction failure = {});
    void EndGame(int gameID, int winnerID, ResponseFunction success, ResponseFunction failure = {});
    void CancelGame(int gameID, ResponseFunction success, ResponseFunction failure = {});
    void GetReward(int gameID, int playerID, ResponseFunction success, ResponseFunction failure = {});
    void BetOnPlayer(int gameID, int playerID, int ttPos, ResponseFunction success, ResponseFunction failure = {});
    void MasterPlayerServer_Call(const std::string& roomName, int playerIndexNo, int allowSpectator, int isPaid,
                                 ResponseFunction success, ResponseFunction failure = {});
    void SpectaotorUpdate_Call(const std::string& token, const std::string& roomName, ResponseFunction success,
                               ResponseFunction failure = {});

    // Grand-prix events
    void GPE_Tournament_Call(ResponseFunction success, ResponseFunction failure = {});
    void GPE_Room_Call(int tournamentID, ResponseFunction success, ResponseFunction failure = {});
    void GPE_Change_Room_Status_Call(int roomID, int statusNo, ResponseFunction success, ResponseFunction failure = {});
    void GPE_Race_Complete_Call(ResponseFunction success, ResponseFunction failure = {});
    void GPE_Race_Join_Call(ResponseFunction success, ResponseFunction failure = {});
    void GPE_CouponWinner_Call(int winnerPos, int tournament_id, int room_id, ResponseFunction success,
                               ResponseFunction failure = {});
    /// Buy status 0 asks whether a ticket is held, and 1 buys one.
    void GPE_SpectatorTicket_Call(int buyStatus, int tournamentID, int roomID, ResponseFunction success,
                                  ResponseFunction failure = {});

private:
    /// An upload is tried this many more times after it has failed.
    static constexpr int kRetries = 3;

    void onStart() override;
    void onUpdate() override;

    static Fields::value_type tokenField();
    /// The token, then `fields`.
    static Fields withToken(Fields fields = {});
    /// `fields`, then the event unless it is 0.
    static Fields withEvent(Fields fields, int eventID);
    std::shared_ptr<const HttpCall> send(const Endpoint& endpoint, const Fields& fields, ResponseFunction success,
                                         ResponseFunction failure, const std::string& pathValue = {});

    /// False, with nothing changed, when the reply brings no token.
    bool adoptAccount(const std::string& reply, const std::string& email);

    void sendQueuedStats();
    void SyncToServer(const std::string& json, int retry);
    void endStatsUpload();
    void keepLaps(const GameStats& stats);

    Routine SyncGameHistory(ResponseFunction success, ResponseFunction failure);
    void ShowProgressMessage();
    void DestroyProgressMessage();

    /// A guest's statistics.
    std::vector<GameStats> temp;
    int statsUploads_ = 0;
    std::vector<std::function<void()>> afterUploads_;
    int historyUploads_ = 0;
    std::shared_ptr<const HttpCall> webObject;
    Ref<Object> progressBarObj;
    int hallOfFameRequest_ = 0;
    const char* eventListPath_ = nullptr;
};

/// Logs how a request to `path` ended, with as much of its reply as may be `shown`.
void logReply(std::string_view path, const HttpCall& call, std::string_view shown);

/// The app object's `Service_Handler`.
ServicesHandler& service();

/// Takes the balance from a reply of `GetDSLevel` into the app object and saves it. False when the service refused.
bool takeSchoolBalance(const std::string& reply);
/// The same for a reply of `GetPlayerInfo`.
bool takePlayerBalance(const std::string& reply);

}  // namespace vx
