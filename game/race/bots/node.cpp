/*
 * Offers two ways over the cell graph. `neighborAt` follows links by heading alone, while
 * `shortestPath` searches breadth first, so the first goal it takes from the queue is the one with
 * the fewest links. Both hand out pointers to nodes that the graph's builder owns.
 */
#include "game/race/bots/node.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vx {
namespace {

constexpr float kHeadingTolerance = 10;

using Predecessors = std::unordered_map<const Node*, const Node*>;

const Node* firstLinkTowards(const Node& from, float angle) {
    const auto found = std::ranges::find_if(from.Connections, [&](const Node* link) {
        const float heading = AngleAdjustment(Angle(from.Position, link->Position));
        // Both sides are reduced first, so that headings on either side of north match: 355 and 4
        // both become 0.
        return angle == kAnyHeading || std::abs(AngleAdjustment(angle) - heading) < kHeadingTolerance;
    });
    return found == from.Connections.end() ? nullptr : *found;
}

NodeList reconstruct_path(const Predecessors& came_from, const Node* goal) {
    NodeList path;
    // Walks back from the goal until the start, whose predecessor is null. For A to B to C it
    // collects C, B, B, A, and the reversal gives A, B, B, C.
    for (const Node* node = goal; came_from.at(node); node = came_from.at(node)) {
        path.insert(path.end(), {node, came_from.at(node)});
    }
    std::ranges::reverse(path);
    return path;
}

}  // namespace

bool contains(const NodeList& nodes, const Node* node) { return std::ranges::find(nodes, node) != nodes.end(); }

float Angle(Vec3 point1, Vec3 point2) { return headingOf(point2 - point1); }

float AngleAdjustment(float angle) {
    const float reduced = std::fmod(angle, 360.f);
    return reduced > 360 - kHeadingTolerance || reduced < kHeadingTolerance ? 0 : reduced;
}

const Node* neighborAt(const Node* current, int distance, float angle) {
    if (!current || distance < 0 || current->Connections.empty()) return nullptr;
    // A step without a fitting link makes `current` null, which ends the walk and is the result.
    for (; current && distance > 0; --distance) current = firstLinkTowards(*current, angle);
    return current;
}

NodeList shortestPath(const Node& start, const NodeList& goal, const NodeList& closedSet) {
    Predecessors came_from{{&start, nullptr}};
    NodeList open{&start};
    for (std::size_t next = 0; next < open.size(); ++next) {
        const Node* current = open[next];
        if (contains(goal, current)) return reconstruct_path(came_from, current);
        for (const Node* link : current->Connections) {
            // `emplace` succeeds only on the first visit, so the map also serves as the visited
            // set and loops in the track end.
            if (!contains(closedSet, link) && came_from.emplace(link, current).second) open.push_back(link);
        }
    }
    return {};
}

}  // namespace vx
