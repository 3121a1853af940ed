// The app object: the one component that lives for the whole run. It holds the sign-in, the selectors that tell each
// scene which level or mode it runs, the balance, the level locks, the settings, and the statistics and recording of
// the race in progress. Whoever changes a field of the profile calls `Save`.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/scene.h"
#include "game/app/game_stats.h"
#include "game/app/modes.h"
#include "game/replay/game_sequence_recorder.h"

namespace vx {

class AdsManager;
class ServicesHandler;
class TeamSponsors;
class Texture;

/// The fields of the app object that are saved, with the values of a first run.
struct Profile {
    // A driving-school level is open when its lock is 1.
    int DS_L1_Lock = 0, DS_L2_Lock = 0, DS_L3_Lock = 0, DS_L4_Lock = 0;
    int DS_L5_Lock = 0, DS_L6_Lock = 0, DS_L7_Lock = 0, DS_L8_Lock = 0;
    /// A display copy: the service's ledger is the truth.
    float VorlixCredits = 0;
    std::string UserToken;
    std::string UserID;
    std::string UserName;
    std::string UserEmail;
    /// The date of the first run.
    int SignUp_Year = 0, SignUp_DayOfYear = 0;
    bool AreTipsActive = true;
    float MasterVolume = 0.5f;
    int qualityLevel = 2;
    /// The stage reached in a grand-prix event.
    int GPE_SUB_LVL = 0;
    bool IsEnglish = true;
    bool IsNotificationOn = true;
    std::vector<std::string> CouponCodes;

    /// The levels that the player has won, bit 0 for level 1. The guided tutorial opens level 2 as level 1 does, so
    /// an open level does not tell that the one before it was won. Kept beside the stored profile, not in it.
    unsigned wonLevels = 0;

    /// The lock of level 1 to 8; throws for any other.
    int& levelLock(int level);
    int levelLock(int level) const { return const_cast<Profile*>(this)->levelLock(level); }
    /// Whether level 1 to 8 may be started: the first always, another once its lock is lifted.
    bool isOpen(int level) const;
    /// Whether level 1 to 8 has been won. A profile from before the record, or an account that the service brought
    /// back, has won each level from 2 on whose next level is open, since only its own win opens that one.
    bool hasWon(int level) const;
};

class comunication : public Component, public Profile {
public:
    /// The stored preference that names the signed-in user.
    static constexpr char kUserIdKey[] = "id";

    static Ref<comunication> InfoControl() { return instanceOf<comunication>(); }

    /// Picks `FileName` for the stored user. With none, it deletes every preference: a guest's profile lasts one run.
    void CheckForFile();
    void Load();
    void Save();
    /// Records a won driving-school level (1 to 8) and saves the profile.
    void markWon(int level);
    /// Logs out, and deletes every profile on this device.
    void Reset();
    /// Sets `canJoinNext_GP_Level`.
    void CheckExpiry();
    void User_Analytics() const;

    Ref<ServicesHandler> Service_Handler;
    Ref<AdsManager> adsManager;
    Ref<TeamSponsors> teamSponsors;

    /// Keeps the sponsor list from being fetched.
    bool isTesting = false;
    /// The preference under which the profile is stored.
    std::string FileName;
    std::string Build_Version;
    std::string DeviceType;
    bool isInternet = false;
    std::shared_ptr<Texture> AdNet_Ad;

    // The account
    bool IsSignedIn = false;
    /// The terms of use were accepted in this run.
    bool IsAgreed = false;
    /// A player has logged out in this run, and so has an account: the account form opens on signing in.
    bool hasSignedOut = false;
    std::string CountryCode;
    int CityZipCode = 0;
    int Games_Played = 0, Games_Won = 0;

    // The menu
    /// The screen to open when the menu starts.
    std::string UI_Screen_Name = "SS";
    /// The driving-school level whose briefing the school's screen opens on, as a press on its card would; 0 for none.
    int briefingLevel = 0;
    bool MainMenu_Garage = false;
    bool DeactiveTipsForToday = false;
    bool Version_RemindLater = false;

    // The race
    /// The mode that the next scene runs: menus, next-level buttons and builders choose it. A race reads its own
    /// mode from `sceneMode`, and the progress it makes goes back through `moveOnAfterWin`.
    Mode DS_LVL = Mode::DontCrash;
    /// The heat.
    int DS_SUB_LVL = 0;
    /// The lap being driven; 0 in the time trial.
    int DS_Lap = 0;
    /// One past the laps of the race: the line that ends the race makes the lap count reach it.
    int maxLaps = 0;
    /// The lap that a board shows: it stops at the last lap where the count reaches the finish.
    int shownLap(int lap) const { return maxLaps > 1 ? std::min(lap, maxLaps - 1) : lap; }
    /// The heat that the replay shows.
    int ShowDSLVL = 0;
    int trackID = 0;
    int PlayerTimeTrialPosition = 0;
    Color HumanPlayerCarColor = kClear;
    GameStats gameStats;
    GameSequenceRecorder gameSequence;

    // Online play
    std::string Heat_Name;
    /// 0 when the heat belongs to no event.
    int eventID = 0;
    Color My_Color = kClear;
    int Color_No = 0, Team_No = 0;
    bool IsSpectatorAllowed = false;

    // Grand-prix events
    int GPE_TournamentID = 0, GPE_RoomID = 0;
    int GPE_1st_Prize = 0, GPE_2nd_Prize = 0, GPE_3rd_Prize = 0;
    /// When the last race ended, as `dateTimeText` writes it.
    std::string Win_Date_Time;
    bool canJoinNext_GP_Level = false;

    /// The mode in which the scene in play was loaded. It stays the same for the whole scene, whatever the scene
    /// chooses for the next; while a scene is being built, it is the mode that the scene is about to run in.
    Mode sceneMode() const;
    /// The one change that a race makes to the player's progress: a won driving-school level moves `DS_LVL` on to the
    /// next level's mode, and the last level's to spectating's, for the menu and the next-level button.
    void moveOnAfterWin(Mode won) { DS_LVL = modeAfterWin(won); }

private:
    void onCreate() override;
    void onSceneLoaded(int index) override;

    Mode sceneMode_ = Mode::DontCrash;
};

/// `*comunication::InfoControl()`.
inline comunication& app() { return *comunication::InfoControl(); }

/// A number of whole credits with separators in the player's language, such as "6,900,000".
std::string creditsFigure(double credits);
/// The same, followed by " VC".
inline std::string creditsText(double credits) { return creditsFigure(credits) + " VC"; }
/// A number with a fixed count of decimals and the decimal sign of the player's language, such as "92.3" or "92,3".
std::string decimalFigure(float value, int decimals);

}  // namespace vx
