// Resumes routines and makes delayed calls when they are due, in the order in which they were started.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace vx {

/// A started routine, or with `action` a delayed call.
struct Task {
    Routine routine;
    /// The innermost routine, which is the one that waits.
    std::coroutine_handle<> waiting;
    std::function<void()> action;
    std::optional<float> repeatInterval;

    std::uint64_t waitingSinceFrame = 0;
    double dueScaled = 0;
    double dueReal = 0;
    double duePlay = 0;
    std::function<bool()> condition;
    /// A task may be stopped from within itself, so it is only marked here and freed later.
    bool ended = false;

    void beginWait(Wait wait);
};

class Scheduler {
public:
    TaskHandle start(Component& owner, Routine routine);
    TaskHandle delay(Component& owner, float delay, std::optional<float> repeatInterval, std::function<void()> action);
    void runDue();

private:
    std::shared_ptr<Task> add(Component& owner);
    static void resume(Task& task);
    static void runIfDue(Task& task);

    std::vector<std::shared_ptr<Task>> tasks_;
};

}  // namespace vx
