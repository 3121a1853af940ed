/*
 * Chains three path searches round the lap from the bot's own node, turns the links of each path
 * into seconds by way of `robotDivisor`, and offers the results to the `SectorBoard`, which must
 * already exist.
 */
#include <algorithm>

#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/control/sector_board.h"

namespace vx {

void BotController::CalculateTrackRecords() {
    AIController& graph = *aiController;
    currentNode = graph.findNodeWithPosition(object().position());
    if (!currentNode) return;

    // Each sector is searched from where the one before it ended, and has no cells once a search has failed.
    const Node* reached = currentNode;
    const auto cellsTo = [&](const NodeList& goal, bool forceCross) {
        const NodeList path = reached ? graph.AStarFindPath(*reached, goal, forceCross) : NodeList{};
        reached = path.empty() ? nullptr : path.back();
        // Inner nodes are listed twice, so a path of 3 links has 6 entries and counts as 3 cells.
        return static_cast<float>(path.size() / 2);
    };
    // Both sector goals are counted from `currentNode`; only the start of the search moves on.
    const float first = cellsTo(graph.NextNumberdNodes(*currentNode, 7), true);
    const float second = cellsTo(graph.NextNumberdNodes(*currentNode, 12), true);
    const float third = cellsTo(graph.startNodes, false) + 1;

    totalTime = (first + second + third) / robotDivisor;
    SectorBoard& board = *SectorBoard::ins();
    board.offerRecord(1, first / robotDivisor);
    board.offerRecord(2, second / robotDivisor);
    // With no route left, `third` is still 1, from the cell added above.
    board.offerRecord(kFinishSector, third / robotDivisor);
    board.trackRecord = std::min(board.trackRecord, totalTime);
}

}  // namespace vx
