/*
 * Keeps one app object alive across scenes and ties its profile to the stored preferences.
 * `CheckForFile` chooses the preference name that `Load` and `Save` then share, so it has to run
 * before either of them. Each scene load copies the chosen mode into `sceneMode_`, which holds
 * until the next load. `Reset` empties the account's data and falls back to the guest's name. The
 * free functions at the end write figures in the player's language.
 */
#include "game/app/comunication.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "engine/audio/sound_output.h"
#include "engine/core/format.h"
#include "engine/render/display.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/store/preferences.h"
#include "game/app/ads_manager.h"
#include "game/app/build_settings.h"
#include "game/app/game_data.h"
#include "game/app/services_handler.h"
#include "game/app/team_sponsors.h"

namespace vx {
namespace {

constexpr char kGuestFile[] = "/default.VX";
/// Beside the profile's own preference: the levels won.
constexpr char kWonSuffix[] = ".won";
constexpr double kMinutesToJoinNextStage = 3;

}  // namespace

int& Profile::levelLock(int level) {
    const std::array locks{&DS_L1_Lock, &DS_L2_Lock, &DS_L3_Lock, &DS_L4_Lock,
                           &DS_L5_Lock, &DS_L6_Lock, &DS_L7_Lock, &DS_L8_Lock};
    // Level 0 is refused as well: its index of -1 turns into a huge unsigned one, at which `at`
    // throws.
    return *locks.at(level - 1);
}

bool Profile::isOpen(int level) const { return level == kFirstSchoolLevel || levelLock(level) == 1; }

bool Profile::hasWon(int level) const {
    if (!isSchoolLevel(level)) return false;
    // With `wonLevels` at 5, binary 101, levels 1 and 3 are won.
    if ((wonLevels >> (level - 1)) & 1U) return true;
    // Without the bit, level 3 counts as won if the lock of level 4 is lifted. Level 1 is left out
    // because the tutorial also opens level 2, and the last level because no lock follows it.
    return level > kFirstSchoolLevel && level < kSchoolLevels && levelLock(level + 1) == 1;
}

void comunication::onCreate() {
    display().targetFrameRate = 60;
    display().setKeepAwake(true);
    // A surplus instance leaves before it loads a profile or is kept across scenes, so one object
    // owns the state.
    if (InfoControl() != this) {
        logInfo("<color=yellow>Warrning: </color>Destroied other Infocontrol");
        return destroy(Ref<Object>(object()));
    }
    keepAcrossScenes(object());
    Service_Handler = object().find<ServicesHandler>();
    adsManager = object().find<AdsManager>();
    teamSponsors = object().find<TeamSponsors>();
    Build_Version = buildSettings().version;
    DeviceType = operatingSystem();
    // The name must be known before `Load` reads under it.
    CheckForFile();
    Load();
}

// While a scene is being built, `sceneMode_` still holds the mode of the scene before it.
Mode comunication::sceneMode() const { return runtime().buildingScene() ? DS_LVL : sceneMode_; }

void comunication::onSceneLoaded(int /*index*/) {
    // A surplus instance left `onCreate` before it looked up `Service_Handler`, which is used
    // below.
    if (InfoControl() != this) return;
    // Copied once here, so that a later change of `DS_LVL`, as by `moveOnAfterWin`, leaves the
    // running scene alone.
    sceneMode_ = DS_LVL;
    logInfo("<color=lime>OnSceneLoaded</color> | Scene Name: " + runtime().sceneName() + " | Mode: Single");
    soundOutput().masterVolume = MasterVolume;
    Service_Handler->prevStats = {};
    // A recording begins with its time trial, or in a mode without one as its scene loads.
    if (DS_Lap == 0 || rulesOf(sceneMode_).recordsWithoutTimeTrial) gameSequence.startAfresh();
}

void comunication::CheckForFile() {
    const std::string id = preferences().getString(kUserIdKey);
    if (id.empty()) preferences().clear();
    // A user with the id 42 gets "/42.VX".
    FileName = id.empty() ? kGuestFile : "/" + id + ".VX";
}

void comunication::Load() {
    const std::string text = preferences().getString(FileName);
    // The profile keeps the values it already has, which in `onCreate` are those of a first run.
    if (text.empty()) return logInfo("<color=red>No File Available for loading data</color>");

    const std::optional<GameData> data = GameData::fromJson(text);
    if (!data) {
        logWarning("The profile is damaged and is set aside");
        // The copy has to be taken before `clear` deletes the text. As `clear` removes the user's
        // id too, `CheckForFile` then settles on the guest's name.
        preferences().keepDamagedCopy();
        preferences().clear();
        return CheckForFile();
    }
    static_cast<Profile&>(*this) = data->profile;
    // Must follow the assignment above: the JSON has no `wonLevels`, so that assignment sets it to
    // 0.
    wonLevels = static_cast<unsigned>(parseInt(preferences().getString(FileName + kWonSuffix)).value_or(0));
    schoolLoadout() = data->loadout;
    // A token that could not be unsealed is empty by now, so its player counts as signed out.
    IsSignedIn = !UserToken.empty();
}

void comunication::Save() {
    preferences().setString(FileName, GameData{*this, schoolLoadout()}.toJson());
    preferences().setString(FileName + kWonSuffix, toText(static_cast<int>(wonLevels)));
}

void comunication::markWon(int level) {
    if (!isSchoolLevel(level)) return;
    // Winning level 3 sets bit 2, which is worth 4; winning it again changes nothing.
    wonLevels |= 1U << (level - 1);
    Save();
}

void comunication::Reset() {
    // All else belongs to the account, and must not pass to the next one.
    static_cast<Profile&>(*this) = {.DS_L1_Lock = 1,
                                    .SignUp_Year = SignUp_Year,
                                    .SignUp_DayOfYear = SignUp_DayOfYear,
                                    .AreTipsActive = AreTipsActive,
                                    .MasterVolume = MasterVolume,
                                    .qualityLevel = qualityLevel,
                                    .IsEnglish = IsEnglish};
    // Fields not named in the assignment above return to their first-run values, the token among
    // them, so the sign-in flag has to follow.
    IsSignedIn = false;
    hasSignedOut = true;
    schoolLoadout().clear();
    preferences().clear();
    // Finds no stored id after `clear`, and so picks the guest's name for later saves.
    CheckForFile();
}

void comunication::CheckExpiry() {
    const double now = calendarTime();
    const std::optional<double> wonAt = parseDateTime(Win_Date_Time);
    const double minutes = wonAt ? (now - *wonAt) / 60 : 0;
    logInfo(wonAt ? fmt::format("<color=yellow>Total Minutes: </color> {:.2f} {}", minutes, dateTimeText(now))
                  : "Date Error: not a date: " + Win_Date_Time);
    // A race that ended 150 seconds ago gives 2.5 minutes and lets the player in; 200 seconds give
    // 3.33 and do not. An end later than the clock gives a negative figure and is refused too.
    canJoinNext_GP_Level = minutes >= 0 && minutes <= kMinutesToJoinNextStage;
}

void comunication::User_Analytics() const {
    const float winRate = static_cast<float>(Games_Won) / static_cast<float>(Games_Played) * 100;
    JsonObject values;
    values.add("userName", UserName)
        .add("userID", UserID)
        .add("SignUp Day", SignUp_DayOfYear)
        .add("SignUp Year", SignUp_Year)
        .add("Games Played", Games_Played)
        .add("SignUp Won", Games_Won)
        .add("win_rate", fixedText(winRate, 1) + "%")
        .add("City Zip", CityZipCode)
        .add("Country Code", CountryCode)
        .add("installed_version", Build_Version)
        .add("device_type", "Desktop")
        .add("device_OS", DeviceType)
        .add("application_CultureInfo", "en-US")
        .add("Internet", toText(isInternet))
        .add("Vorlix Credits", VorlixCredits);
    recordAnalyticsEvent(buildSettings().analyticsEvent, values);
    logInfo("Analytics sent");
}

std::string creditsFigure(double credits) {
    const bool english = app().IsEnglish;
    // Infinity and NaN have no hundredths, and converting them to `int` below would be undefined.
    if (!std::isfinite(credits)) return groupedText(credits, english);
    // Balances are kept to the hundredth, and a share of a pot can have a fraction, which is paid and so shown.
    const double hundredths = std::round(std::abs(credits) * 100);
    const double whole = std::floor(hundredths / 100);
    // Split after rounding, so that 1.999 carries over to a whole 2 and never shows a fraction of
    // 100.
    const int fraction = static_cast<int>(hundredths - whole * 100);
    // A debt that rounds to nothing, such as -0.004, shows no minus sign.
    std::string text = (credits < 0 && hundredths > 0 ? "-" : "") + groupedText(whole, english);
    if (fraction == 0) return text;
    std::string digits = fmt::format("{:02}", fraction);
    // 1234.5 has the fraction 50 and ends in ".5", while 1234.05 keeps its padded zero and ends in
    // ".05".
    if (digits.back() == '0') digits.pop_back();
    return text + (english ? "." : ",") + digits;
}

std::string decimalFigure(float value, int decimals) {
    const std::string text = fixedText(value, decimals);
    return app().IsEnglish ? text : replaceAll(text, ".", ",");
}

}  // namespace vx
