// How the shared track builder of one online mode differs from the others'. The defaults are those of heats and private
// rooms.
#pragma once

#include <string_view>

#include "game/app/modes.h"
#include "game/app/scenes.h"

namespace vx {

struct BuilderRules {
    /// The name of the object that carries the builder.
    std::string_view objectName = "Scripts";
    /// The length of a turn in seconds.
    float MaxTime = 10;
    int raceScene = scenes::kOnlineRace;
    /// In an online heat, the web service is asked how far the player has come.
    bool asksForHeat = true;
    /// The loop is tested as a piece is placed. Otherwise the next spawn tests it, and `MP_Nodes` takes that piece
    /// away.
    bool closesOnPlacing = false;
    /// The master logs "Track Complete".
    bool logsCompletion = false;
    /// A spawn that finds no "blockedArea" to hide says so.
    bool logsMissingBlockedArea = false;
    /// What the web service says of the heat goes to the log.
    bool logsHeatReply = false;
};

}  // namespace vx
