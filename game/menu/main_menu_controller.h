// The main menu: one component that owns every panel of scene 0. One screen is open at a time, named by a short code;
// what must outlive the scene is kept in the app object. Each concern has a source file of its own.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/scene.h"
#include "game/app/comunication.h"
#include "game/race/strat_piece.h"

namespace vx {

class AccountForm;
class Dropdown;
class Image;
class Json;
class Slider;
class Text;
class Toggle;
class VideoPlayer;

class MainMenu_Controller : public Component {
public:
    template <class T>
    using ByLevel = std::array<T, kSchoolLevels>;

    static Ref<MainMenu_Controller> ins() { return instanceOf<MainMenu_Controller>(); }

    // Screens (main_menu_screens.cpp)

    /// "SS" home, "LP" account forms, "DS" driving school, "Ryn" online heats, "SF" fan club, "SC" community,
    /// "TM" team manager, "TC" team coach; "SE" private rooms, "GPE" the grand-prix event and "TR" ticket rooms choose
    /// their modes and load scenes of their own.
    void ChangeScreenUI(const std::string& name);
    /// The menu's notice box. The message is rich text. It also takes the loading overlay away.
    void Login_Message_Panel_UI(const std::string& Message, bool show);

    /// Its part "Video" plays the home screen's background video.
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
    /// In place of level 1, whose view it is pressed in.
    void startGuidedTutorial();
    void Garage_Btn();
    /// Takes the service's word on the player's level and balance.
    void DS_Level(const std::string& Response);

    Ref<Object> Driving_School_Panel;
    /// The images of the level buttons.
    ByLevel<Ref<Image>> Level_Txt;
    /// Of a locked and of an open level.
    Color Color_1, Color_2;
    Ref<Text> HelpText;
    /// By the school level from 1, and last the one for a player who has finished the school.
    std::array<std::string, kSchoolLevels + 1> Help_Info;
    Ref<Object> DS_Sublevel_Back_Button, DS_Sublevel_Skip_Button;
    /// The level view, which carries the video player, and the choice that follows the video.
    Ref<Object> DS_Sublevel_VideoPlayer, DS_Sublevel_Panel;
    Ref<Object> Level_1_Map_Object, Level_1_UI_Panel;
    /// The language of the level videos, whatever the player's setting.
    bool IsEnglish = true;
    /// The videos' file names. Level 1 has none.
    ByLevel<std::string> EN_URL_Level, DN_URL_Level;

    // The way into the online modes, the fan club and the community (main_menu_online.cpp)

    /// The heat's code: "OQ", "NC", "EB", "HRC", "EC" or "WC".
    void Ryn_Btn(const std::string& Name);
    /// Without a team, which only "OQ" allows.
    void SelectedColor_Btn(int ColorNo);
    void OnlineTeamColor(int colorNo);
    void BtnWatchMatch();
    /// Counted from 1.
    void FanClub_Team_Btn(int TeamNo);
    void FanClub_Visit_Btn();
    /// "news", "vs" the stock, "pa" player assets, "yr" the yield regulator, "hof" the hall of fame, or "back".
    void eSport_pannels(const std::string& name);

    /// A team's button in the team choice and in the fan club, with the image "logo" and the text "name".
    Prefab SingleTeam, teamItem;
    Ref<Object> teamChoiceContainer, teamsContainer;
    /// The fan club's large picture, which is a button, with the image "logo" and the link's text "url".
    Ref<Object> Visiting_Team_IMG;
    /// The game's own teams, which the fan club shows beside the sponsors'.
    std::vector<std::shared_ptr<Texture>> TeamsIMG;
    std::vector<std::string> TeamLink;
    int Selected_Team_No = 1;
    Ref<Object> News_Panel, Vorlix_Stock_Panel, Player_Assets_Panel, Yeild_Regulator_Panel, HallOfFame_Panel;

    // The hall of fame and the missions (main_menu_rankings.cpp)

    /// The best players of a level: of all time, and of the last day.
    struct Rankings {
        Ref<Object> allContainer, sessionContainer;
    };
    static constexpr std::array kHallOfFameModes{Mode::Spectating, Mode::GrandPrix, Mode::HeatOQ, Mode::HeatNC,
                                                 Mode::HeatEB,     Mode::HeatHRC,   Mode::HeatEC, Mode::HeatWC};

    /// An index into `kHallOfFameModes`.
    void HallOfFame_Tab(int No);
    /// 0 is the driving school's level 1.
    void Missions_HallOfFame_Tab(int No);

    /// The mode of the tab that was opened last, on either screen.
    Mode HallOfFame_Level_No = kHallOfFameModes[0];
    Rankings hallOfFame, missions;
    /// Its cells: "rank", "name", "value" and "average".
    Prefab hofItem;
    /// The words of a list without entries, which is no error.
    Color emptyRankingColor;
    /// The hall of fame's tabs, and the colours of the open one and of the others.
    std::array<Ref<Image>, kHallOfFameModes.size()> Stage;
    Color Tab_Btn_Front, Tab_Btn_Back;
    Ref<Object> Missions_Panel;
    /// Each shows its "Label" when open and its "Closed label" otherwise.
    ByLevel<Ref<Object>> missionsTabButton_List;
    ByLevel<std::string> Missions_Level_Descriptions;
    Ref<Text> MissionNo_txt, MissionDescription_txt;

