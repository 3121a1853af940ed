// The scene owns every object, runs the components' steps and answers searches. Game code uses the free functions at
// the end; including this header brings objects, components, prefabs, routines and the clock with it.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/runtime.h"

namespace vx {

class Scene {
public:
    Object& create(std::string name, std::string tag, Object* parent);
    /// Runs `build` with creation steps put off until it, and any build around it, has returned.
    void assemble(const std::function<void()>& build);
    void keep(Object& object);
    void destroyLater(Ref<Object> object);
    void destroyLater(Ref<Component> component);
    void destroyNow(Object& object);

    /// The top-level objects, oldest first.
    const std::vector<Object*>& roots() const { return roots_; }
    /// Every object and every component, in creation order. Those destroyed in this frame are still listed.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    const std::vector<Ref<Component>>& components() const { return components_; }
    /// Rises whenever a component is added.
    std::uint64_t revision() const { return revision_; }

    // The runtime's calls, in the order of a frame.
    void runStartSteps();
    void runFixedSteps() { runSteps(0, &Component::onFixedUpdate); }
    void runFrameSteps() { runSteps(1, &Component::onUpdate); }
    void runLateSteps() { runSteps(2, &Component::onLateUpdate); }
    void destroyDoomed();
    /// Destroys every object but the kept ones, or with `keptToo` all.
    void unload(bool keptToo);
    void announceLoaded(int index);
    /// Frees what was destroyed. Until then, plain references held by running calls stay valid.
    void freeDestroyed();

private:
    friend class Component;
    friend class Object;

    void adopt(Component& component);
    void refreshLive(Component& component);
    /// Runs the creation, enable or disable step that the component's state now calls for.
    void catchUp(Component& component);
    void runSteps(std::size_t list, void (Component::*step)());
    void startComponent(Component& component);
    void retire(Component& component);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Component>> awaitingCreation_;
    std::vector<Ref<Component>> awaitingStart_;
    std::array<std::vector<Ref<Component>>, 3> stepped_;
    std::vector<Ref<Object>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    std::uint64_t revision_ = 1;
    int assembling_ = 0;
    bool anyDestroyed_ = false;
};

/// A new top-level object.
Object& createObject(std::string name, std::string tag = {});

/// At the frame's end; until then the target is still counted, found and overlapped. None, or twice, is harmless.
void destroy(const Ref<Object>& object);
void destroy(const Ref<Component>& component);
/// Inside the call.
void destroyNow(const Ref<Object>& object);
void destroyChildren(const Object& parent);
/// Carries a top-level object, with all below it, into later scenes.
void keepAcrossScenes(Object& object);

// Searches see active objects only, in creation order. A name may be a path such as "Canvas/Panel".
Ref<Object> findObject(std::string_view name);
Ref<Object> findWithTag(std::string_view tag);
std::vector<Ref<Object>> findAllWithTag(std::string_view tag);

/// Every `T` on an active object, in the order in which they were added.
template <class T>
std::vector<Ref<T>> findComponents() {
    std::vector<Ref<T>> all;
    for (const Ref<Component>& component : runtime().scene().components()) {
        if (Ref<T> found = component.as<T>(); found && component->object().isActive()) all.push_back(found);
    }
    return all;
}

/// The oldest `T` that exists, hidden or not: the one to reach for a class that a scene holds once. It is remembered,
/// so asking every frame is cheap. `T` may be a base class or an interface.
///
///     static Ref<Podium> ins() { return instanceOf<Podium>(); }
template <class T>
Ref<T> instanceOf() {
    struct Remembered {
        Ref<T> instance;
        std::uint64_t absentAt = 0;
    };
    auto& remembered = classWide<Remembered>();
    const Scene& scene = runtime().scene();
    if (remembered.instance || remembered.absentAt == scene.revision()) return remembered.instance;
    for (const Ref<Component>& component : scene.components()) {
        if (Ref<T> found = component.as<T>()) return remembered.instance = found;
    }
    remembered.absentAt = scene.revision();
    return {};
}

}  // namespace vx
