/*
 * Carries one number through the screen, the next heat in `app().DS_SUB_LVL`: at the start the
 * screen shows what the app remembers, the service's answer then replaces it, and the buttons act
 * on it. The heat state, the balance and a replay are separate requests, answered through
 * callbacks. `isReady` keeps the start button without effect until the heat state has come.
 */
#include "game/menu/l8_gp_controller.h"

#include <algorithm>

#include "contract/levels.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "game/track/track_building_controller.h"

namespace vx {
namespace {

constexpr int kGrandPrixLevel = webLevel(Mode::GrandPrix);

}  // namespace

int L8_GPController::PassingMinPos(int subLevel) { return levels::passingPlaceOf(subLevel); }

void L8_GPController::onStart() {
    // The number can run past the last heat, to 6 after the fifth, but there are only five rows.
    for (int heat = 1; heat <= std::min(app().DS_SUB_LVL, kHeats); ++heat) showHeatRow(gpRounds, heat);
    txtMyBalance->text = creditsText(app().VorlixCredits);
    HistoryMessage->setActive(false);
    // Other modes send no request here and go back to the first heat.
    if (rulesOf(app().sceneMode()).grandPrixHeats) return LoadHeatLevel();
    app().DS_SUB_LVL = levels::kFirstGrandPrixHeat;
}

void L8_GPController::LoadHeatLevel() {
    loadingScreen->setActive(true);
    service().GetSubLevel(app().sceneMode(), {this, &L8_GPController::LoadHeatSuccess},
                          {this, &L8_GPController::LoadHeatFail});
    if (app().IsSignedIn) service().GetDSLevel({this, &L8_GPController::showBalance});
}

void L8_GPController::showBalance(const std::string& response) {
    if (takeSchoolBalance(response)) txtMyBalance->text = creditsText(app().VorlixCredits);
}

void L8_GPController::LoadHeatSuccess(const std::string& response) {
    logInfo(response);
    isReady = true;
    loadingScreen->setActive(false);
    const Json heatState = Json::parse(response);
    // A number below the first heat is raised to it. It is stored before the results are shown,
    // because `showResults` reads it from the app.
    app().DS_SUB_LVL = std::max(heatState[webFields::events::kMySublevel].asInt(), levels::kFirstGrandPrixHeat);
    if (!buildsTrack(app().DS_SUB_LVL)) showResults(heatState);
    showHeatRow(gpRounds, app().DS_SUB_LVL);
}

void L8_GPController::showResults(const Json& heatState) {
    const HeatResults results = fillHeatRows(gpRounds, heatState, PassingMinPos);
    txtTotalWinnings->text = creditsFigure(results.winnings);
    const bool failed = results.failedHeat > 0;
    // Without a lost heat, a number up to 5 leaves the next-heat button in place, and 6 goes on to
    // the message below. A lost heat brings the restart button whatever the number.
    if (!failed && app().DS_SUB_LVL <= kHeats) return;
    btnNextHeat->setActive(false);
    btnRestartHeat->setActive(true);
    // The service also counts on to 6 after a fifth heat that was lost.
    if (failed) return;
    txtGPMessage->text = "GrandPrix Completed!";
    txtGPMessage->object().setActive(true);
}

void L8_GPController::LoadHeatFail(const std::string&) {
    app().DS_SUB_LVL = levels::kFirstGrandPrixHeat;
    // Makes `StartNextHeat` return at once, although a heat number is set.
    isReady = false;
    loadingScreen->setActive(false);
}

void L8_GPController::StartNextHeat() {
    if (!isReady) return;
    TrackBuildingController& builder = *TrackBuildingController::self();
    // The first heat begins with building the track; the later ones load the track that was built
    // then.
    if (buildsTrack(app().DS_SUB_LVL)) return builder.ReadyTrackBuilding();
    if (builder.trackCheck) builder.LoadMyTrack();
}

void L8_GPController::RestartHeat() {
    setTimeScale(1);
    TrackBuildingController::self()->ReadyTrackBuilding();
    app().DS_SUB_LVL = levels::kFirstGrandPrixHeat;
}

void L8_GPController::Moves_History_Btn(bool show) {
    const int nextHeat = app().DS_SUB_LVL;
    for (int heat = 1; heat <= kHeats; ++heat) {
        // With 3 as the next heat, buttons 1 and 2 work; with 6 or 7 all five do, and from 8 on
        // none does.
        heatButtons[heat - 1]->interactable = heat < nextHeat && nextHeat <= kHeats + 2;
    }
    MovesHistory->setActive(show);
}

void L8_GPController::Heat_Btn_Call(int ds_sub_lvl) {
    loadingScreen->setActive(true);
    app().ShowDSLVL = ds_sub_lvl;
    service().LoadGameHistory(kGrandPrixLevel, ds_sub_lvl, {this, &L8_GPController::LoadHistorySuccess},
                              {this, &L8_GPController::LoadHistoryFail});
}

void L8_GPController::LoadHistorySuccess(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] == webFields::kSucceeded) return Load_Level(scenes::kReplay);
    // A refusal ends like a failed request: the notice appears and the overlay goes.
    LoadHistoryFail(reply[webFields::kMessage].text());
}

void L8_GPController::LoadHistoryFail(const std::string& error) {
    logInfo("Error: " + error);
    HistoryMessage->setActive(true);
    loadingScreen->setActive(false);
}

void L8_GPController::Load_Level(int level) { LoadingScreenManager::LoadScene(level); }

}  // namespace vx
