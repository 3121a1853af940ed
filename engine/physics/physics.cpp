/*
 * Finds which colliders touch a shape or a ray, and turns overlaps into trigger callbacks once per
 * fixed step. Queries first bring the tree up to date from the queue, then use it for a coarse
 * search by bounds and test the exact shapes of what is left. The fixed step runs such a query for
 * each live watcher and compares the contacts with those of the step before. Results are sorted by
 * collider age, since the order of leaves in the tree depends on its history.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>

namespace vx {
namespace {

/// More changes than this at once mean that a track was laid or moved, which leaves the tree lopsided.
constexpr std::size_t kChangesWorthRebuilding = 200;

btDbvtVolume volumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM({bounds.min.x, bounds.min.y, bounds.min.z}, {bounds.max.x, bounds.max.y, bounds.max.z});
}

Bounds boundsOf(const btDbvtVolume& volume) {
    const btVector3 &min = volume.Mins(), &max = volume.Maxs();
    return {{min.x(), min.y(), min.z()}, {max.x(), max.y(), max.z()}};
}

// The dot product adds the three extents, so a single infinite or NaN extent spoils the sum and
// one test is enough.
bool isFinite(const Bounds& bounds) { return std::isfinite(glm::dot(bounds.size(), kOne)); }

template <class Reaches, class Visit>
void walk(const btDbvtNode* node, const Reaches& reaches, const Visit& visit) {
    if (!node || !reaches(node->volume)) return;
    // Bullet keeps a leaf's data in the same memory as childs, so this test must come before the
    // descent.
    if (node->isleaf()) return visit(*static_cast<Collider*>(node->data));
    walk(node->childs[0], reaches, visit);
    walk(node->childs[1], reaches, visit);
}

}  // namespace

Physics::Physics() : tree_(std::make_unique<btDbvt>()) {}

Physics::~Physics() = default;

// A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at scale (1,
// 2, -3) becomes 1.5. Absolute values keep half sizes from going negative when an object is
// mirrored.
Shape Physics::shapeOf(const Collider& collider) {
    const Pose& pose = collider.object().pose();
    const Vec3 scale = glm::abs(pose.scale);
    const Vec3 halfSize = collider.isSphere_ ? Vec3(collider.halfSize_.x * std::max({scale.x, scale.y, scale.z}))
                                             : glm::abs(collider.halfSize_) * scale;
    return {collider.isSphere_, pose.toWorld(collider.center_), halfSize, pose.rotation};
}

void Physics::queue(Collider& collider) {
    if (!std::exchange(collider.queued_, true)) queued_.emplace_back(collider);
}

// Leaves a queued entry in place; updateTree skips it if the collider is still off by then.
void Physics::remove(Collider& collider) {
    if (collider.leaf_) tree_->remove(std::exchange(collider.leaf_, nullptr));
}

void Physics::addWatcher(Collider& collider) {
    // Dead entries must go before the search below, which dereferences each one. Dropping the
    // collider's own entry lets it be added again without being listed twice.
    std::erase_if(watchers_, [&](const Ref<Collider>& watcher) { return !watcher || watcher == &collider; });
    const auto orderOf = [](const Ref<Collider>& watcher) { return watcher->order_; };
    watchers_.emplace(std::ranges::upper_bound(watchers_, collider.order_, {}, orderOf), collider);
}

void Physics::updateTree() {
    for (const Ref<Collider>& entry : queued_) {
        Collider* collider = entry.get();
        if (!collider) continue;
        collider->queued_ = false;
        remove(*collider);
        if (!collider->isLive()) continue;
        const Bounds bounds = shapeOf(*collider).bounds();
        // A collider without finite bounds gets no leaf, so queries miss it until it is queued
        // again with usable ones.
        if (isFinite(bounds)) collider->leaf_ = tree_->insert(volumeOf(bounds), collider);
        if (!std::exchange(collider->observing_, true)) collider->object().observePose({collider, collider->life()});
    }
    if (queued_.size() > kChangesWorthRebuilding) tree_->optimizeTopDown(8);
    queued_.clear();
}

std::vector<Collider*> Physics::touching(const Shape& shape, LayerMask layers) {
    updateTree();
    std::vector<Collider*> found;
    const btDbvtVolume volume = volumeOf(shape.bounds());
    walk(
        tree_->m_root, [&](const btDbvtVolume& node) { return Intersect(node, volume); },
        [&](Collider& collider) {
            if ((collider.layer_ & layers) && overlaps(shape, shapeOf(collider))) found.push_back(&collider);
        });
    std::ranges::sort(found, {}, &Collider::order_);
    return found;
}

std::vector<RayHit> Physics::hits(const Ray& ray, float maxDistance, LayerMask layers) {
    updateTree();
    std::vector<Collider*> near;
    walk(
        tree_->m_root, [&](const btDbvtVolume& node) { return crosses(ray, boundsOf(node)); },
        [&](Collider& collider) {
            // The walk ignores maxDistance; the exact distance is checked against it further down.
            if (collider.layer_ & layers) near.push_back(&collider);
        });
    std::ranges::sort(near, {}, &Collider::order_);

    std::vector<RayHit> found;
    for (Collider* collider : near) {
        const std::optional<float> distance = entryDistance(ray, shapeOf(*collider));
        if (distance && *distance <= maxDistance) found.push_back({collider->object(), ray.at(*distance), *distance});
    }
    // Stable, so hits at equal distance stay oldest first: colliders 3 and 7, both at distance 2,
    // come out in that order.
    std::ranges::stable_sort(found, {}, &RayHit::distance);
    return found;
}

std::vector<Physics::Contact> Physics::findContacts() {
    std::vector<Contact> contacts;
    for (const Ref<Collider>& entry : watchers_) {
        Collider* watcher = entry.get();
        if (!watcher || !watcher->isLive()) continue;
        std::vector<Collider*> others = touching(shapeOf(*watcher), watcher->watches_);
        std::ranges::sort(others, {}, [](const Collider* other) { return std::pair(other->layer_, other->order_); });
        for (Collider* other : others) {
            // When two colliders watch each other, the pair is kept from the older one's side
            // only. With orders 4 and 9, watcher 4 records it, and watcher 9 skips it because 4 is
            // smaller.
            const bool foundAlready = (other->watches_ & watcher->layer_) && other->order_ < watcher->order_;
            if (foundAlready || &other->object() == &watcher->object()) continue;
            contacts.push_back({{watcher, watcher->activation_}, {other, other->activation_}});
        }
    }
    return contacts;
}

void Physics::fixedStep() {
    updateTree();
    // The new list is in place before any callback runs. Callbacks that move or switch colliders
    // alter only the queue and the tree, so the loops below work on a fixed list.
    const std::vector<Contact> before = std::exchange(contacts_, findContacts());
    const auto isAmong = [](const std::vector<Contact>& contacts, const Contact& contact) {
        return std::ranges::find(contacts, contact) != contacts.end();
    };
    for (const Contact& contact : before) {
        // A contact that ended because a party was switched off also lands here, but report drops
        // it, as stillOn is false.
        if (!isAmong(contacts_, contact)) report(contact, &Component::onTriggerExit);
    }
    for (const Contact& contact : contacts_) {
        if (!isAmong(before, contact)) report(contact, &Component::onTriggerEnter);
    }
    for (const Contact& contact : contacts_) report(contact, &Component::onTriggerStay);
}

void Physics::report(const Contact& contact, void (Component::*callback)(Object&)) {
    for (const auto& [to, about] : {std::pair(&contact.watcher, &contact.other), {&contact.other, &contact.watcher}}) {
        // Tested again for the second side, because a callback on the first may have switched off
        // or destroyed either collider.
        if (!contact.stillOn()) return;
        Object &listener = to->collider->object(), &other = about->collider->object();
        // The count is taken once, so components that a callback adds are not told in this round.
        // The loop also ends once a callback makes the listener inactive.
        for (std::size_t i = 0, count = listener.components().size(); i < count && listener.isActive(); ++i) {
            guarded("a trigger step", [&] { (listener.components()[i].get()->*callback)(other); });
        }
    }
}

}  // namespace vx
