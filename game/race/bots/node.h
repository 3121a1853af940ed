// The cells of a track as a directed graph. Whoever builds the graph owns its nodes and keeps them in place; nodes are
// compared by address.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace vx {

struct Node;
/// Some lists hold empty entries; each says so.
using NodeList = std::vector<const Node*>;

struct Node {
    Vec3 Position = kZero;
    /// The names of the cell and of its piece.
    std::string nodeName;
    std::string nodeParent;
    /// Grows along the lap, so race positions compare it.
    int Number = 0;
    /// The number of the cell's piece.
    int ParentNumber = 0;
    /// One-way links, in the order in which they were made.
    NodeList Connections;
};

/// Tells a cell's object where it lies in the graph.
class WP_Node final : public Component {
public:
    int NodeNumber = 0;
    int ParentNumber = 0;
};

inline constexpr float kAnyHeading = -1;

bool contains(const NodeList& nodes, const Node* node);

/// The heading from one point to another, in [0, 360).
float Angle(Vec3 point1, Vec3 point2);
/// Headings within 10 degrees of north count as 0.
float AngleAdjustment(float angle);

/// Walks `distance` links, each time along the first one within 10 degrees of `angle`. It never backtracks.
const Node* neighborAt(const Node* current, int distance, float angle);

/// The shortest route to any node of `goal` that passes none of `closedSet`; `start` itself is never refused. It lists
/// the nodes between its ends twice, so half its size is the number of links. Empty when `start` is a goal or when no
/// goal can be reached.
NodeList shortestPath(const Node& start, const NodeList& goal, const NodeList& closedSet);

}  // namespace vx
