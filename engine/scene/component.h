// A component gives its object behaviour. The runtime calls the steps that it overrides; a failure in one is logged
// and ends that call alone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace vx {

class Object;

class Component : public Referable {
public:
    virtual ~Component() = default;

    /// Not to be used in a constructor.
    Object& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    /// A disabled component gets no start, frame or fixed steps; its routines go on.
    void setEnabled(bool enabled);
    /// Enabled, on an active object.
    bool isLive() const { return live_; }

    /// Runs the routine up to its first wait. It ends when the object is hidden or destroyed, and does not start on a
    /// hidden one.
    TaskHandle start(Routine routine);
    void stopRoutines();
    /// Calls `action` after a delay in scaled seconds. Delayed calls stack, survive hiding and end on destruction.
    TaskHandle after(float delay, std::function<void()> action);
    TaskHandle every(float firstDelay, float interval, std::function<void()> action);
    void cancelDelayedCalls();

    /// Wraps a callback so that it is skipped once this component is gone.
    template <class Callback>
    auto whileAlive(Callback callback) const {
        return [life = life(), callback = std::move(callback)](auto&&... arguments) {
            if (life.alive()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend class Object;
    friend class Physics;
    friend class Scene;
    friend class Scheduler;

    /// Inside `add`, even while a scene or prefab is being built. For the engine's own bookkeeping.
    virtual void onAttach() {}
    /// `isLive` has changed. Like `onAttach`, it is never put off.
    virtual void onLiveChanged() {}

    /// Once, when the object is first active. Inside a scene's or prefab's function it waits until that has returned.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// After the creation steps of every scene that loads, before its start steps.
    virtual void onSceneLoaded(int /*index*/) {}
    /// Once, before the first frame step. Components start in the order in which they were added.
    virtual void onStart() {}
    // A step that is not overridden signs itself off at its first call, so idle components cost nothing.
    virtual void onFixedUpdate() { wants_ &= ~kFixed; }
    virtual void onUpdate() { wants_ &= ~kUpdate; }
    virtual void onLateUpdate() { wants_ &= ~kLate; }
    virtual void onDestroy() {}

    /// `other` is the object that carries the other collider.
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerStay(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}

    enum Step : std::uint8_t { kFixed = 1, kUpdate = 2, kLate = 4 };

    Object* object_ = nullptr;
    std::vector<std::weak_ptr<Task>> tasks_;
    std::uint8_t wants_ = kFixed | kUpdate | kLate;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool toldEnabled_ = false;
    bool started_ = false;
};

}  // namespace vx
