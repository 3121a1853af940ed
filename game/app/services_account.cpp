// The service client: the player's account.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/store/preferences.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

namespace signIn = webFields::signIn;
namespace signUp = webFields::signUp;
using Failure = Endpoint::Failure;
using Log = Endpoint::Log;

constexpr Endpoint kVersion{endpoints::kVersion, Failure::Error, Log::Reply, Endpoint::Method::Get};
// The reply to this request, as to the sign-up, carries the token that `adoptAccount` reads, so
// the log setting is narrower than that of the version check.
constexpr Endpoint kSignIn{endpoints::kSignIn, Failure::Error, Log::StatusOnly};
constexpr Endpoint kSignUp{endpoints::kSignUp, Failure::Reply, Log::StatusOnly};
constexpr Endpoint kResetPassword{endpoints::kResetPassword};
constexpr Endpoint kInviteFriend{endpoints::kInviteFriend, Failure::Error};
constexpr Endpoint kPlayerInfo{.path = endpoints::kPlayerInfo, .afterUploads = true};
constexpr Endpoint kTransactions{.path = endpoints::kTransactions, .log = Log::FailureOnly};
constexpr Endpoint kDsLevel{.path = endpoints::kDsLevel, .failure = Failure::Error, .afterUploads = true};

// Picks the one message to show for a refused sign-up. Only the first complaint of each field is
// read, and the email's wins over the password's; if neither field has one, the connection message
// stands in.
std::string firstComplaint(const std::string& reply) {
    const Json complaints = Json::parse(reply)[signUp::kComplaints];
    for (const char* field : {signUp::kEmail, signUp::kPassword}) {
        if (const std::string complaint = complaints[field][0].text(); !complaint.empty()) return complaint;
    }
    return ServicesHandler::kNoConnection;
}

}  // namespace

void ServicesHandler::Check_Game_Version(ResponseFunction success, ResponseFunction failure) {
    request(kVersion, {}, success, failure);
}

void ServicesHandler::Authenticate(const std::string& email, const std::string& password, const std::string& mode,
                                   AccountOutcome outcome) {
    // Any other mode ends here, with no request sent and `outcome` not called.
    if (mode != "SignIn") return;
    // The strings and the outcome are captured by value, because the parameters are references
    // that may be gone when the reply arrives.
    const auto answered = [this, email, outcome](const std::string& reply) {
        // An answered request can still be a refusal: a reply without a usable token and id means
        // wrong credentials, while `failed` below covers a request that got no proper answer.
        if (!adoptAccount(reply, email)) {
            logInfo("<b>SignIn_Routine : user does not exist</b>");
            return outcome.showMessage("Invalid username or password");
        }
        logInfo("<color=green>SignIn_Routine : Successfully Signed In</color>");
        outcome.signedIn();
    };
    const auto failed = [outcome](const std::string&) { outcome.showMessage(kNoConnection); };
    request(kSignIn, {{signIn::kEmail, email}, {signIn::kPassword, password}}, {this, answered}, {this, failed});
}

void ServicesHandler::Register(const std::string& uName, const std::string& email, const std::string& password,
                               const std::string& countryCode, const std::string& zip, AccountOutcome outcome,
                               ResponseFunction success, ResponseFunction failure) {
    logInfo(fmt::format("Signing up: {} {} {} {} {}", number(app().DS_LVL), uName, email, countryCode, zip));
    const auto answered = [this, email, outcome, success](const std::string& reply) {
        // The caller's `success` sees the raw reply even when it refuses the sign-up. It runs
        // before the account is adopted, so `app()` still holds the previous token and id at this
        // point.
        guarded("a sign-up reply", [&] { success(reply); });
        if (!adoptAccount(reply, email)) return outcome.showMessage(firstComplaint(reply));
        logInfo("<color=lime>SignUp_Routine : Successfully Registered</color>");
        outcome.signedIn();
    };
    // The caller's `failure` runs first, then the message is shown.
    const auto failed = [outcome, failure](const std::string& reply) {
        failure(reply);
        outcome.showMessage(kNoConnection);
    };
    const Fields fields{{signUp::kEmail, email},       {signUp::kUsername, uName},
                        {signUp::kPassword, password}, {signUp::kCountryCode, countryCode},
                        {signUp::kZip, zip},           {signUp::kDevice, app().DeviceType}};
    request(kSignUp, fields, {this, answered}, {this, failed});
}

