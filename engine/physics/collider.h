// Trigger colliders. They follow their object's world pose and scale, push nothing, and report overlaps to the
// components of both objects in the fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/scene/object.h"

struct btDbvtNode;

namespace vx {

class Physics;

struct Sphere {
    float radius = 0.5f;
    Vec3 center = kZero;
};

struct Box {
    Vec3 size = kOne;
    Vec3 center = kZero;
};

/// Switch it on and off with `setEnabled`. Switching on over an overlap reports an entry, every time; switching off,
/// hiding or destroying reports no exit.
class Collider final : public Component, private Object::PoseObserver {
public:
    /// Two colliders report their overlap when one of them watches the other's layer. Only things that move watch.
    explicit Collider(Sphere sphere, LayerMask layer = kDefaultLayer, LayerMask watches = 0);
    explicit Collider(Box box, LayerMask layer = kDefaultLayer, LayerMask watches = 0);

    void setShape(Sphere sphere);
    void setShape(Box box);
    LayerMask layer() const { return layer_; }
    void setLayer(LayerMask layer) { layer_ = layer; }
    void watch(LayerMask layers);

    /// In world space.
    Vec3 center() const { return object().pose().toWorld(center_); }
    Bounds bounds() const;

private:
    friend class Physics;

    void onAttach() override;
    void onLiveChanged() override;
    void onPoseChanged() override;

    Physics* physics_ = nullptr;
    btDbvtNode* leaf_ = nullptr;
    Vec3 center_ = kZero;
    /// A sphere keeps its radius in x.
    Vec3 halfSize_ = kZero;
    LayerMask layer_;
    LayerMask watches_;
    /// Rises with each collider made: the stable order of reports and query results.
    std::uint64_t order_ = 0;
    /// Rises whenever the collider is switched on or off, which ends its contacts.
    std::uint32_t activation_ = 0;
    bool isSphere_ = true;
    bool queued_ = false;
    bool observing_ = false;
};

struct RayHit {
    Ref<Object> object;
    Vec3 point = kZero;
    float distance = 0;
};

// Queries see every live collider as it is at the moment of the call, the asker's too. Radii are in world units.

/// The object of each collider that the sphere touches, oldest collider first.
std::vector<Ref<Object>> overlapSphere(Vec3 center, float radius, LayerMask layers = kAllLayers);
/// Nearest first. A collider that holds the ray's origin is not hit.
std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance = kLargestFloat, LayerMask layers = kAllLayers);
/// The nearest hit; its `object` is none when there is no hit.
RayHit raycast(const Ray& ray, float maxDistance = kLargestFloat, LayerMask layers = kAllLayers);

}  // namespace vx
