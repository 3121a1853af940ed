// The choice of a heat, a colour and a team; the fan club; the community's pages.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/scenes.h"
#include "game/app/team_sponsors.h"
#include "game/menu/list_rows.h"
#include "game/menu/loading_screen_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/online/car_colors.h"
#include "game/online/online_session.h"

namespace vx {
namespace {

// Leads a player through the choice of heat, colour and team, and fills the fan club and community
// pages. Ryn_Btn opens the colour panel; SelectedColor_Btn ends the choice there, while
// OnlineTeamColor goes on to the team panel, whose buttons store the team, publish the player's
// properties and load the heat scene. The choices travel in app(). In the fan club, both ways of
// picking a team end in showVisitingTeam.
constexpr Color kTeamOrange{1, 0.4f, 0};

/// A logo that has not arrived leaves its place empty.
void showLogo(Object& place, const TextureRef& logo) {
    Image& image = place.get<Image>();
    image.texture = logo;
    image.color = logo ? kWhite : kClear;
}

// Returns the new row so that the caller can attach its own press handler. The name is escaped, so
// that tags in it appear as plain text.
Object& addTeamButton(const Prefab& button, Object& list, const Team& team) {
    Object& added = instantiate(button, list);
    showLogo(added.child("logo"), team.logo);
    added.child("name").get<Text>().text = escapeTags(team.t_name);
    return added;
}

}  // namespace

// Nothing in app() changes until the code is found, so an unknown code leaves the earlier heat in
// place and the colour panel as it was.
void MainMenu_Controller::Ryn_Btn(const std::string& Name) {
    // The other modes' code is empty.
    const auto heat = std::ranges::find(kModes, Name, &ModeRules::heatCode);
    if (Name.empty() || heat == kModes.end()) {
        logError("No online heat has the code \"" + Name + "\"");
        return;
    }
    app().DS_LVL = heat->mode;
    app().Heat_Name = Name;
    Color_Selection_Panel->setActive(true);
}

void MainMenu_Controller::SelectedColor_Btn(int ColorNo) {
    app().Color_No = ColorNo;
    // A number outside the table is still stored in Color_No, but My_Color keeps its last value.
    if (ColorNo >= 0 && ColorNo < std::ssize(kCarColors)) app().My_Color = ColorAt(ColorNo);
    Color_Selection_Panel->setActive(false);
    Team_Selection_Panel->setActive(false);
    // The qualifier starts straight from the colour, with no team chosen; for another heat this
    // method only closes the panels.
    if (app().Heat_Name == kOnlineQualifierCode) LoadingScreenManager::LoadScene(scenes::kHeatBuilding);
}

void MainMenu_Controller::OnlineTeamColor(int colorNo) {
    app().Color_No = colorNo;
    if (colorNo >= 0 && colorNo < kRoomColors) {
        app().My_Color = ColorAt(colorNo) == kOrange ? kTeamOrange : ColorAt(colorNo);
    }
    Color_Selection_Panel->setActive(false);
    ShowTeamSelectionPanel();
}

void MainMenu_Controller::ShowTeamSelectionPanel() {
    Team_Selection_Panel->setActive(true);
    clearRows(*teamChoiceContainer);
    for (const Team& team : app().teamSponsors->teams) {
        if (!team.carMap) continue;
        // The handler keeps its own copy of the id, because it runs long after this loop has
        // ended.
        addTeamButton(SingleTeam, *teamChoiceContainer, team).get<Button>().onClick.add([this, id = team.id] {
            Btn_Team_Selection(id);
        });
    }
}

void MainMenu_Controller::Btn_Team_Selection(int TeamNo) {
    app().Team_No = TeamNo;
    Team_Selection_Panel->setActive(false);
    // Reads Color_No and Team_No back from app(), so the team must be stored before this call.
    SetPlayerProperties();
    LoadingScreenManager::LoadScene(scenes::kHeatBuilding);
}

void MainMenu_Controller::SetPlayerProperties() {
    rooms().setPlayerProperty(playerKeys::kColor, app().Color_No);
    rooms().setPlayerProperty(playerKeys::kTeam, app().Team_No);
}

void MainMenu_Controller::BtnWatchMatch() {
    // For a guest the flag stays false, since ChangeScreenUI will then show the sign-in message
    // instead of the rooms.
    isSpectatorMode() = app().IsSignedIn;
    ChangeScreenUI("SE");
}

void MainMenu_Controller::stopSpectating() {
    // Both outlive the room that was watched, and would keep the player off the next race's grid.
    isSpectatorMode() = false;
    if (rooms().localPlayer().isSpectator()) rooms().setPlayerProperty(kPlayerTypeKey, kRacerType);
}

void MainMenu_Controller::LoadTeams() {
    clearRows(*teamsContainer);
    bool first = true;
    for (const Team& team : app().teamSponsors->teams) {
        Object& item = addTeamButton(teamItem, *teamsContainer, team);
        item.get<Button>().onClick.add([this, &item, url = team.url] { BtnTeam(item, url); });
        // The first team is shown until the player picks another.
        if (std::exchange(first, false)) BtnTeam(item, team.url);
    }
}

void MainMenu_Controller::BtnTeam(const Object& teamObject, const std::string& url) {
    showVisitingTeam(teamObject.child("logo").get<Image>().texture, url);
}

// Team numbers start at 1: team 3 takes index 2 of both lists, which must therefore keep the same
// order.
void MainMenu_Controller::FanClub_Team_Btn(int TeamNo) {
    Selected_Team_No = TeamNo;
    showVisitingTeam(TeamsIMG.at(TeamNo - 1), TeamLink.at(TeamNo - 1));
}

void MainMenu_Controller::FanClub_Visit_Btn() { openLink(TeamLink.at(Selected_Team_No - 1)); }

void MainMenu_Controller::showVisitingTeam(const TextureRef& picture, const std::string& url) {
    showLogo(Visiting_Team_IMG->child("logo"), picture);
    Visiting_Team_IMG->child("url").get<Text>().text = escapeTags(url);
    Event<>& press = Visiting_Team_IMG->get<Button>().onClick;
    // Without this, one press would also open the links of the teams shown before.
    press.clear();
    press.add([url] { openLink(url); });
}

// A name that matches no page, "back" among them, closes all five.
void MainMenu_Controller::eSport_pannels(const std::string& name) {
    eSport_Comunity_Panel->setActive(false);
    News_Panel->setActive(name == "news");
    Vorlix_Stock_Panel->setActive(name == "vs");
    Player_Assets_Panel->setActive(name == "pa");
    Yeild_Regulator_Panel->setActive(name == "yr");
    HallOfFame_Panel->setActive(name == "hof");
    if (name == "back") ChangeScreenUI("SS");
}

}  // namespace vx
