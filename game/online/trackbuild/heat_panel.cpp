/*
 * Asks the web service for the heat that the player has reached and fits the building scene to it.
 * A reply sets the current heat, as long as no room session has begun, then fills the rows of
 * raced heats and may swap the next-heat button for the restart one. A failed request counts as
 * heat 1.
 */
#include "game/online/trackbuild/heat_panel.h"

#include <algorithm>
#include <array>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"

namespace vx {
namespace {

constexpr int kLastHeatToRace = 3;

/// By now the player has chosen a heat, which a late reply must not change.
bool sessionHasStarted() { return rooms().state() != RoomClientState::Disconnected; }

}  // namespace

int PassingMinPos(int subLvl) {
    // Indexed by the heat itself: heat 2 needs place 3 or better, heat 3 place 6. Numbers outside
    // 0 to 3 get 3.
    constexpr std::array kLimits{4, 4, 3, 6};
    return subLvl >= 0 && subLvl < std::ssize(kLimits) ? kLimits[subLvl] : 3;
}

void HeatPanel::request() {
    service().GetSubLevel(app().sceneMode(), {this, &HeatPanel::LoadHeatSuccess}, {this, &HeatPanel::LoadHeatFail});
}

void HeatPanel::LoadHeatSuccess(const std::string& response) {
    if (MultiplayerTrackBuildingController::self()->rules.logsHeatReply) logInfo(response);
    const Json reply = Json::parse(response);
    const int heat = std::max(reply[webFields::events::kMySublevel].asInt(), 1);
    if (!sessionHasStarted()) app().DS_SUB_LVL = heat;
    // An empty reply may still set the heat above, but touches no row or button.
    if (response.empty()) return;
    if (heat > 1) {
        MultiplayerController::self()->IsTicketPurchased = true;
        listRacedHeats(reply);
    }
    if (heat > kLastHeatToRace) offerRestart();
    showHeatRow(heats, heat);
}

void HeatPanel::LoadHeatFail(const std::string&) {
    if (!sessionHasStarted()) app().DS_SUB_LVL = 1;
}

void HeatPanel::listRacedHeats(const Json& heatState) {
    const HeatResults results = fillHeatRows(heats, heatState, PassingMinPos);
    if (txtTotalWinnings && PAB_txt) {
        txtTotalWinnings->text = creditsFigure(results.winnings);
        PAB_txt->text = creditsFigure(app().VorlixCredits);
    }
    // A failed heat calls for a restart even when the heat reached is within the three to race.
    if (results.failedHeat > 0) offerRestart();
}

void HeatPanel::offerRestart() {
    if (btnNextHeat) btnNextHeat->setActive(false);
    if (btnRestartHeat) btnRestartHeat->setActive(true);
}

}  // namespace vx
