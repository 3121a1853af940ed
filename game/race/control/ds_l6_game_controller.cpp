#include "game/race/control/ds_l6_game_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/l6_billboards.h"
#include "game/race/control/school_display.h"

namespace vx {
namespace {

// Values of `DS_LVL`.
constexpr int kStratPartsLevel = 5;
constexpr int kTrackBuildingLevel = 6;
constexpr int kGrandPrixLevel = 7;
/// Five laps, after the first crossing of the line.
constexpr int kGrandPrixMaxLaps = 6;

int sectorOf(const Object& object) {
    switch (pieceNumberOf(object).value_or(-1)) {
        case 7: return 1;
        case 12:
        case 13: return 2;
        case 0:
        case 1: return kFinishSector;
        default: return kNoSector;
    }
}

void leaveRaceFor(int scene) {
    setTimeScale(1);
    if (app().DS_LVL >= kTrackBuildingLevel) DestroyTrack();
    LoadingScreenManager::LoadScene(scene);
}

}  // namespace

SectorRules DS_L6_GameController::sectorRules() { return {sectorOf}; }

void DS_L6_GameController::onRaceStart() {
    const int level = app().DS_LVL;
    if (level >= kTrackBuildingLevel) Sector_BillBoards = findAllWithTag("bigbill");
    // The player moves first.
    if (app().DS_Lap >= 1 && level <= kTrackBuildingLevel) AI->allBotsDone = true;
    if (level == kStratPartsLevel) NextLevel_Btn_Txt->text = " Track \n Building";
    if (level == kTrackBuildingLevel) NextLevel_Btn_Txt->text = " Grand \n Prix";
    if (level == kGrandPrixLevel) podium.VictoryPodio_Popup->setActive(false);
}

void DS_L6_GameController::askHeatBalance() {
    if (!app().IsSignedIn) return;
    service().GetDSLevel({this, [this](const std::string& reply) {
                              if (!takeSchoolBalance(reply)) return;
                              showBalance();
                              podium.showBalance(app().VorlixCredits);
                          }});
}

void DS_L6_GameController::showLap(int lap) {
    RaceDisplay::showLap(lap);
    if (BillBoard_Manager) BillBoard_Manager->Update_BillBoard_Text(lap);
}

void DS_L6_GameController::EndGame_UI(const std::string& EndMassage) {
    RaceDisplay::EndGame_UI(EndMassage);
    if (app().DS_LVL < kGrandPrixLevel || EndMassage.find("Out of Race") == std::string::npos) return;
    // The scene's own handler runs first, but the last scene asked for wins.
    Event<>& click = endMainButton->onClick;
    click.clear();
    click.add(whileAlive([] {
        DestroyTrack();
        LoadingScreenManager::LoadScene(scenes::kMainMenu);
    }));
}

void DS_L6_GameController::Main_Menu_Btn() { leaveRaceFor(scenes::kMainMenu); }

void DS_L6_GameController::Back_Btn() {
    DestroyTrack();
    backToSchoolList();
}

void DS_L6_GameController::Repeat_Btn(int Level) {
    app().DS_Lap = 1;
    // The next scene looks for the block among the objects that are shown.
    const Ref<Object> blockPit = RaceCar::ins()->BlockPit_GO;
    if (app().DS_LVL == kGrandPrixLevel && blockPit) blockPit->setActive(true);
    LoadingScreenManager::LoadScene(Level);
}

void DS_L6_GameController::Winner_Next_Level_Btn(int i) {
    app().DS_Lap = 1;
    if (app().DS_LVL == kGrandPrixLevel) app().maxLaps = kGrandPrixMaxLaps;
    leaveRaceFor(i);
}

void DS_L6_GameController::Load_Level(int level) {
    LoadingScreenManager::LoadScene(level);
    app().DS_LVL = kGrandPrixLevel;
    if (const Ref<Object> track = findObject("Track")) destroyChildren(track->setLocalScale(1));
}

}  // namespace vx
