// Tidies the board of a closed track. The shared builder learns of the closing piece only as it spawns the next one, so
// that piece and its candidate cells are left over.
#pragma once

#include "game/online/trackbuild/multiplayer_track_building_controller.h"

namespace vx {

class MP_Nodes final : public Component {
    void onUpdate() override {
        auto& controller = object().get<MultiplayerTrackBuildingController>();
        if (controller.isReady && controller.isTrackCompleted()) controller.RemoveUnFixedPieces();
    }
};

using GPE_Nodes = MP_Nodes;

}  // namespace vx
