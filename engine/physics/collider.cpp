/*
 * Stores a collider's shape and passes each change on to the physics system, which does the tree
 * work and answers the free query functions. Until onAttach sets physics_, a new shape is only
 * stored and nothing is queued.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"

namespace vx {

Collider::Collider(Sphere sphere, LayerMask layer, LayerMask watches) : layer_(layer), watches_(watches) {
    setShape(sphere);
}

Collider::Collider(Box box, LayerMask layer, LayerMask watches) : layer_(layer), watches_(watches) { setShape(box); }

void Collider::setShape(Sphere sphere) {
    isSphere_ = true;
    center_ = sphere.center;
    halfSize_ = Vec3(sphere.radius);
    if (physics_) physics_->queue(*this);
}

void Collider::setShape(Box box) {
    isSphere_ = false;
    center_ = box.center;
    halfSize_ = box.size * 0.5f;
    if (physics_) physics_->queue(*this);
}

// Needs an attached collider, because physics_ is used here without a test.
void Collider::watch(LayerMask layers) {
    watches_ = layers;
    physics_->addWatcher(*this);
}

Bounds Collider::bounds() const { return Physics::shapeOf(*this).bounds(); }

void Collider::onAttach() {
    physics_ = &runtime().get<Physics>();
    // Must come before addWatcher, which sorts by this number. The first collider gets 1.
    order_ = ++physics_->collidersMade_;
    if (watches_) physics_->addWatcher(*this);
}

void Collider::onLiveChanged() {
    // Being switched off and on between two fixed steps raises this by two, so the old contact no
    // longer equals the new one.
    ++activation_;
    if (isLive()) {
        physics_->queue(*this);
    } else {
        physics_->remove(*this);
    }
}

void Collider::onPoseChanged() {
    // Makes the next updateTree call observePose again.
    observing_ = false;
    physics_->queue(*this);
}

std::vector<Ref<Object>> overlapSphere(Vec3 center, float radius, LayerMask layers) {
    std::vector<Ref<Object>> objects;
    for (Collider* collider : runtime().get<Physics>().touching({true, center, Vec3(radius)}, layers)) {
        objects.emplace_back(collider->object());
    }
    return objects;
}

std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
    return runtime().get<Physics>().hits(ray, maxDistance, layers);
}

RayHit raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    const std::vector<RayHit> hits = raycastAll(ray, maxDistance, layers);
    return hits.empty() ? RayHit{} : hits.front();
}

}  // namespace vx
