// Keeps the live colliders in a tree, answers queries and reports contacts. A collider that changed is only queued;
// the tree catches up before it is next asked.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/shape.h"
#include "engine/scene/runtime.h"

struct btDbvt;

namespace vx {

class Physics final : public System {
public:
    Physics();
    ~Physics() override;

    /// Oldest first.
    std::vector<Collider*> touching(const Shape& shape, LayerMask layers);
    std::vector<RayHit> hits(const Ray& ray, float maxDistance, LayerMask layers);

    /// Exits, then entries, then stays; within each, by watcher, then by the other collider's layer and age.
    void fixedStep() override;

private:
    friend class Collider;

    /// A collider during one spell of being switched on.
    struct Party {
        Ref<Collider> collider;
        std::uint32_t activation = 0;

        bool stillOn() const { return collider && collider->activation_ == activation; }
        bool operator==(const Party&) const = default;
    };
    struct Contact {
        Party watcher;
        Party other;

        bool stillOn() const { return watcher.stillOn() && other.stillOn(); }
        bool operator==(const Contact&) const = default;
    };

    static Shape shapeOf(const Collider& collider);
    static void report(const Contact& contact, void (Component::*callback)(Object&));
    void queue(Collider& collider);
    void remove(Collider& collider);
    void addWatcher(Collider& collider);
    void updateTree();
    std::vector<Contact> findContacts();

    std::unique_ptr<btDbvt> tree_;
    std::vector<Ref<Collider>> queued_;
    std::vector<Ref<Collider>> watchers_;
    std::vector<Contact> contacts_;
    std::uint64_t collidersMade_ = 0;
};

}  // namespace vx
