// The driving school's level buttons, and the view that leads into a level.
#include <fmt/format.h>

#include "contract/levels.h"
#include "contract/web_fields.h"
#include "engine/audio/video_player.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/ads_manager.h"
#include "game/app/build_settings.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/race/control/fire_controller.h"

namespace vx {
namespace {

struct LevelStart {
    int lap;
    int maxLaps;
    int video;
    int scene;
    /// The player's car, and the garage of its pit, wear the player's colour.
    bool paintsCar = false;
    /// The banner goes before the level's view opens, not only when the level starts.
    bool hidesBanner = false;
};

constexpr MainMenu_Controller::ByLevel<LevelStart> kLevelStarts{{
    {1, 3, 0, scenes::kLevel1},
    {2, 2, 2, scenes::kLevel2},
    {1, 3, 3, scenes::kLevel3, false, true},
    {1, 3, 4, scenes::kLevel4},
    {1, 3, 5, scenes::kLevel5, true},
    {1, 4, 6, scenes::kLevel6Garage, true},
    {0, 4, 7, scenes::kTrackBuilding, true},
    {0, 6, 7, scenes::kTrackBuilding, true},
}};

constexpr float kStartDelay = 1;

void prepareLevel(Mode mode, const LevelStart& start) {
    app().DS_Lap = start.lap;
    app().DS_LVL = mode;
    app().maxLaps = start.maxLaps;
    if (start.paintsCar) app().HumanPlayerCarColor = kRed.withAlpha(0.5f);
    if (rulesOf(mode).grandPrixHeats) app().DS_SUB_LVL = levels::kFirstGrandPrixHeat;
}

}  // namespace

void MainMenu_Controller::DS_Level_Btn(const std::string& Level) {
    DS_Sublevel_Back_Button->setActive(true);
    const int level = parseInt(Level).value_or(0);
    if (!isSchoolLevel(level)) return;
    if (!app().isOpen(level)) {
        HelpText->text = fmt::format("Level {} is locked: it opens when you win level {}.", level, level - 1);
        return;
    }

    const Mode mode = schoolMode(level);
    const LevelStart& start = kLevelStarts[level - 1];
    DS_StartButton();
    SubLevelNo = start.scene;
    // The first level is briefed on its map; each level after it by a video, which may be skipped.
    const bool briefedOnMap = level == kFirstSchoolLevel;
    DS_Sublevel_Skip_Button->setActive(!briefedOnMap);
    if (briefedOnMap) {
        Level_1_Map_Object->setActive(true);
        Level_1_UI_Panel->setActive(true);
    } else {
        DS_Sublevel_VideoPlayer->setActive(true);
        DS_SubMenu_Video(start.video);
    }
    if (rulesOf(mode).spreadingFire) Fire_Controller::ins()->Activate_Fire();
    if (start.hidesBanner) app().adsManager->ShowBanner(false);
    prepareLevel(mode, start);
}

void MainMenu_Controller::DS_StartButton() { Driving_School_Panel->setActive(false); }

void MainMenu_Controller::DS_SubMenu_Video(int LevelNo) {
    const std::string& file = (IsEnglish ? EN_URL_Level : DN_URL_Level).at(LevelNo - 1);
    Tutorial_Video_Player->address = buildSettings().serverUrl + assetPaths::kVideo + file;
    Tutorial_Video_Player->play();
}

void MainMenu_Controller::VideoEnded() { DS_Sublevel_Panel->setActive(true); }

void MainMenu_Controller::DS_SubLevel_Button(int no) {
    if (no == 0 || no == 2) Level_Btn(SubLevelNo);
    if (no != 1) return;
    DS_Sublevel_Panel->setActive(false);
    Tutorial_Video_Player->stop();
    Tutorial_Video_Player->play();
}

void MainMenu_Controller::startGuidedTutorial() { Level_Btn(scenes::kObjectiveTutorial); }

void MainMenu_Controller::Level_Btn(int levelno) {
    app().adsManager->ShowBanner(false);
    // Shows that the press was taken, and keeps another level's button from changing what this one has prepared.
    Loading_UI->setActive(true);
    start(load_level(levelno));
}

Routine MainMenu_Controller::load_level(int level_no) {
    co_await seconds(kStartDelay);
    Loading_UI->setActive(false);
    LoadingScreenManager::LoadScene(level_no);
}

void MainMenu_Controller::Garage_Btn() {
    if (!app().IsSignedIn) return Login_Message_Panel_UI("Please LogIn before going to Garage.", true);
    app().MainMenu_Garage = true;
    Level_Btn(scenes::kGarage);
}

void MainMenu_Controller::DS_HelpTextUpdate(int level) {
    if (level >= kFirstSchoolLevel && level <= std::ssize(Help_Info)) HelpText->text = Help_Info[level - 1];
}

void MainMenu_Controller::showSchoolHelp(int level) {
    // A player who has won the grand prix has finished the school, whichever level is chosen.
    DS_HelpTextUpdate(app().hasWon(kSchoolLevels) ? kSchoolLevels + 1 : level);
}

void MainMenu_Controller::Check_DS_Txt_Color() {
    for (int level = kFirstSchoolLevel; level <= kSchoolLevels; ++level) {
        Level_Txt[level - 1]->color = app().isOpen(level) ? Color_2 : Color_1;
    }
}

void MainMenu_Controller::DS_Level(const std::string& Response) {
    Loading_UI->setActive(false);
    const Json reply = Json::parse(Response);
    const std::optional<int> reached = parseInt(reply[webFields::schoolLevel::kLevel].text());
    if (reply[webFields::kStatus] != webFields::kSucceeded || !reached) return;
    // A late reply must not undo the level or mode that the player has chosen meanwhile.
    if (Driving_School_Panel->isActive()) app().DS_LVL = schoolMode(*reached);
    for (int level = kFirstSchoolLevel; *reached >= kFirstSchoolLevel && level <= kSchoolLevels; ++level) {
        app().levelLock(level) = level <= *reached;
    }
    // An open level does not tell whether the one before was won or only skipped by the tutorial: the service knows.
    for (const Json& won : reply[webFields::schoolLevel::kWonLevels]) {
        const int level = won.asInt();
        if (isSchoolLevel(level)) app().wonLevels |= 1U << (level - 1);
    }
    Check_DS_Txt_Color();
    showSchoolHelp(*reached);
    app().VorlixCredits = reply[webFields::schoolLevel::kTotalBalance].asFloat(app().VorlixCredits);
    app().Save();
}

}  // namespace vx
