// The node graph of the scene's "Track", built once at the start, and the roster of the bots that drive on it.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/scene/scene.h"
#include "game/race/bots/node.h"

namespace vx {

class BotController;

/// A point this near to a node stands on its cell.
inline constexpr float kNodeRadius = 0.2f;

/// How many bots the player races against. It outlives scenes: the builder and each roster set it.
int& OPPONENTS_COUNT();

/// The objects of a subtree that bear a tag, depth first, each once.
std::vector<Ref<Object>> ChildrenOfTag(Object& fromObj, std::string_view findTag);

class AIController final : public Component {
public:
    static Ref<AIController> self() { return instanceOf<AIController>(); }

    // The graph

    /// In build order.
    std::deque<Node> nodes;
    /// The cells just past the line.
    NodeList startNodes;
    /// Where each bot stands or is heading, as of the last search. Entries may be empty.
    NodeList carNodes;
    /// The player's node as of the last search that avoided cars, or none: while the player's move is under way, the
    /// one that it ends on.
    const Node* P_Node = nullptr;
    /// The highest piece number, one less than the number of pieces.
    int totalPieces = 0;
    int maxTileNum = 0;
    bool isReady = false;
    Ref<Object> HumanPlayer;
    /// The yaw against which the bots tell a lap from a wrong-way crossing.
    float pitAngle = 0;

    /// The first node less than `threshold` from `pos`, heights apart, or none.
    const Node* findNodeWithPosition(Vec3 pos, float threshold = kNodeRadius) const;
    /// The nodes of the piece `piecesAhead` after that of `current`.
    NodeList NextNumberdNodes(const Node& current, int piecesAhead) const;
    /// A `shortestPath` around the cars; through them with `forceCross`, or when there is no other way.
    NodeList AStarFindPath(const Node& start, const NodeList& goal, bool forceCross);
    void UpdateCarNodes();

    // The roster

    std::vector<Ref<BotController>> bots;
    /// False from `AssignTurnToBots` until every bot has made its move.
    bool allBotsDone = true;

    /// Enlists the active "robo" objects and deals them names and liveries.
    void BotInit();
    void AssignTurnToBots();
    void BotProcessedTurn();

    /// The node where the player's car stands, or will stand once the move under way has ended; none without a player.
    const Node* playerNode() const;

private:
    /// Where the player's car stands, or will stand once the move under way has ended.
    Vec3 playerPlace() const;
    void onStart() override;
    void CreateNodesNetwork(const Object& track);
    void addNode(Object& cell, const Object& piece, int pieceNumber, int index);
    void CreateNodesNetworkConnections();

    std::array<std::string, 6> botNames{"Blue", "green", "grey", "orange", "White", "Yellow"};
    int botsPlayedTurn = 0;
};

}  // namespace vx
