/*
 * Runs routines and delayed calls as tasks. A routine runs inside start() up to its first wait;
 * each wait stores its due times in the task, and runDue, once a frame, resumes those that are
 * due. A failure in an awaited routine is rethrown in its caller, and one that leaves the
 * outermost routine is logged and ends the task.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/runtime.h"

namespace vx {

void Routine::Call::await_resume() const {
    if (called.promise().failure) std::rethrow_exception(called.promise().failure);
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    // The innermost routine is the one to resume. If A awaits B and B waits, B is stored here;
    // when B ends, its final suspend passes control to A within the same resume.
    task->waiting = Frame::from_promise(*this);
    task->beginWait(std::move(wait));
    return {};
}

Routine::Call Routine::promise_type::await_transform(Routine&& called) {
    called.frame_.promise().task = task;
    called.frame_.promise().caller = Frame::from_promise(*this);
    return {{called.frame_}, called.frame_};
}

bool TaskHandle::running() const {
    const auto task = task_.lock();
    return task && !task->ended;
}

void TaskHandle::stop() {
    // Only marks the task, so a routine may stop itself while running; runDue frees its frame
    // later.
    if (const auto task = task_.lock()) task->ended = true;
}

void Task::beginWait(Wait wait) {
    const Clock& clock = runtime().clock();
    waitingSinceFrame = clock.frame;
    // Parts not asked for are 0 and so due at once. With seconds(0.5) at scaled time 10, only
    // dueScaled, 10.5, holds the task back.
    dueScaled = clock.scaled + wait.scaledSeconds;
    dueReal = clock.real + wait.realSeconds;
    duePlay = clock.play + wait.playSeconds;
    condition = std::move(wait.condition);
}

TaskHandle Scheduler::start(Component& owner, Routine routine) {
    const auto task = add(owner);
    task->routine = std::move(routine);
    task->routine.frame_.promise().task = task.get();
    task->waiting = task->routine.frame_;
    guarded("a routine", [&] { resume(*task); });
    return TaskHandle(task);
}

TaskHandle Scheduler::delay(Component& owner, float delay, std::optional<float> repeatInterval,
                            std::function<void()> action) {
    const auto task = add(owner);
    task->action = std::move(action);
    task->repeatInterval = repeatInterval;
    task->beginWait(seconds(delay));
    return TaskHandle(task);
}

void Scheduler::runDue() {
    // Tasks added meanwhile are left for the next frame.
    for (std::size_t i = 0, count = tasks_.size(); i < count; ++i) {
        Task& task = *tasks_[i];
        guarded(task.action ? "a delayed call" : "a routine", [&] { runIfDue(task); });
    }
    std::erase_if(tasks_, [](const auto& task) { return task->ended; });
}

std::shared_ptr<Task> Scheduler::add(Component& owner) {
    auto task = std::make_shared<Task>();
    // For a destroyed owner a delayed call is born ended and never runs.
    task->ended = !owner.life().alive();
    std::erase_if(owner.tasks_, [](const auto& old) { return old.expired(); });
    owner.tasks_.push_back(task);
    tasks_.push_back(task);
    return task;
}

void Scheduler::resume(Task& task) {
    task.waiting.resume();
    const Routine::Frame outermost = task.routine.frame_;
    if (!outermost.done()) return;
    task.ended = true;
    if (outermost.promise().failure) std::rethrow_exception(outermost.promise().failure);
}

void Scheduler::runIfDue(Task& task) {
    const Clock& clock = runtime().clock();
    if (task.ended || task.waitingSinceFrame == clock.frame) return;
    if (clock.scaled < task.dueScaled || clock.real < task.dueReal || clock.play < task.duePlay) return;
    if (task.condition) {
        // Ended while it is asked, so that a condition that throws is not asked again.
        task.ended = true;
        const bool met = task.condition();
        task.ended = false;
        if (!met) return;
    }
    if (!task.action) return resume(task);

    task.ended = !task.repeatInterval;
    // Counted from the due time, not from now, so lateness does not add up: due at 1.00 and run at
    // 1.01, a call repeated every 0.05 is next due at 1.05.
    task.dueScaled += task.repeatInterval.value_or(0);
    task.action();
}

}  // namespace vx
