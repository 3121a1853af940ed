#include "game/race/control/school_race_display.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"

namespace vx {
namespace {

int sectorOf(const Object& object) {
    const std::optional<int> piece = pieceNumberOf(object);
    return piece == 7 ? 1 : piece == 13 ? 2 : piece == 0 ? kFinishSector : kNoSector;
}

}  // namespace

SectorRules SchoolRaceDisplay::sectorRules() { return {sectorOf}; }

void SchoolRaceDisplay::SwitchBillBoards(int lap) {
    RaceDisplay::showLap(lap);
    if (lap != 1 && lap != 2) return;
    Billboards_L1->setActive(lap == 1);
    Billboards_L2->setActive(lap == 2);
}

void SchoolRaceDisplay::Main_Menu_Btn() {
    setTimeScale(1);
    Back_Btn();
}

void SchoolRaceDisplay::Back_Btn() { LoadingScreenManager::LoadScene(scenes::kMainMenu); }

void SchoolRaceDisplay::Repeat_Btn(int Level_No) {
    app().DS_Lap = 1;
    LoadingScreenManager::LoadScene(Level_No);
}

void SchoolRaceDisplay::Winner_Next_Level_Btn(int LevelNo) {
    setTimeScale(1);
    Repeat_Btn(LevelNo);
}

}  // namespace vx
