// One button of the strat-part panel. While it is selected it glides to a resting place of its own.
#pragma once

#include "engine/scene/scene.h"
#include "game/race/strat_piece.h"

namespace vx {

class StratPartButton final : public Component {
public:
    StratPiece stratpart = StratPiece::NONE;
    bool isSelected = false;
    /// Where it lies while it is not selected. In the top view its row places it, and this is zero.
    Vec2 myPosition{0};

    void Pressed();

private:
    void onUpdate() override;
};

}  // namespace vx
