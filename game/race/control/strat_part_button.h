// One button of the strat-part panel. While it is selected it glides to a resting place of its own.
#pragma once

#include "engine/scene/scene.h"
#include "game/app/loadout.h"

namespace vx {

class StratPartButton final : public Component {
public:
    StratPiece stratpart = StratPiece::NONE;
    bool isSelected = false;
    /// Its place in the cockpit view.
    Vec2 myPosition{0};

    void Pressed();

private:
    void onUpdate() override;
};

}  // namespace vx
