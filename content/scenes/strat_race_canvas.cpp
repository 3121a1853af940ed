/*
 * Builds the canvas for races with strat parts from a level, its parts and a `StratRaceScreens`
 * that holds what differs between scenes. The struct is taken by value and its members are moved
 * into the panels, so the caller's copy is not touched.
 */
#include "content/scenes/strat_race_canvas.h"

#include "content/screens/lessons.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/results.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/control/ds_l6_game_controller.h"

namespace vx {

using namespace kit;
using Level = DS_L6_GameController;

namespace {

/// The button names the level that it leads on to, a word to a line.
std::string nextLevelLabel(int next) {
    // Lessons are numbered from 1 and the table from 0, so `next` must be at least 1. Every space
    // becomes a line break with a space on either side: "Pit Stop" would give " Pit \n Stop".
    std::string label = " ";
    for (const char* letter = kLessons[next - 1].title; *letter != 0; ++letter) {
        label += *letter == ' ' ? std::string(" \n ") : std::string(1, *letter);
    }
    return label;
}

}  // namespace

void addStratRaceCanvas(Level& level, StratParts& parts, StratRaceScreens screens) {
    const Action mainMenu = call(level, &Level::Main_Menu_Btn);
    // A win leads on only within the school, and not past its last level.
    const int next = nextSchoolLevel(app().sceneMode());
    // With `next` at 0 the label is not looked up, and the button is made but hidden, so the
    // level's handle is still bound. Whichever level comes next, the button passes on the track
    // building scene.
    const Widget nextLevel = primaryButton(next != 0 ? nextLevelLabel(next) : "Next level",
                                           call(level, &Level::Winner_Next_Level_Btn, scenes::kTrackBuilding))
                                 .name("Next level")
                                 .height(104)
                                 .hidden(next == 0)
                                 .bind(level.NextLevel_Btn_Txt);
    Widgets panels{
        hud(level, call(level, &Level::Back_Btn), std::move(screens.standing),
            {weatherPlate(level), motorPlate(level), balancePlate(level)}, std::move(screens.leaving)),
        topViewControls(level),
        stratPartPanel(parts),
        pitStopPanel(level),
        crashPanel(level),
        countdown(),
        endPanel(level, std::move(screens.endButton), mainMenu, screens.endSound),
        winnerPopup(level, nextLevel, mainMenu, std::move(screens.winnerNotes)),
    };
    // Appended after the winner's pop-up, which is what puts the extras on top.
    for (Widget& extra : screens.extras) panels.push_back(std::move(extra));
    Object& screen = canvas("Canvas", panels);
    buildInformationPopUp(kPopUpInset, &screen);
}

}  // namespace vx
