/*
 * Fills a build area with nodes, the anchor first and then ring by ring, and links them by
 * distance. Linking has to wait until the last node is added, because the links are addresses into
 * the vector and growth would move its elements.
 */
#include "game/track/node_lattice.h"

#include "game/track/piece_geometry.h"

namespace vx {
namespace {

constexpr int kRings = 14;
constexpr float kRingStep = 1.f / 56;
constexpr Vec3 kRingOffset{0.0005f, 0, 0.0019f};
constexpr float kSideSpacing = 0.017f;
// The window takes in both neighbour distances, 0.047421 and 0.05376.
constexpr float kShortestLink = 0.04f;
constexpr float kLongestLink = 0.055f;

void addRing(std::vector<Node>& nodes, Vec3 center, float radius, int corners) {
    const auto cornerAt = [&](int corner) {
        return center + headingVector(static_cast<float>(corner * (360 / corners) + 30)) * radius;
    };
    // Starting at the last corner closes the ring without a special case.
    Vec3 from = cornerAt(corners - 1);
    for (int corner = 0; corner < corners; ++corner) {
        const Vec3 to = snapPosition(cornerAt(corner), kFloorSnap);
        // A side of 0.05 gets two nodes, at its start and its middle; its end is the next side's
        // start. One shorter than the spacing gets none.
        const int count = static_cast<int>(levelDistance(from, to) / kSideSpacing);
        for (int i = 0; i < count; ++i) {
            nodes.push_back({.Position = lerp(from, to, static_cast<float>(i) / static_cast<float>(count))});
        }
        from = to;
    }
}

void createConnections(std::vector<Node>& nodes) {
    for (Node& node : nodes) {
        for (const Node& other : nodes) {
            const float distance = levelDistance(node.Position, other.Position);
            if (distance > kShortestLink && distance < kLongestLink) node.Connections.push_back(&other);
        }
    }
}

}  // namespace

std::vector<Node> createTrackBuildingNodes(Vec3 anchor, int corners) {
    anchor.y = 0;
    std::vector<Node> nodes{{.Position = anchor}};
    for (int ring = 0; ring < kRings; ++ring) {
        addRing(nodes, anchor + kRingOffset, kRingStep * static_cast<float>(ring), corners);
    }
    createConnections(nodes);
    return nodes;
}

}  // namespace vx
