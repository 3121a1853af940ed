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
#include "game/race/control/sector_board.h"

namespace vx {
namespace {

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
    if (rulesOf(app().sceneMode()).racesBuiltTrack) DestroyTrack();
    LoadingScreenManager::LoadScene(scene);
}

}  // namespace

SectorRules DS_L6_GameController::sectorRules() { return {sectorOf}; }

void DS_L6_GameController::onRaceStart() {
    const ModeRules& rules = rulesOf(app().sceneMode());
    if (rules.racesBuiltTrack) Sector_BillBoards = findAllWithTag("bigbill");
    // A built track outlasts its time trial's scene, and its boards would show the trial's times at GO.
    if (const Ref<SectorBoard> board = SectorBoard::ins(); board && rules.racesBuiltTrack && app().DS_Lap >= 1) {
        board->findTexts();
        board->clearPlayerTimes();
    }
    // The player moves first, but in the grand prix.
    if (app().DS_Lap >= 1 && !rules.grandPrixHeats) AI->allBotsDone = true;
    if (rules.grandPrixHeats) podium.VictoryPodio_Popup->setActive(false);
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
    if (!rulesOf(app().sceneMode()).grandPrixHeats || EndMassage.find("Out of Race") == std::string::npos) return;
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
    // The next scene looks for the block among the objects that are shown. Like the buttons below, this asks what the
    // next scene runs, which a finish may have moved on.
    const Ref<Object> blockPit = RaceCar::ins()->BlockPit_GO;
    if (rulesOf(app().DS_LVL).grandPrixHeats && blockPit) blockPit->setActive(true);
    LoadingScreenManager::LoadScene(Level);
}

void DS_L6_GameController::Winner_Next_Level_Btn(int /*i*/) {
    // A race outside the school, or after its last level, leads to no briefing.
    if (nextSchoolLevel(app().sceneMode()) == 0) {
        Main_Menu_Btn();
        return;
    }
    // The finish has moved the selector on already.
    if (rulesOf(app().sceneMode()).racesBuiltTrack) DestroyTrack();
    toNextBriefing();
}

void DS_L6_GameController::Load_Level(int level) {
    LoadingScreenManager::LoadScene(level);
    if (const Ref<Object> track = findObject("Track")) destroyChildren(track->setLocalScale(1));
}

}  // namespace vx
