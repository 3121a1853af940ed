// The service client: the upload of race statistics, from which the service pays rewards and opens levels.
#include <fmt/format.h>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/store/secrets.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

namespace upload = webFields::statistics;

constexpr Endpoint kGameState{endpoints::kGameState, Endpoint::Failure::Error, Endpoint::Log::StatusOnly};
bool isOnlineMode() { return rulesOf(app().sceneMode()).online; }

}  // namespace

void ServicesHandler::sync(std::optional<Mode> mode) {
    comunication& info = app();
    GameStats stats = std::exchange(info.gameStats, {});
    const Mode raced = mode.value_or(info.sceneMode());
    stats.level = webLevel(raced);
    stats.SubLevel = rulesOf(raced).eventStages ? info.GPE_SUB_LVL : info.DS_SUB_LVL;
    stats.trackID = info.trackID;
    // A lesson has no opponents; the service tells a win by its reward. An attempt that ended in a crash is sent
    // in the scene's mode, and is a race driven too.
    if (rulesOf(raced).lesson) stats.lap_position = 1;
    keepLaps(stats);

    logInfo(info.IsSignedIn ? ">>> Sending Game States" : ">>> Saving Game States on local");
    temp.push_back(std::move(stats));
    if (info.IsSignedIn) sendQueuedStats();
}

void ServicesHandler::keepLaps(const GameStats& stats) {
    for (const auto& [lapNum, lap] : stats.lapInfo) {
        // Online, the time trial and the race share a scene, and both begin with lap 1.
        const bool isTimeTrial = lapNum == 1 && prevStats.lapInfo.empty() && isOnlineMode();
        prevStats.lapInfo[isTimeTrial ? 0 : lapNum] = lap;
    }
}

void ServicesHandler::sendQueuedStats() {
    for (const GameStats& stats : std::exchange(temp, {})) {
        ++statsUploads_;
        SyncToServer(stats.ToJson(app().UserToken, uniqueId()), 0);
    }
}

void ServicesHandler::SyncToServer(const std::string& json, int retry) {
    const int team = isOnlineMode() ? app().Team_No : -1;
    logInfo(fmt::format("<color=orange>Sending Game States SyncToServer(): </color>event {}, team {}", app().eventID,
                        team));

    const auto answered = [this](const std::string& reply) {
        app().gameSequence.gameID = Json::parse(reply)[upload::kId].asInt();
        logInfo("<color=lime>Game States SyncToServer Success</color>");
        endStatsUpload();
    };
    const auto failed = [this, json, retry](const std::string&) {
        if (retry < kRetries) {
            logInfo("Retrying Game States SyncToServer");
            return SyncToServer(json, retry + 1);
        }
        logWarning("failed Game States SyncToServer");
        endStatsUpload();
    };
    request(kGameState,
            {{upload::kDocument, json}, {upload::kEventId, toText(app().eventID)}, {upload::kTeamId, toText(team)}},
            {this, answered}, {this, failed});
}

void ServicesHandler::endStatsUpload() {
    if (--statsUploads_ > 0) return;
    for (const auto& ask : std::exchange(afterUploads_, {})) ask();
}

}  // namespace vx
