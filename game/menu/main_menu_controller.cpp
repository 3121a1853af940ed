// Start-up, the version check and leaving.
#include "game/menu/main_menu_controller.h"

#include <fmt/format.h>

#include "contract/web_fields.h"
#include "engine/audio/video_player.h"
#include "engine/core/json.h"
#include "engine/services/device.h"
#include "engine/ui/text.h"
#include "game/app/build_settings.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/account_form.h"
#include "game/menu/version.h"

namespace vx {

void MainMenu_Controller::onCreate() { logInfo(fmt::format("Scenes: {}", fmt::join(scenes::kNames, ", "))); }

void MainMenu_Controller::onStart() {
    DownloadURLCheck();
    Tutorial_Video_Player = DS_Sublevel_VideoPlayer->get<VideoPlayer>();
    // The end of the school video leads to `VideoEnded`, so the player has to be looked up before
    // this.
    Tutorial_Video_Player->addEndHandler(whileAlive([this] { VideoEnded(); }));
    vp = VideoCam->child("Video").get<VideoPlayer>();

    // The app object outlives the scenes, so what an earlier scene left in it is set back here,
    // before the panels are filled.
    app().DS_L1_Lock = 1;
    app().DS_LVL = Mode::DontCrash;
    app().eventID = 0;
    app().IsSpectatorAllowed = false;
    stopSpectating();
    setTimeScale(1);
    // Once the player has chosen to be reminded later, coming back to the menu does not ask again
    // while the flag stands.
    if (!app().Version_RemindLater) {
        service().Check_Game_Version({this, &MainMenu_Controller::GameVersion_Success},
                                     {this, &MainMenu_Controller::GameVersion_Error});
    }

    DS_HelpTextUpdate(kFirstSchoolLevel);
    listenToAccountForm();
    // Neither list is in view yet, so the overlay that these two raise is taken away again at once.
    HallOfFame_Tab(0);
    Missions_HallOfFame_Tab(0);
    Login_Message_Panel_UI("", false);
    showAccountButton();
    if (!app().UserToken.empty()) FetchPlayerInfo();
    Check_DS_Txt_Color();
    Version_Text->text = "v" + app().Build_Version;
    UserName_Txt->text = PPUserName_Txt->text = app().UserName;
    PlayerProfile_UI(0);
    showSettings();
    if (!app().DeactiveTipsForToday && app().AreTipsActive) CheckDaysForTips();
    ScreenCheck();
    logInfo(app().IsEnglish ? "Culture: en" : "Culture: da");
}

// The form reports back through these callbacks. Signing up only welcomes the player, while
// signing in also fetches the school level with the balance, and the player's profile.
void MainMenu_Controller::listenToAccountForm() {
    account->Loading_UI = Loading_UI;
    account->onVolumeChanged = {this, &MainMenu_Controller::showSettings};
    account->onSignedUp = {this, &MainMenu_Controller::welcomePlayer};
    account->onSignedIn = {this, [this] {
                               welcomePlayer();
                               service().GetDSLevel({this, &MainMenu_Controller::DS_Level});
                               FetchPlayerInfo();
                           }};
}

// Shared by both ways into an account: the name and the settings are shown anew before the home
// screen opens.
void MainMenu_Controller::welcomePlayer() {
    UserName_Txt->text = PPUserName_Txt->text = app().UserName;
    showSettings();
    ChangeScreenUI("SS");
}

void MainMenu_Controller::GameVersion_Success(const std::string& response) {
    const std::string version = Json::parse(response)[webFields::version::kVersion].text();
    const std::optional<bool> newer = isNewerVersion(version, app().Build_Version);
    // Versions that cannot be compared give no value, and then the text, the pop-up and the
    // overlay stay as they are.
    if (!newer) return;
    VersionText->text = *newer ? "New Game Version " + version + " is available for Download."
                               : "Latest Game Version " + version + " is installed.";
    // The text is written in both cases, but the pop-up opens only for a newer version.
    VersionCheck_Popup->setActive(*newer);
    Loading_UI->setActive(false);
}

void MainMenu_Controller::GameVersion_Error(const std::string& msg) { logWarning("Game Version Service Error " + msg); }

void MainMenu_Controller::RemindLater_Btn() {
    app().Version_RemindLater = true;
    VersionCheck_Popup->setActive(false);
}

// Runs at the start of the scene, so that the download button has its address whether or not the
// version check is made.
void MainMenu_Controller::DownloadURLCheck() { Download_URL = buildSettings().downloadUrl(); }

void MainMenu_Controller::DownloadNewVersion_Btn() { openLink(Download_URL); }

void MainMenu_Controller::Quit_Btn() {
    // Saved before the quit is requested, while the app's state is certainly still there.
    app().Save();
    runtime().requestQuit();
}

// The menu is loaded anew after the reset, so that `onStart` fills every panel from the cleared
// state. The scene is requested directly, without the loading scene, and so is not dropped during
// an upload as `LoadingScreenManager::LoadScene` would be.
void MainMenu_Controller::Logout_Btn() {
    app().Reset();
    runtime().requestScene(scenes::kMainMenu);
}

}  // namespace vx
