// The service client: how the end of a request is worded in the log.
#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "contract/endpoints.h"
#include "engine/net/http_client.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

constexpr std::size_t kLongestShown = 1000;

// Both members are views and own nothing, so the text behind them must outlive the tables. `text`
// is a plain label in `kLabels`, but a format pattern with one `{}` in `kFailures`.
struct Wording {
    std::string_view path;
    std::string_view text;
};

/// What stands between the status and the reply, where that is not simply the path.
constexpr Wording kLabels[] = {
    {endpoints::kSaveHistory, " <color=teal>/Saving Move History: </color>"},
    {endpoints::kMyStratParts, " : <color=teal>ReturnStrat_Parts : </color>"},
    {endpoints::kPurchaseStratPart, " purchase_stratPart : "},
    {endpoints::kAvailableTicket, " : <color=teal>available_ticket :</color>"},
    {endpoints::kGetTickets, " <color=teal>GPE_GetTickets: </color>"},
    {endpoints::kCreateGame, " : <color=teal>/create_game: </color>"},
    {endpoints::kAddPlayer, " : <color=teal>/add_player: </color>"},
    {endpoints::kBetOnPlayer, " : <color=teal>/bet_on_player: </color>"},
    {endpoints::kBetOnPlayerGpe, " : <color=teal>/bet_on_player_gpe: </color>"},
    {endpoints::kMasterPlayerUpdate, " : <color=teal>master_player_update: </color>"},
    {endpoints::kSpectatorUpdate, " : <color=teal>spectator_update: </color>"},
    {endpoints::kTournaments, ", <color=teal>gp-tournaments: </color>"},
    {endpoints::kTournamentRooms, ", <color=teal>gp-rooms: </color>"},
    {endpoints::kChangeRoomStatus, ", <color=teal>gp-rooms/change-status: </color>"},
    {endpoints::kGpeCouponWinner, ", <color=teal>gpe_coupon_winner: </color>"},
    {endpoints::kGpeSpectatorTicket, " : <color=teal>GPE_SpectatorTicket : </color>"},
    {endpoints::kSponsors, " <color=teal>get-active-sponsors: </color>"},
};

/// The line that gives the error, where that is not simply the path and the error.
constexpr Wording kFailures[] = {
    {endpoints::kSignIn, "<color=red>SignIn_Routine : {}</color>"},
    {endpoints::kSignUp, "<color=red>SignUp_Routine : {}</color>"},
    {endpoints::kResetPassword, "<color=red>reset_password</color>{}"},
    {endpoints::kGameState, "Game States SyncToServer : {}"},
    {endpoints::kSubLevel, "<color=red>sublevel</color>{}"},
    {endpoints::kMyStratParts, "<color=teal>ReturnStrat_Parts : {}</color>"},
    {endpoints::kPurchaseStratPart, "purchase_stratPart : {}"},
    {endpoints::kGpeCouponWinner, "<color=red>gpe_coupon_winner : {}</color>"},
    {endpoints::kSponsors, "<color=red>get-active-sponsors: </color>{}"},
};

// The path must match as a whole, and the first match wins. `otherwise` is built by the caller
// even when an entry is found.
std::string wordingOf(std::span<const Wording> wordings, std::string_view path, std::string otherwise) {
    const auto found = std::ranges::find(wordings, path, &Wording::path);
    return found == wordings.end() ? otherwise : std::string(found->text);
}

}  // namespace

// Writes one line for the status and, after a failure, a warning with the error. For status 200, a
// path "x" without a label and the reply "ok", the line is "Responce Code: 200 <color=teal>x:
// </color>ok".
void logReply(std::string_view path, const HttpCall& call, std::string_view shown) {
    const std::string label = wordingOf(kLabels, path, fmt::format(" <color=teal>{}: </color>", path));
    // `substr` stops at the end of a shorter text, so an empty `shown` is fine and a reply of 2500
    // bytes is cut to 1000.
    logInfo(fmt::format("Responce Code: {}{}{}", call.response.status, label, shown.substr(0, kLongestShown)));
    if (!call.failed()) return;
    // The doubled braces come out of this first formatting as a single `{}`, which the next step
    // fills: the path "x" gives "<color=red>x: {}</color>". A path must therefore hold no braces
    // itself.
    const std::string failure = wordingOf(kFailures, path, fmt::format("<color=red>{}: {{}}</color>", path));
    // The pattern is only known at run time, which `fmt::runtime` allows. The error is passed as
    // an argument, so braces within it are printed as they stand.
    logWarning(fmt::format(fmt::runtime(failure), call.error));
}

}  // namespace vx
