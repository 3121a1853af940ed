/*
 * Drives the glows, help texts and top view of the tutorial lessons, as the mode's rules ask. On
 * the first lap `Activate_Sequence` clears the glow, and a second later `wait` lights the next
 * with the help for `Sequence_no`. `lap_2_seq` instead walks a fixed list of texts with `lap2seq`.
 * The delayed routines keep their handles, so that a newer call can stop them.
 */
#include "game/race/control/game_controller.h"

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/menu/loading_screen_manager.h"
#include "game/race/control/fire_controller.h"

namespace vx {
namespace {

// The numbers of the help texts of free driving, in the order in which they are shown.
constexpr std::array kFreeHelp{21, 22, 23, 24, 6};
constexpr std::array kFireHelp{11, 12, 13, 13};

bool isFireLesson() { return rulesOf(app().sceneMode()).spreadingFire; }
bool teachesMoves() { return rulesOf(app().sceneMode()).teachesMoves; }

}  // namespace

void Game_Controller::onRaceStart() {
    LessonDisplay::onRaceStart();
    showAdvert();
    const bool firstLap = app().DS_Lap == 1;
    if (firstLap) {
        Activate_Sequence("F");
    } else {
        Sequence_no = kFreeDriving;
        // In a moves lesson, 4 is the last entry of `kFreeHelp`: `lap_2_seq` shows text 6 once and
        // then blanks. In the fire lesson it is already past the list.
        lap2seq = 4;
    }
    showBanners(!firstLap);
    if (teachesMoves()) Information_Billboards->setActive(firstLap);
    if (teachesMoves() && firstLap) massage_seq_29->setActive(false);
    if (rulesOf(app().sceneMode()).introducesRobot) showRobot(!firstLap);
}

void Game_Controller::showRobot(bool shown) {
    AI_Control->setActive(shown);
    Robot->setActive(shown);
}

void Game_Controller::Activate_Sequence(std::string_view Button_Name) {
    Glow_Idle();
    // A step that was done before its glow had lit must not light it beside the next one.
    glowing_.stop();
    glowing_ = start(wait(std::string(Button_Name)));
}

Routine Game_Controller::wait(std::string ButtonName) {
    co_await seconds(1);
    showGlow(ButtonName);
    // The step is read after the wait, so the text fits the step reached by then.
    showStepHelp();
}

void Game_Controller::showHelp(std::string text) { Tutorial_Help_Text->text = std::move(text); }

void Game_Controller::showStepHelp() {
    const int step = Sequence_no;
    // Steps up to 7 show their own text and 8 to 35 blank it, while step 6 and those after 35
    // leave it as it stands. Step 35 also rewinds `lap2seq`, so the free texts begin with number
    // 21.
    if (teachesMoves() && step != 6 && step <= 35) {
        showHelp(step <= 7 ? Sequence_Txt[step] : "");
        if (step == 35) lap2seq = 0;
    } else if (isFireLesson() && step <= 11) {
        showHelp(step <= 10 ? Sequence_2_Txt[step] : "");
    }
}

void Game_Controller::lap_2_seq() {
    if (teachesMoves()) {
        showHelp(lap2seq < std::ssize(kFreeHelp) ? Sequence_Txt[kFreeHelp[lap2seq++]] : "");
    } else if (isFireLesson()) {
        // The last index is 3, so the fire starts with the call that shows text 13 for the second
        // time. `lap2seq` then stands at 4, and further calls only blank the text.
        if (lap2seq == std::ssize(kFireHelp) - 1) Fire_Controller::ins()->Activate_Fire();
        showHelp(lap2seq < std::ssize(kFireHelp) ? Sequence_2_Txt[kFireHelp[lap2seq++]] : "");
    }
}

void Game_Controller::Show_Tv(bool Show) {
    Help_Text_Canvas->setActive(!Show && !teachesMoves());
    // Closing the view within the half second cancels the opening, which would otherwise still
    // light the cockpit button.
    openingTopView_.stop();
    if (Show) {
        openingTopView_ = start(_wait());
    } else {
        topView.hide();
    }
}

Routine Game_Controller::_wait() {
    co_await seconds(0.5f);
    logInfo("Turning on TopView button " + toText(Sequence_no));
    onTopViewOpened();
    topView.TV_Cockpit_Btn->setActive(true);
}

void Game_Controller::ShowWinner(bool IsWinner) {
    if (IsWinner) showHelp(Sequence_Txt[21]);
    LessonDisplay::ShowWinner(IsWinner);
}

void Game_Controller::Repeat_Btn(int LapNo) {
    app().DS_Lap = LapNo;
    // The fire's count starts afresh with the scene. A win of the robot's lesson has moved on past the tutorial.
    if (rulesOf(app().DS_LVL).servedByTutorial) LoadingScreenManager::LoadScene(runtime().sceneIndex());
}

}  // namespace vx
