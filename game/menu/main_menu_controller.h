// The main menu: one component that owns every panel of scene 0. One screen is open at a time, named by a short code;
// what must outlive the scene is kept in the app object. Each concern has a source file of its own.
#pragma once

#include <array>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/scene.h"
#include "game/app/comunication.h"

namespace vx {

class AccountForm;
class Dropdown;
class Image;
class Slider;
class Text;
class Toggle;
class VideoPlayer;

class MainMenu_Controller : public Component {
public:
    template <class T>
    using ByLevel = std::array<T, Profile::kLevels>;

    static Ref<MainMenu_Controller> ins() { return instanceOf<MainMenu_Controller>(); }

    // Screens (main_menu_screens.cpp)

    /// "SS" home, "LP" account forms, "DS" driving school, "Ryn" online heats, "SF" fan club, "SC" community,
    /// "TM" team manager, "TC" team coach; "SE" private rooms, "GPE" the grand-prix event and "TR" ticket rooms are
    /// scenes of their own.
    void ChangeScreenUI(const std::string& name);
    // The two ways into "SE": to race, and to watch.
    void BtnPrivateRooms();
    void BtnWatchMatch();
    /// The menu's notice box. The message is rich text. It also takes the loading overlay away.
    void Login_Message_Panel_UI(const std::string& Message, bool show);

    /// Its first child plays the home screen's background video.
    Ref<Object> VideoCam;
    Ref<Object> Selection_Panel, LogIn_Panel;
    Ref<Object> Driver_ProDriver_Panel, Color_Selection_Panel, Team_Selection_Panel;
    Ref<Object> eSport_Fan_Panel, eSport_Comunity_Panel, Team_Manager_Panel, Team_Coach_Panel;
    Ref<Object> LogIn_Button, Logout_Button;
    Ref<Object> Loading_UI;
    /// It also holds the invitation and the notice box.
    Ref<AccountForm> account;

    // Start-up, the version check and leaving (main_menu_controller.cpp)

    void RemindLater_Btn();
    void DownloadURLCheck();
    void DownloadNewVersion_Btn();
    void Quit_Btn();
    void Logout_Btn();

    Ref<Object> VersionCheck_Popup;
    Ref<Text> VersionText, Version_Text;
    Ref<Text> UserName_Txt, PPUserName_Txt;

    // Settings (main_menu_settings.cpp)

    void Volume_Bg_Update();
    void ChangeQualitySetting();
    /// "En" and "Dn" are the language toggles, and "Pn" is that of the notifications.
    void Toggle_Value(const std::string& Tname);
    /// Reports a screen shape that the game was not laid out for.
    void CheckScreen();

    Ref<Slider> VolumeScroll;
    Ref<Dropdown> qualityDropdown;
    Ref<Toggle> English_Toggle, Danish_Toggle, PushNotification_Toggle;

    // The driving school (main_menu_school.cpp)

    /// "1" to "8".
    void DS_Level_Btn(const std::string& Level);
    /// 0 and 2 start the level; 1 plays its video again.
    void DS_SubLevel_Button(int no);
    void Garage_Btn();
    /// Takes the service's word on the player's level and balance.
    void DS_Level(const std::string& Response);

    Ref<Object> Driving_School_Panel;
    /// The images of the level buttons.
    ByLevel<Ref<Image>> Level_Txt;
    /// Of a locked and of an open level.
    Color Color_1, Color_2;
    Ref<Text> HelpText;
    /// By `DS_LVL`.
    std::array<std::string, Profile::kLevels + 1> Help_Info;
    Ref<Object> DS_Sublevel_Back_Button, DS_Sublevel_Skip_Button;
    /// The level view, which carries the video player, and the choice that follows the video.
    Ref<Object> DS_Sublevel_VideoPlayer, DS_Sublevel_Panel;
    Ref<Object> Level_1_Map_Object, Level_1_UI_Panel;
    /// The language of the level videos, whatever the player's setting.
    bool IsEnglish = true;
    /// The videos' file names. Level 1 has none.
    ByLevel<std::string> EN_URL_Level, DN_URL_Level;

    // The profile (main_menu_profile.cpp)

    void BtnProfile();
    /// 0 player, 1 assets, 2 finances, 3 settings.
    void PlayerProfile_UI(int no);
    void FetchPlayerInfo();

    Ref<Object> PlayerProfile_Panel;
    Ref<Image> Player_IMG, Setting_IMG;
    Ref<Object> Player_Panel, Setting_Panel;
    Ref<Text> txtGamesPlayed, txtGamesWon, txtWinRatio;
    Ref<Text> Multi_txtGamesPlayed, multi_txtGamesWon, multi_txtWinRatio;
    Ref<Text> txtTotalEarning;

    // Tips, links and the advert (main_menu_tips.cpp)

    void Tip_Sequence(int TipNo);
    void Vorlix_News_Btn();
    void PrivacyPolicy_Btn(bool IsAgreement);
    /// Downloads the app object's advert image.
    Routine AdNet_Ad(int Ad_No);

    Ref<Object> Tips_Main_Panel;
    /// The first child of `Tips_1` and of `Tips_1_GPE` is the text that the coming events are added to.
    Ref<Object> Tips_1, Tips_2, Tips_3, Tips_4, Tips_1_GPE;
    /// Mark what a tip speaks of.
    Ref<Object> Red_1, Red_2, Red_3, Red_4, Red_5, Red_7;

private:
    void onCreate() override;
    void onStart() override;
    void listenToAccountForm();
    void welcomePlayer();
    void GameVersion_Success(const std::string& response);
    void GameVersion_Error(const std::string& msg);

    void ScreenCheck();
    void ui_wait();
    void hideScreens();
    void showHome();
    void showAccountButton();
    void openDrivingSchool();
    void openGrandPrixEvent();
    /// Without a sign-in, says so on the home screen.
    bool requireSignIn(const std::string& message);

    void showSettings();
    void chooseLanguage(bool english);

    void DS_StartButton();
    void DS_SubMenu_Video(int LevelNo);
    void VideoEnded();
    void Level_Btn(int levelno);
    Routine load_level(int level_no);
    void DS_HelpTextUpdate(int sub_lvl);
    void Check_DS_Txt_Color();

    Routine LoadPlayerInfo();
    void PlayerInfoSuccess(const std::string& reply);
    void PlayerInfoFail(const std::string& reply);

    void CheckDaysForTips();
    void tips();
    /// `heatName` picks the list of events.
    void Tip_1_ServiceCall(const std::string& heatName);
    void FetchEvents(const std::string& jsonString, const std::string& heatName);

    Ref<VideoPlayer> vp, Tutorial_Video_Player;
    std::string Download_URL;
    TaskHandle firstScreen_;
    /// The scene that starting the level loads.
    int SubLevelNo = 0;
    /// What the two tips that list events say by themselves.
    std::string eventsTipText_, grandPrixTipText_;
};

}  // namespace vx
