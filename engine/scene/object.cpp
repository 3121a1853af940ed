/*
 * Implements the object tree: activity, lookup, re-parenting and poses. Activity and pose both
 * flow from parent to child and are cached on each object. Activity is pushed down at once when a
 * flag or parent changes, while a world pose is only marked stale and is worked out again when
 * pose() is next called. Children and parents are plain pointers, so changes to the hierarchy must
 * keep `parent_` and the sibling lists in step.
 */
#include "engine/scene/object.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene.h"

namespace vx {

Object::~Object() = default;

Object& Object::setActive(bool active) {
    if (activeSelf_ == active) return *this;
    activeSelf_ = active;
    refreshActivity();
    return *this;
}

// Every flag is settled before any step runs, so a step sees the whole subtree as it now is.
void Object::refreshActivity() {
    // Weak handles, because a step that runs in the loop below may destroy a component that is
    // still waiting its turn.
    std::vector<Ref<Component>> changed;
    spreadActivity(changed);
    for (const Ref<Component>& component : changed) {
        if (component) scene_.catchUp(*component);
    }
}

void Object::spreadActivity(std::vector<Ref<Component>>& changed) {
    const bool active = activeSelf_ && (!parent_ || parent_->active_);
    // Children depend on this object only through `active_`, so when that stays the same nothing
    // below can change. Showing a parent thus stops at a child whose own flag is off.
    if (active == active_) return;
    active_ = active;
    for (const auto& component : components_) {
        if (!active) component->stopRoutines();
        scene_.refreshLive(*component);
        changed.emplace_back(*component);
    }
    for (Object* below : children_) below->spreadActivity(changed);
}

Object& Object::child(int index) const {
    if (index < 0 || index >= childCount()) throw MissingError(fmt::format("\"{}\" has no child {}", path(), index));
    return *children_[index];
}

Object& Object::child(std::string_view childPath) const {
    Object* found = findChild(childPath).get();
    if (!found) throw MissingError(fmt::format("\"{}\" has no child \"{}\"", path(), childPath));
    return *found;
}

Ref<Object> Object::findChild(std::string_view childPath) const {
    const std::size_t slash = childPath.find('/');
    for (Object* below : children_) {
        if (below->name == childPath) return below;
        if (slash == std::string_view::npos || below->name != childPath.substr(0, slash)) continue;
        // A failed search goes on to the next sibling, so with two children named "body",
        // "body/wing" is found even if only the second has a "wing".
        if (Ref<Object> found = below->findChild(childPath.substr(slash + 1))) return found;
    }
    return {};
}

Ref<Object> Object::findDescendant(std::string_view descendantName) const {
    for (Object* below : children_) {
        if (below->name == descendantName) return below;
        if (Ref<Object> found = below->findDescendant(descendantName)) return found;
    }
    return {};
}

std::vector<Ref<Object>> Object::children() const { return {children_.begin(), children_.end()}; }

std::vector<Ref<Object>> Object::subtree() {
    std::vector<Ref<Object>> all;
    for (std::vector<Object*> open{this}; !open.empty();) {
        Object* next = open.back();
        open.pop_back();
        all.emplace_back(next);
        // Pushed in reverse so that the first child is popped first. For a root with children A
        // and C, where A holds B, the result is root, A, B, C.
        open.insert(open.end(), next->children_.rbegin(), next->children_.rend());
    }
    return all;
}

bool Object::isWithin(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name : name; }

Object& Object::addChild(std::string childName, std::string childTag) {
    return scene_.create(std::move(childName), std::move(childTag), this);
}

void Object::setParent(const Ref<Object>& newParent, bool keepWorldPose) {
    Object* above = newParent.get();
    if (!life().alive()) throwMissing("re-parenting a destroyed object", typeid(Object));
    // isWithin counts the object itself, so this also refuses an object as its own parent. A cycle
    // would make the recursive walks endless.
    if (above && above->isWithin(*this)) throw std::logic_error("\"" + path() + "\" cannot be its own ancestor");

    if (keepWorldPose) {
        const Pose frame = above ? above->pose() : Pose{};
        // Must be read while `parent_` is still the old parent. The new local pose is this world
        // pose as seen from the new parent's frame.
        const Pose world = pose();
        local_ = {frame.toLocal(world.position), glm::normalize(glm::conjugate(frame.rotation) * world.rotation),
                  Pose{.scale = frame.scale}.toLocal(world.scale)};
    }
    // siblings() follows `parent_`, so the object has to leave the old list before `parent_`
    // changes and join the new one after. It joins at the end, even under the same parent.
    std::erase(siblings(), this);
    parent_ = above;
    siblings().push_back(this);
    invalidatePose();
    // The new parent may be hidden where the old one was shown, or the other way round.
    refreshActivity();
}

std::vector<Object*>& Object::siblings() const { return parent_ ? parent_->children_ : scene_.roots_; }

int Object::siblingIndex() const { return static_cast<int>(std::ranges::find(siblings(), this) - siblings().begin()); }

void Object::setSiblingIndex(int index) {
    std::vector<Object*>& row = siblings();
    if (std::erase(row, this) == 0) return;
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 2 gives B, C, A.
    row.insert(index < 0 || index > std::ssize(row) ? row.end() : row.begin() + index, this);
}

const Pose& Object::pose() const {
    if (!worldStale_) return world_;
    worldStale_ = false;
    if (!parent_) return world_ = local_;
    // This brings the ancestors up to date too, so an object with a fresh pose never sits below a
    // stale one. invalidatePose relies on that when it stops early.
    const Pose& frame = parent_->pose();
    return world_ = {frame.toWorld(local_.position), frame.rotation * local_.rotation, frame.scale * local_.scale};
}

Object& Object::setPosition(Vec3 position) {
    return setLocalPosition(parent_ ? parent_->pose().toLocal(position) : position);
}

Object& Object::setRotation(Quat rotation) {
    return setLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

Object& Object::setLocalPose(const Pose& pose) {
    // An unchanged rotation is taken as it is, so moving or scaling neither pays for normalizing
    // nor lets the rotation drift.
    local_ = {pose.position, pose.rotation == local_.rotation ? pose.rotation : glm::normalize(pose.rotation),
              pose.scale};
    invalidatePose();
    return *this;
}

// Below a stale object all are stale and all observers have been told, so the walk can stop there.
void Object::invalidatePose() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const Ref<PoseObserver>& observer : poseObservers_) {
        // The list is being walked here and is emptied afterwards, so onPoseChanged must not call
        // observePose on this object.
        if (observer) observer->onPoseChanged();
    }
    poseObservers_.clear();
    for (Object* below : children_) below->invalidatePose();
}

void Object::observePose(Ref<PoseObserver> observer) {
    // Brings the pose up to date first: on a stale object invalidatePose returns at once, and the
    // observer would miss the next change.
    pose();
    poseObservers_.push_back(std::move(observer));
}

void Object::attach(Component* owned) {
    // Ownership is taken before the check, so the component is not leaked when the check throws.
    components_.emplace_back(owned);
    if (!life().alive()) throwMissing("adding to a destroyed object", typeid(*owned));
    owned->object_ = this;
    scene_.adopt(*owned);
}

}  // namespace vx