// Turns a sign-in or sign-up reply into the signed-in account. Both callers rely on the result to
// tell acceptance from refusal.
bool ServicesHandler::adoptAccount(const std::string& reply, const std::string& email) {
    const Json account = Json::parse(reply);
    // This test comes before any assignment, so a refused reply leaves the account that `app()`
    // holds untouched.
    if (account[webFields::kToken] == "" || account[signIn::kId] == "") return false;

    comunication& info = app();
    info.UserToken = account[webFields::kToken].text();
    info.UserID = account[signIn::kId].text();
    info.UserName = account[signIn::kUsername].text();
    // The address is the one the player entered, not one read from the reply.
    info.UserEmail = email;
    info.IsSignedIn = true;
    // From here on the steps need the fields above: the id is stored, the profile saved and the
    // queued statistics sent only once `app()` holds the new token and id, so none of them works
    // with the previous account's.
    preferences().setString(comunication::kUserIdKey, info.UserID);
    info.CheckForFile();
    info.Save();
    sendQueuedStats();
    return true;
}

void ServicesHandler::Forget_Password_Service(const std::string& User_Email, Callback<const std::string&> showMessage) {
    const auto answered = [showMessage](const std::string& reply) {
        const Json status = Json::parse(reply)[webFields::kStatus];
        // The message follows the status inside the reply, not the fact that a reply came: an
        // unknown email is an answered request whose status is `kFailed`.
        if (status == webFields::kSucceeded) showMessage("Password recovery information sent to your email");
        if (status == webFields::kFailed) showMessage("Player with this email does not exist");
    };
    request(kResetPassword, {{webFields::resetPassword::kEmail, User_Email}}, {this, answered});
}

void ServicesHandler::InviteFriend(const std::string& name, const std::string& email, ResponseFunction success,
                                   ResponseFunction failure) {
    // Here the token travels among the fields, through `withToken`; `GetPlayerInfo` and
    // `GetTransactions` hand it to `request` as a separate argument instead.
    request(kInviteFriend,
            withToken({{webFields::inviteFriend::kName, name}, {webFields::inviteFriend::kEmail, email}}), success,
            failure);
}

void ServicesHandler::GetPlayerInfo(ResponseFunction success, ResponseFunction failure) {
    request(kPlayerInfo, {}, success, failure, app().UserToken);
}

void ServicesHandler::GetTransactions(int page, ResponseFunction success, ResponseFunction failure) {
    request(kTransactions, {{webFields::transactions::kPage, toText(page)}}, success, failure, app().UserToken);
}

void ServicesHandler::GetDSLevel(ResponseFunction success, ResponseFunction failure) {
    request(kDsLevel, withToken(), success, failure);
}

// True means that the reply held a usable balance, not that the balance changed: with 500 credits
// held, a reply of 500 returns true without saving. A status other than `kSucceeded`, or a total
// that does not parse as an integer, returns false and leaves the credits alone.
bool takePlayerBalance(const std::string& reply) {
    const Json answer = Json::parse(reply);
    if (answer[webFields::kStatus] != webFields::kSucceeded) return false;
    const std::optional<int> balance = parseInt(answer[webFields::playerInfo::kTotalEarning].text());
    if (!balance) return false;
    // Screens that follow the balance ask for it again and again; the profile is written only when it changes.
    if (app().VorlixCredits == static_cast<float>(*balance)) return true;
    // The comparison above uses this same cast, so a balance that a float cannot hold exactly,
    // such as 16777217, still counts as unchanged when it is reported again.
    app().VorlixCredits = static_cast<float>(*balance);
    app().Save();
    return true;
}

// Unlike `takePlayerBalance`, this saves after each succeeded reply, whether or not the balance
// differs.
bool takeSchoolBalance(const std::string& reply) {
    const Json answer = Json::parse(reply);
    if (answer[webFields::kStatus] != webFields::kSucceeded) return false;
    // The current credits are the fallback, so a total that cannot be read as a number keeps them,
    // and the result is still true.
    app().VorlixCredits = answer[webFields::schoolLevel::kTotalBalance].asFloat(app().VorlixCredits);
    app().Save();
    return true;
}

}  // namespace vx
