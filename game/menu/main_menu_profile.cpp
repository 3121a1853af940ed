// The profile panel, and the player's figures as the service keeps them.
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

// Opens the profile panel, switches its tabs and turns the service's reply into figures on the
// panel and in app(). BtnProfile asks for the figures at once, FetchPlayerInfo after a short delay
// behind the loading screen; both requests end in PlayerInfoSuccess.
constexpr Color kOpenTab{0.2f, 0.2f, 0.2f};
constexpr float kPlayerInfoDelay = 0.2f;

// The counts arrive as text, and text that is no number counts as 0. With no games played the
// ratio text is left alone, which avoids a division by zero. The float factor keeps the fraction:
// 3 wins in 8 games give 37.5.
struct GameCount {
    int played;
    int won;

    GameCount(const Json& games, const Json& wins)
        : played(parseInt(games.text()).value_or(0)), won(parseInt(wins.text()).value_or(0)) {}

    void show(Text& playedText, Text& wonText, Text& ratioText) const {
        playedText.text = toText(played);
        wonText.text = toText(won);
        if (played > 0) ratioText.text = decimalFigure(100.f * won / played, 1) + "%";
    }
};

}  // namespace

void MainMenu_Controller::BtnProfile() {
    PlayerProfile_Panel->setActive(true);
    // For a guest, and without a connection, no reply will bring the balance.
    txtTotalEarning->text = creditsFigure(app().VorlixCredits);
    service().GetPlayerInfo({this, &MainMenu_Controller::PlayerInfoSuccess});
    UpdateMyStratParts();
    UpdateMostUsedStratParts();
}

// Tabs run from 0 to 3, and another number closes all four pages. Vouchers and finances are loaded
// only when their tab opens.
void MainMenu_Controller::PlayerProfile_UI(int no) {
    const auto setTab = [no](int tab, Object& page, Image& button) {
        page.setActive(no == tab);
        button.color = no == tab ? kOpenTab : kClear;
    };
    setTab(0, *Player_Panel, *Player_IMG);
    setTab(1, *Asset_Panel, *Asset_IMG);
    setTab(2, *Financial_Panel, *Financial_IMG);
    setTab(3, *Setting_Panel, *Setting_IMG);
    if (no == 1) LoadMyVouchers();
    if (no == 2) showFinances();
    if (no == 3) Toggle_Value(app().IsEnglish ? "En" : "Dn");
}

void MainMenu_Controller::FetchPlayerInfo() { start(LoadPlayerInfo()); }

// The loading screen goes up before the wait and stays until one of the two handlers takes it
// down.
Routine MainMenu_Controller::LoadPlayerInfo() {
    Loading_UI->setActive(true);
    co_await seconds(kPlayerInfoDelay);
    service().GetPlayerInfo({this, &MainMenu_Controller::PlayerInfoSuccess},
                            {this, &MainMenu_Controller::PlayerInfoFail});
}

void MainMenu_Controller::PlayerInfoSuccess(const std::string& reply) {
    // Comes before the status check, so that a refused request does not leave the loading screen
    // up.
    Loading_UI->setActive(false);
    const Json info = Json::parse(reply);
    namespace player = webFields::playerInfo;
    if (info[webFields::kStatus] != webFields::kSucceeded) return logWarning("<color=red>Player Info error</color>");

    const GameCount alone(info[player::kTotalGames], info[player::kGamesWon]);
    alone.show(*txtGamesPlayed, *txtGamesWon, *txtWinRatio);
    GameCount(info[player::kTotalGamesOnline], info[player::kGamesWonOnline])
        .show(*Multi_txtGamesPlayed, *multi_txtGamesWon, *multi_txtWinRatio);
    // Only the offline counts are kept in app(); the online ones go no further than their texts.
    app().Games_Played = alone.played;
    app().Games_Won = alone.won;
    txtTotalEarning->text = info[player::kTotalEarning].text();
    // The service's own total, set just above, stands only when takePlayerBalance returns false.
    if (takePlayerBalance(reply)) txtTotalEarning->text = creditsFigure(app().VorlixCredits);
    app().UserEmail = info[player::kEmail].text();
    app().User_Analytics();
}

void MainMenu_Controller::PlayerInfoFail(const std::string&) { Loading_UI->setActive(false); }

}  // namespace vx
