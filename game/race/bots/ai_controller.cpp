#include "game/race/bots/ai_controller.h"

#include <algorithm>

#include "game/race/bots/bot_controller.h"
#include "game/race/car/car_core.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

constexpr int kNumbersPerPiece = 8;
constexpr float kLinkReach = 1.3f;

bool isPitPiece(const std::string& name) { return name.find("pitPiece") != std::string::npos; }

void sortByDistance(std::vector<Ref<Object>>& cells, Vec3 from) {
    std::ranges::stable_sort(cells, {}, [from](const Ref<Object>& cell) { return distance(cell->position(), from); });
}

/// A piece's cells in the order in which they are numbered, which is meant to be the order of driving.
std::vector<Ref<Object>> cellsOf(Object& piece, const Ref<Object>& previousPiece) {
    std::vector<Ref<Object>> cells = ChildrenOfTag(piece, "wp");
    if (previousPiece) sortByDistance(cells, previousPiece->position());
    if (isPitPiece(piece.name) || piece.name.find("Startfield") != std::string::npos) {
        for (const char* tag : {"wpgoline", "pit_r"}) {
            std::ranges::copy(ChildrenOfTag(piece, tag), std::back_inserter(cells));
        }
        sortByDistance(cells, piece.right() * 5.f);
    }
    return cells;
}

/// A box opens on the pit lane alone, the line is crossed one way, and the pit exit does not lead back.
bool mayLink(const Node& from, const Node& to) {
    if (from.nodeName == "garage" && to.nodeName != "gEntry") return false;
    if (to.nodeName == "garage" && from.nodeName != "gEntry") return false;
    if (to.nodeName == "wp_pit_f" && from.nodeParent != "Startfield" && !isPitPiece(from.nodeParent)) return false;
    return from.nodeName != "pitExit" || to.nodeName != "gEntry";
}

float yawOfFirstPiece() {
    for (const Ref<TrackPieceSettings>& piece : findComponents<TrackPieceSettings>()) {
        if (piece->pieceNumber == 0) return static_cast<float>(roundToInt(piece->object().yaw()));
    }
    return 0;
}

}  // namespace

std::vector<Ref<Object>> ChildrenOfTag(Object& fromObj, std::string_view findTag) {
    std::vector<Ref<Object>> found = fromObj.subtree();
    std::erase_if(found, [findTag](const Ref<Object>& object) { return object->tag != findTag; });
    return found;
}

void AIController::onStart() {
    setTimeScale(1);
    HumanPlayer = findWithTag("Player");
    CreateNodesNetwork(*findObject("Track"));
    CreateNodesNetworkConnections();
    BotInit();
    pitAngle = yawOfFirstPiece();
}

void AIController::CreateNodesNetwork(const Object& track) {
    Ref<Object> previousPiece;
    // Scene objects: the track's children are its pieces in driving order, so each node follows the one before.
    for (const Ref<Object>& piece : track.children()) {
        const Ref<TrackPieceSettings> settings = piece->find<TrackPieceSettings>();
        if (!settings) continue;
        totalPieces = std::max(totalPieces, settings->pieceNumber);
        int index = 0;
        for (const Ref<Object>& cell : cellsOf(*piece, previousPiece)) {
            addNode(*cell, *piece, settings->pieceNumber, index++);
        }
        previousPiece = piece;
    }
}

void AIController::addNode(Object& cell, const Object& piece, int pieceNumber, int index) {
    const int number = pieceNumber * kNumbersPerPiece + index;
    maxTileNum = std::max(maxTileNum, number);

    // A built track is raced twice, and keeps its marks from the time trial.
    WP_Node& mark = cell.find<WP_Node>() ? cell.get<WP_Node>() : cell.add<WP_Node>();
    mark.NodeNumber = number;
    mark.ParentNumber = pieceNumber;

    nodes.push_back({cell.position(), cell.name, piece.name, number, pieceNumber, {}});
    if (cell.name == "wp_pit_f") startNodes.push_back(&nodes.back());
}

void AIController::CreateNodesNetworkConnections() {
    for (Node& from : nodes) {
        for (const Node& to : nodes) {
            const bool near = &from != &to && distance(from.Position, to.Position) < kLinkReach;
            if (near && mayLink(from, to)) from.Connections.push_back(&to);
        }
    }
    isReady = true;
}

const Node* AIController::findNodeWithPosition(Vec3 pos, float threshold) const {
    const auto found = std::ranges::find_if(nodes, [&](const Node& node) {
        const float dx = node.Position.x - pos.x;
        const float dz = node.Position.z - pos.z;
        return dx * dx + dz * dz < threshold * threshold;
    });
    return found == nodes.end() ? nullptr : &*found;
}

NodeList AIController::NextNumberdNodes(const Node& current, int piecesAhead) const {
    const int piece = totalPieces > 0 ? (current.ParentNumber + piecesAhead) % totalPieces : 0;
    NodeList found;
    for (const Node& node : nodes) {
        if (node.ParentNumber == piece) found.push_back(&node);
    }
    return found;
}

NodeList AIController::AStarFindPath(const Node& start, const NodeList& goal, bool forceCross) {
    UpdateCarNodes();
    if (!forceCross) {
        NodeList occupied = carNodes;
        if (HumanPlayer) {
            P_Node = playerNode();
            occupied.push_back(P_Node);
        }
        if (NodeList path = shortestPath(start, goal, occupied); !path.empty()) return path;
    }
    return shortestPath(start, goal, {});
}

Vec3 AIController::playerPlace() const {
    // The bots take their turn as the player's move begins: the cell that it ends on is the one to keep off, not the
    // one that the car is leaving, nor one that it glides over.
    const Ref<CarCore> car = CarCore::ins();
    if (car && &car->object() == HumanPlayer.get() && car->isMoveUnderWay()) return car->pathEnd();
    return HumanPlayer->position();
}

const Node* AIController::playerNode() const { return HumanPlayer ? findNodeWithPosition(playerPlace()) : nullptr; }

void AIController::UpdateCarNodes() {
    carNodes.clear();
    for (const Ref<Object>& car : findAllWithTag("robo")) {
        const Ref<BotController> bot = car->find<BotController>();
        carNodes.push_back(bot ? bot->currentNode : nullptr);
    }
}

}  // namespace vx
