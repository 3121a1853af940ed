// The single-player builder's watch over the loop: it notices on the computer builders' turns that the track is closed,
// and from then on keeps the board clear. It also holds the build area's node lattice.
#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/race/bots/node.h"

namespace vx {

class Nodes final : public Component {
public:
    static Ref<Nodes> self() { return instanceOf<Nodes>(); }

    /// The centre of the lattice.
    Ref<Object> nodePosition;
    std::vector<Node> nodes;
    /// The loop is closed, or a stored track is loaded.
    bool isTrackCompleted = false;

private:
    void onStart() override;
    void onUpdate() override;

    float delayTimer = 0;
};

}  // namespace vx