    // The profile (main_menu_profile.cpp)

    void BtnProfile();
    /// 0 player, 1 assets, 2 finances, 3 settings.
    void PlayerProfile_UI(int no);
    void FetchPlayerInfo();

    Ref<Object> PlayerProfile_Panel;
    Ref<Image> Player_IMG, Asset_IMG, Financial_IMG, Setting_IMG;
    Ref<Object> Player_Panel, Asset_Panel, Financial_Panel, Setting_Panel;
    Ref<Text> txtGamesPlayed, txtGamesWon, txtWinRatio;
    Ref<Text> Multi_txtGamesPlayed, multi_txtGamesWon, multi_txtWinRatio;
    Ref<Text> txtTotalEarning;

    // The profile's strat parts, vouchers and transactions (main_menu_assets.cpp)

    /// In the order of `kStratPieces`. A badge's count is the text in its part "Count".
    using Badges = std::array<Ref<Object>, kStratPieces.size()>;

    void BtnMoreTransactions();

    Badges ownedBadges, mostUsedBadges;
    /// A button, with the order's "token".
    Prefab voucherRow;
    Ref<Object> vouchersContainer;
    Ref<Text> totalBalance, balanceUSD;
    /// Its cells are named after the fields of a transaction: "created_at", "description", "consume", "income".
    Prefab transItemObj;
    /// The list, and the button that stays at its end.
    Ref<Object> transactionsPanel, btnTransMore;

    // The shop (main_menu_shop.cpp)

    /// "shop" and "reward" are its tabs; any other name closes it.
    void Shop_Menu_Btn(const std::string& name);
    void Shop_Buy_GP_Event_Ticket();
    /// The discount in percent.
    void Shop_BuyDiscCoupon_Btn(int discNo);
    /// Opens the game's web site.
    void Shop_Buy_Btn();

    Ref<Object> Shop_Panel, Reward_Panel, Shop_Buy_GPET_Panel, Shop_Messege_Panel;
    Ref<Text> shopMessageTitle, shopMessageText;
    /// Its cells are named after the fields of a room that they show, and its button is "Buy".
    Prefab GPET_Row_Item;
    Ref<Object> ticketsContainer, ticketHeadings;

    // Tips, links and the advert (main_menu_tips.cpp)

    void Tip_Sequence(int TipNo);
    void Vorlix_News_Btn();
    void PrivacyPolicy_Btn(bool IsAgreement);
    /// Downloads the app object's advert image.
    Routine AdNet_Ad(int Ad_No);

    Ref<Object> Tips_Main_Panel;
    Ref<Object> Tips_1, Tips_2, Tips_3, Tips_4, Tips_1_GPE;
    /// The texts of `Tips_1` and of `Tips_1_GPE`, to which the coming events are added.
    Ref<Text> eventsTip, grandPrixTip;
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
    /// Shows the help of school level 1 to 8, or past the last one that of a finished school.
    void DS_HelpTextUpdate(int level);
    /// The help of school level 1 to 8, or that of a finished school once the grand prix has been won.
    void showSchoolHelp(int level);
    void Check_DS_Txt_Color();

    void stopSpectating();
    void ShowTeamSelectionPanel();
    void Btn_Team_Selection(int TeamNo);
    void SetPlayerProperties();
    void LoadTeams();
    void BtnTeam(const Object& teamObject, const std::string& url);
    void showVisitingTeam(const std::shared_ptr<Texture>& picture, const std::string& url);

    void requestRankings(const Rankings& lists, Mode mode);
    void HallOfFameSuccess(const std::string& reply);
    void HallOfFameFail(const std::string& reply);
    void fillRanking(Object& list, const Json& entries, Ranking listed);

    Routine LoadPlayerInfo();
    void PlayerInfoSuccess(const std::string& reply);
    void PlayerInfoFail(const std::string& reply);

    void UpdateMyStratParts();
    void UpdateMostUsedStratParts();
    void LoadMyVouchers();
    void listVouchers(const std::string& orders);
    void BtnOrderTokenLink(const std::string& orderToken);
    void showFinances();
    void HandleTransactionsSuccess(const std::string& result);

    /// The message is rich text. It also takes the loading overlay away.
    void Shop_Message_UI(bool isActive, const std::string& title, const std::string& message);
    void GPEC_success(const std::string& response);
    void GPEC_fail(const std::string& resp);
    void buyTicket(int roomID);
    void takeTicket(int roomID, const Json& reply);
    void gpd_success(const std::string& response);
    void gpd_fail(const std::string& response);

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
    /// The lists that the next reply fills.
    Rankings awaitedRankings_;
    /// The page that the "more" button asks for.
    int transactionPage = 1;
    /// What the two tips that list events say by themselves.
    std::string eventsTipText_, grandPrixTipText_;
};

}  // namespace vx
