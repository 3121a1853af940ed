/*
 * Takes four building messages with handlers that do nothing, and logs how many tokens a track has
 * while it is being built.
 */
#include "game/online/watching/l9_watcher_track_building.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/net/room_client.h"
#include "game/online/rooms/room_messages.h"
#include "game/track/track_info.h"

namespace vx {

void L9_Spectator_TrackBuilding::onCreate() {
    rooms().onMessage(*this, roomMessages::kFixPiece, [](float, float, float) {});
    rooms().onMessage(*this, roomMessages::kPositionPiece, [](float, float, float) {});
    rooms().onMessage(*this, roomMessages::kPassTurn, [] {});
    rooms().onMessage(*this, roomMessages::kSkipTurn, [](int) {});
}

void L9_Spectator_TrackBuilding::Initialize(int gameMode, const std::string& trackInfo) const {
    constexpr int kBuilding = 1;
    // Returns before the parsing, so in other modes trackInfo need not hold valid JSON.
    if (gameMode != kBuilding) return;
    logError("Track: " + toText(std::ssize(TrackInfo::fromJson(Json::parse(trackInfo)).track_tokens)));
}

}  // namespace vx
