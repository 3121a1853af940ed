/*
 * Owns the objects and leads each component through its life: attached, created, enabled, started,
 * stepped each frame and destroyed. Adding or enabling a component goes through catchUp, which
 * queues it for its start step; starting puts it on the three step lists. Destruction has two
 * stages: destruction steps run and references die first, while the memory stays until
 * freeDestroyed. A delayed request adds a stage before these, by waiting in a doomed list for
 * destroyDoomed.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <typeinfo>

namespace vx {
namespace {

/// Runs one step of a component; a failure is logged with the object's path.
template <class Step>
void runStep(Component& component, Step&& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        logFailure(("a step of \"" + component.object().path() + "\"").c_str(), failure);
    }
}

// Matches from the last name upwards. For "Canvas/Panel" an object named "Panel" strips its name
// and the slash, then its parent must match "Canvas". A match may stop below the top, so "Panel"
// alone fits at any depth, while a leading slash demands that the first name be a top-level
// object.
bool endsPath(const Object& object, std::string_view path) {
    if (path == object.name) return true;
    if (!path.ends_with(object.name)) return false;
    path.remove_suffix(object.name.size());
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
    return object.parent() ? endsPath(*object.parent(), path) : path.empty();
}

}  // namespace

Object& Scene::create(std::string name, std::string tag, Object* parent) {
    if (parent && !parent->life().alive()) throwMissing("adding to a destroyed object", typeid(Object));
    Object& object = *objects_.emplace_back(new Object(*this));
    object.name = std::move(name);
    object.tag = std::move(tag);
    object.parent_ = parent;
    // Under a hidden parent the new object starts hidden too, so its components get no creation
    // step until it is shown.
    object.active_ = !parent || parent->active_;
    object.siblings().push_back(&object);
    return object;
}

void Scene::assemble(const std::function<void()>& build) {
    std::exception_ptr failure;
    ++assembling_;
    try {
        build();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the outermost build empties the queue. A failure is held back until then, so that the
    // components added before it still get their creation steps.
    if (--assembling_ == 0) {
        for (const Ref<Component>& component : std::exchange(awaitingCreation_, {})) {
            if (component) catchUp(*component);
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void Scene::keep(Object& object) { object.kept_ = true; }

void Scene::adopt(Component& component) {
    // Makes instanceOf search again for a type it has remembered as absent.
    ++revision_;
    components_.emplace_back(component);
    component.onAttach();
    refreshLive(component);
    catchUp(component);
}

void Scene::refreshLive(Component& component) {
    const bool live = component.enabled_ && component.object_->active_;
    if (live == component.live_) return;
    component.live_ = live;
    component.onLiveChanged();
}

// May be called at any time and repeatedly: created_ allows one creation step, and toldEnabled_
// makes enable and disable steps alternate. A component switched on and off again before it was
// told hears of neither. Both flags are set before their step runs, so a nested call does not
// repeat it.
void Scene::catchUp(Component& component) {
    if (!component.created_) {
        if (!component.object_->active_) return;
        if (assembling_ > 0) return awaitingCreation_.push_back(component);
        component.created_ = true;
        runStep(component, [&] { component.onCreate(); });
    }
    if (component.live_ == component.toldEnabled_) return;
    component.toldEnabled_ = component.live_;
    if (component.live_ && !component.started_) awaitingStart_.emplace_back(component);
    runStep(component, [&] { component.live_ ? component.onEnable() : component.onDisable(); });
}

void Scene::runStartSteps() {
    // A start step may make more components; they join the end of the queue.
    for (std::size_t i = 0; i < awaitingStart_.size(); ++i) {
        if (Component* component = awaitingStart_[i].get()) startComponent(*component);
    }
    awaitingStart_.clear();
}

void Scene::startComponent(Component& component) {
    // A component queued twice starts once. One that is not live leaves the queue unstarted, and
    // catchUp queues it again when it is next enabled.
    if (component.started_ || !component.live_) return;
    // Only the object passed to destroyLater is marked as dying, so objects below it learn of it
    // by looking upwards.
    for (const Object* above = component.object_; above; above = above->parent_) {
        if (above->dying_) return;
    }
    component.started_ = true;
    // Joins all three lists whatever the class needs; runSteps drops it from those whose flag it
    // lacks.
    for (auto& list : stepped_) list.emplace_back(component);
    runStep(component, [&] { component.onStart(); });
}

void Scene::runSteps(std::size_t list, void (Component::*step)()) {
    constexpr std::array kFlags{Component::kFixed, Component::kUpdate, Component::kLate};
    const auto wanted = [flag = kFlags[list]](const Ref<Component>& component) {
        return component && (component.get()->wants_ & flag);
    };
    bool anyDropped = false;
    // A component that is not live is skipped but keeps its place. Nothing called from here may
    // run start steps: they add to this list, which could move the entries being walked.
    for (const Ref<Component>& entry : stepped_[list]) {
        if (Component* component = entry.get(); component && component->live_) {
            runStep(*component, [&] { (component->*step)(); });
        }
        anyDropped |= !wanted(entry);
    }
    if (anyDropped) std::erase_if(stepped_[list], std::not_fn(wanted));
}

void Scene::announceLoaded(int index) {
    // The count is taken beforehand, so components added by these steps are not told of this load.
    for (std::size_t i = 0, count = components_.size(); i < count; ++i) {
        Component* component = components_[i].get();
        if (component && component->live_) runStep(*component, [&] { component->onSceneLoaded(index); });
    }
}

void Scene::destroyLater(Ref<Object> object) {
    if (!object) return;
    object->dying_ = true;
    doomedObjects_.push_back(std::move(object));
}

void Scene::destroyLater(Ref<Component> component) {
    if (!component) return;
    // Marked as started so that no start step runs between the request and the destruction.
    component->started_ = true;
    doomedComponents_.push_back(std::move(component));
}

void Scene::destroyDoomed() {
    // Destruction steps may doom more, so this repeats until both lists are empty. A target doomed
    // twice is skipped the second time, as its reference is dead by then.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        for (const Ref<Component>& doomed : std::exchange(doomedComponents_, {})) {
            Component* component = doomed.get();
            if (!component) continue;
            retire(*component);
            auto& owned = component->object_->components_;
            const auto place = std::ranges::find(owned, component, &std::unique_ptr<Component>::get);
            // Kept until freeDestroyed, because the component may be the very one whose step is
            // running.
            removedComponents_.push_back(std::move(*place));
            owned.erase(place);
        }
        for (const Ref<Object>& doomed : std::exchange(doomedObjects_, {})) {
            if (doomed) destroyNow(*doomed);
        }
    }
}

void Scene::destroyNow(Object& object) {
    // Parents hear of their destruction before their children. Each child takes itself off
    // children_, which is what ends the loop below.
    for (std::size_t i = 0; i < object.components_.size(); ++i) retire(*object.components_[i]);
    while (!object.children_.empty()) destroyNow(*object.children_.back());

    std::erase(object.siblings(), &object);
    object.parent_ = nullptr;
    // The object stays listed until it is freed; being inactive keeps it out of searches.
    object.active_ = false;
    object.activeSelf_ = false;
    object.endLife();
    anyDestroyed_ = true;
}

void Scene::retire(Component& component) {
    if (!component.life().alive()) return;
    component.setEnabled(false);
    // A component that was never created gets no destruction step. Routines and delayed calls are
    // cancelled afterwards, which also catches those begun in that step.
    if (component.created_) runStep(component, [&] { component.onDestroy(); });
    component.stopRoutines();
    component.cancelDelayedCalls();
    component.endLife();
    anyDestroyed_ = true;
}

void Scene::unload(bool keptToo) {
    for (Object* root : roots_) {
        // Only noted here, since destroyNow takes objects off roots_ while this loop walks it.
        if (keptToo || !root->kept_) destroyLater(Ref<Object>(root));
    }
    // Youngest first, so that a scene's destruction steps still find the kept objects.
    std::ranges::reverse(doomedObjects_);
    destroyDoomed();
}

void Scene::freeDestroyed() {
    if (!std::exchange(anyDestroyed_, false)) return;
    std::erase_if(components_, [](const Ref<Component>& component) { return !component; });
    removedComponents_.clear();
    std::erase_if(objects_, [](const auto& object) { return !object->life().alive(); });
}

Object& createObject(std::string name, std::string tag) {
    return runtime().scene().create(std::move(name), std::move(tag), nullptr);
}

void destroy(const Ref<Object>& object) { runtime().scene().destroyLater(object); }

void destroy(const Ref<Component>& component) { runtime().scene().destroyLater(component); }

void destroyNow(const Ref<Object>& object) {
    if (object) runtime().scene().destroyNow(*object);
}

void destroyChildren(const Object& parent) {
    for (Object* child : parent.childList()) destroy(child);
}

void keepAcrossScenes(Object& object) { runtime().scene().keep(object); }

Ref<Object> findObject(std::string_view name) {
    for (const auto& object : runtime().scene().objects()) {
        if (object->isActive() && endsPath(*object, name)) return *object;
    }
    return {};
}

Ref<Object> findWithTag(std::string_view tag) {
    for (const auto& object : runtime().scene().objects()) {
        if (object->isActive() && object->tag == tag) return *object;
    }
    return {};
}

std::vector<Ref<Object>> findAllWithTag(std::string_view tag) {
    std::vector<Ref<Object>> all;
    for (const auto& object : runtime().scene().objects()) {
        if (object->isActive() && object->tag == tag) all.emplace_back(*object);
    }
    return all;
}

}  // namespace vx
