/*
 * Switches a component on and off and hands its routines and delayed calls to the scheduler; the
 * two methods that end them tell the kinds apart in `tasks_` by whether a task has an action.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace vx {

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Before the component is attached there is no scene to tell, so only the flag is kept.
    if (!object_) return;
    object_->scene_.refreshLive(*this);
    object_->scene_.catchUp(*this);
}

TaskHandle Component::start(Routine routine) {
    // Only the object's activity counts, so a disabled component can still start routines.
    if (!object_->isActive()) return {};
    return runtime().scheduler().start(*this, std::move(routine));
}

TaskHandle Component::after(float delay, std::function<void()> action) {
    return runtime().scheduler().delay(*this, delay, std::nullopt, std::move(action));
}

TaskHandle Component::every(float firstDelay, float interval, std::function<void()> action) {
    return runtime().scheduler().delay(*this, firstDelay, interval, std::move(action));
}

void Component::stopRoutines() {
    for (const auto& weak : tasks_) {
        if (const auto task = weak.lock(); task && !task->action) task->ended = true;
    }
}

void Component::cancelDelayedCalls() {
    for (const auto& weak : tasks_) {
        if (const auto task = weak.lock(); task && task->action) task->ended = true;
    }
}

}  // namespace vx
