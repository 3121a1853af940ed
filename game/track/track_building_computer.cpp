// The single-player builder: the computer builders, who choose at random and back out of dead ends.
#include <algorithm>

#include "game/track/candidate_cells.h"
#include "game/track/moveable_peice.h"
#include "game/track/nodes.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

/// The pit, the first lane piece and the piece of this turn.
constexpr int kUnplacedChildren = 3;

}  // namespace

Routine TrackBuildingController::Create_AI_Peice() {
    co_await seconds(rng().range(1.f, 3.f));
    if (Nodes::self()->isTrackCompleted) co_return;
    const std::vector<Ref<Object>> cells = candidateCells();
    if (trackObj->childCount() > kUnplacedChildren && leadsNowhere(cells)) {
        takeBackLatestPiece();
    } else {
        placeCurrentPiece(cells.at(rng().range(0, static_cast<int>(cells.size())))->position());
    }
}

bool TrackBuildingController::leadsNowhere(const std::vector<Ref<Object>>& cells) const {
    const Ref<Object> latest = findWithTag(kFixedTag);
    return std::ranges::all_of(cells, [&](const Ref<Object>& cell) {
        return std::ranges::any_of(deadEnds_, [&](const DeadEnd& deadEnd) {
            return deadEnd.builtFrom == latest && samePosition(deadEnd.place, cell->position());
        });
    });
}

// The piece becomes that of the next turn, which has no cells: it goes when that turn runs out.
void TrackBuildingController::takeBackLatestPiece() {
    logInfo("No Grid Child to proceed. Currunt Peice Tag: " + CurrentPiece->tag);
    // Scene objects: the pieces are the track's children as laid, and the one being placed is the last.
    Object& latest = trackObj->child(trackObj->childCount() - 2);
    Object& before = trackObj->child(trackObj->childCount() - 3);
    deadEnds_.push_back({before, latest.position()});
    before.tag = kFixedTag;
    latest.tag = kMoveableTag;
    destroy(std::exchange(CurrentPiece, latest));
    PlayerMovePeice->Change_Position(lastLane == &before ? latest : before);
    PassTurn();
    highlight(latest, Highlight::Red);
}

}  // namespace vx
