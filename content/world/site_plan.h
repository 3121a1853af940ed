// Decides what stands where around a track of any shape. The same track always gets the same plan.
#pragma once

#include <optional>
#include <vector>

#include "content/models/mesh_builder.h"
#include "engine/core/random.h"

namespace vx {

struct Prop {
    void (*draw)(MeshBuilder&, Random&);
    Pose pose;
    /// Bushes and distant trees go without, which saves drawing them twice.
    bool castsShadow = true;
};

/// A track at race scale, as the scenery sees it.
struct Circuit {
    /// The centres of its cells, in the order in which they were made.
    std::vector<Vec3> cells;
    /// The pit piece's origin and rotation, if it has one.
    std::optional<Pose> pit;

    Vec3 center() const;
};

/// No prop comes closer to a cell than this, which leaves room for the curbs.
inline constexpr float kPropClearance = 1.9f;

std::vector<Prop> planSite(const Circuit& circuit);

}  // namespace vx
