#include "game/track/nodes.h"

#include "game/track/candidate_cells.h"
#include "game/track/node_lattice.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

/// Shorter than a computer builder's least thinking time, so none builds on a closed track.
constexpr float kCheckInterval = 0.5f;

}  // namespace

void Nodes::onStart() { nodes = createTrackBuildingNodes(nodePosition->position()); }

void Nodes::onUpdate() {
    const auto& controller = object().get<TrackBuildingController>();
    if (controller.isReady && !isTrackCompleted) {
        delayTimer = controller.isPlayerTurn() ? 0 : delayTimer + deltaTime();
        if (delayTimer <= kCheckInterval) return;
        delayTimer = 0;
        isTrackCompleted = isTrackClose();
        if (!isTrackCompleted) return;
    }
    destroy(findWithTag(kMoveableTag));
    removeCandidateCells();
}

}  // namespace vx
