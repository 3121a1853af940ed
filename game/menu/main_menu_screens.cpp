// Which screen of the menu is open.
#include <utility>

#include "engine/audio/video_player.h"
#include "engine/core/format.h"
#include "game/app/ads_manager.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/account_form.h"
#include "game/menu/loading_screen_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/race/control/fire_controller.h"

namespace vx {
namespace {

// Opens the menu's screens by short codes, such as "SS" for home and "DS" for the driving school.
// On arrival ScreenCheck waits half a second, then ui_wait reads the code left in app() and passes
// it to ChangeScreenUI. That method hides the screens and opens the one asked for, or loads
// another scene for codes such as "SE". Where a sign-in is needed, a guest gets the home screen
// with a message instead.
constexpr float kFirstScreenDelay = 0.5f;
constexpr char kLoginFirst[] = "Please Login First";

}  // namespace

void MainMenu_Controller::ScreenCheck() {
    // A scene that sends the player to another screen would otherwise show the home screen for a moment first.
    const std::string& next = app().UI_Screen_Name;
    if (next != "SS" && next != "shop") Selection_Panel->setActive(false);
    // The handle is kept so that ChangeScreenUI can cancel the wait.
    firstScreen_ = after(kFirstScreenDelay, [this] { ui_wait(); });
}

void MainMenu_Controller::ui_wait() {
    // This must be a copy: the next step may reset the stored name to "SS", and the code below
    // still needs the old one.
    const std::string name = app().UI_Screen_Name;
    // A scene that sends the player to the shop, to sign up or back to the school's levels means this visit only.
    if (name == "shop" || name == "LP" || name == "DS") app().UI_Screen_Name = "SS";
    if (name != "shop") return ChangeScreenUI(name);
    // The shop lies over the home screen.
    ChangeScreenUI("SS");
    Shop_Menu_Btn("shop");
}

void MainMenu_Controller::ChangeScreenUI(const std::string& name) {
    // A quick player must not be thrown back out of the screen that they opened.
    firstScreen_.stop();
    // Each branch below opens only what it needs and relies on this call to close the rest. An
    // unknown code therefore leaves these screens closed.
    hideScreens();
    showAccountButton();
    // When requireSignIn refuses, the chain goes on, but no later code equals this name, so the
    // message appears once and the home screen stays.
    if (name == "SS") {
        showHome();
    } else if (name == "LP") {
        app().adsManager->ShowBanner(false);
        LogIn_Panel->setActive(true);
        // A player who has signed out is offered the sign-in tab, others the sign-up tab.
        account->LoginMenu_Tabs(app().hasSignedOut ? AccountForm::kSignInTab : AccountForm::kSignUpTab);
    } else if (name == "DS") {
        // The school must open first, because DS_Level_Btn closes its panel again to show the
        // level's view. If the level is locked, the school stays open with the help text.
        openDrivingSchool();
        // A win's next-level button leads here, as the level's card does.
        if (const int level = std::exchange(app().briefingLevel, 0)) DS_Level_Btn(toText(level));
    } else if (name == "Ryn" && requireSignIn("Plaese Login before starting Multiplayer.")) {
        Driver_ProDriver_Panel->setActive(true);
    } else if (name == "SF" && requireSignIn(kLoginFirst)) {
        eSport_Fan_Panel->setActive(true);
        LoadTeams();
    } else if (name == "SC") {
        eSport_Comunity_Panel->setActive(true);
    } else if (name == "TM") {
        Team_Manager_Panel->setActive(true);
    } else if (name == "TC") {
        Team_Coach_Panel->setActive(true);
    } else if (name == "SE" && requireSignIn(kLoginFirst)) {
        app().DS_LVL = Mode::Spectating;
        LoadingScreenManager::LoadScene(scenes::kPrivateRooms);
    } else if (name == "GPE" && requireSignIn(kLoginFirst)) {
        openGrandPrixEvent();
    } else if (name == "TR" && requireSignIn("Plaese Login before starting Multiplayer Game.")) {
        app().DS_LVL = Mode::TicketRoom;
        LoadingScreenManager::LoadScene(scenes::kTicketRooms);
    }
}

void MainMenu_Controller::hideScreens() {
    vp->pause();
    Fire_Controller::ins()->deactivate();
    for (const Ref<Object>& screen :
         {VideoCam, Selection_Panel, Driving_School_Panel, eSport_Fan_Panel, Driver_ProDriver_Panel, Team_Manager_Panel,
          Team_Coach_Panel, eSport_Comunity_Panel, DS_Sublevel_Back_Button, Level_1_Map_Object, Level_1_UI_Panel,
          DS_Sublevel_Panel, DS_Sublevel_Skip_Button, DS_Sublevel_VideoPlayer, LogIn_Panel, Loading_UI,
          Color_Selection_Panel, Team_Selection_Panel}) {
        screen->setActive(false);
    }
}

void MainMenu_Controller::showAccountButton() {
    LogIn_Button->setActive(app().UserToken.empty());
    Logout_Button->setActive(!app().UserToken.empty());
}

void MainMenu_Controller::showHome() {
    app().adsManager->ShowBanner(false);
    VideoCam->setActive(true);
    // Until the player has an address there is nothing to play.
    if (!vp->address.empty()) vp->play();
    Selection_Panel->setActive(true);
}

bool MainMenu_Controller::requireSignIn(const std::string& message) {
    if (app().IsSignedIn) return true;
    // ChangeScreenUI has already hidden the home screen, so it is brought back to stand behind the
    // message.
    showHome();
    Login_Message_Panel_UI(message, true);
    return false;
}

void MainMenu_Controller::openDrivingSchool() {
    app().adsManager->ShowBanner(true);
    app().adsManager->BannerPositionBottomLeft();
    Driving_School_Panel->setActive(true);
    // Shows help for the level last chosen at once; for a signed-in player, DS_Level updates it
    // when the service replies.
    showSchoolHelp(schoolLevel(app().DS_LVL));
    // A guest has no level to fetch and keeps the locks as they are in app().
    if (!app().IsSignedIn) return;
    service().GetDSLevel({this, &MainMenu_Controller::DS_Level},
                         {this, [this](const std::string&) { Loading_UI->setActive(false); }});
    Loading_UI->setActive(true);
}

void MainMenu_Controller::openGrandPrixEvent() {
    app().DS_LVL = Mode::GrandPrixEvent;
    if (app().GPE_SUB_LVL == 0) app().GPE_SUB_LVL = 1;
    app().CheckExpiry();
    // A player who may not join the next level starts over: a stored 3 becomes 1.
    if (!app().canJoinNext_GP_Level) app().GPE_SUB_LVL = 1;
    app().adsManager->ShowBanner(true);
    LoadingScreenManager::LoadScene(scenes::kEventLobby);
}

void MainMenu_Controller::Login_Message_Panel_UI(const std::string& Message, bool show) {
    account->Login_Message_Panel_UI(Message, show);
}

}  // namespace vx
