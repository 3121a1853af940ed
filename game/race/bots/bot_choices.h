// Which moves a bot may choose from. The rules lean to one side: a bot shifts lane to the left more freely.
#pragma once

#include "game/race/bots/bot.h"

namespace vx {

struct BotSituation {
    Stance stance;
    /// The path's first step lies far off the car's heading.
    bool wrongSide = false;
    /// On the wrong side in first gear, only the turn that ends nearer to this node is kept. It may be missing.
    const Node* reference = nullptr;
};

/// With `onPath` every target lies on `path`; without, only those of up-shifts must.
MoveOffers AvailableValidMoves(const BotSituation& situation, const NodeList& path, bool onPath);

}  // namespace vx
