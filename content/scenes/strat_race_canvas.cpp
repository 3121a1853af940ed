#include "content/scenes/strat_race_canvas.h"

#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/results.h"
#include "game/app/scenes.h"
#include "game/race/control/ds_l6_game_controller.h"

namespace vx {

using namespace kit;
using Level = DS_L6_GameController;

void addStratRaceCanvas(Level& level, StratParts& parts, StratRaceScreens screens) {
    const Action mainMenu = call(level, &Level::Main_Menu_Btn);
    const Widget nextLevel =
        primaryButton("Next level", call(level, &Level::Winner_Next_Level_Btn, scenes::kTrackBuilding))
            .height(104)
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
    for (Widget& extra : screens.extras) panels.push_back(std::move(extra));
    Object& screen = canvas("Canvas", panels);
    buildInformationPopUp(kPopUpInset, &screen);
}

}  // namespace vx
