// Routines: code that waits and still reads top to bottom.
//
//     Routine Lamp::blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             bulb->setActive(!bulb->activeSelf());
//             co_await seconds(0.5f);
//         }
//     }
//     start(blink(3));
//
// A routine takes its parameters by value and is never a capturing lambda: both would dangle after the first wait.
// It may `co_await` another routine. Every wait lasts at least until the next frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vx {

struct Task;

/// What a routine waits for; made by the functions below.
struct Wait {
    float scaledSeconds = 0;
    float realSeconds = 0;
    float playSeconds = 0;
    std::function<bool()> condition;
};

/// Scaled time: a change of the time scale stretches a wait under way.
inline Wait seconds(float duration) { return {.scaledSeconds = duration}; }
inline Wait realSeconds(float duration) { return {.realSeconds = duration}; }
/// Real time that stands still while play is held.
inline Wait playSeconds(float duration) { return {.playSeconds = duration}; }
inline Wait nextFrame() { return {}; }
/// Asks `condition` once a frame.
inline Wait until(std::function<bool()> condition) { return {.condition = std::move(condition)}; }

/// A routine that has not run yet: pass it to `Component::start`, or await it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    /// Suspends the running routine and hands control to `next`.
    struct Transfer {
        std::coroutine_handle<> next;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return next; }
        void await_resume() const noexcept {}
    };

    struct Call : Transfer {
        Frame called;

        void await_resume() const;
    };

    struct promise_type {
        Task* task = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Transfer final_suspend() noexcept { return {caller}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        std::suspend_always await_transform(Wait wait);
        Call await_transform(Routine&& called);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend class Scheduler;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// A started routine or a delayed call. An empty or finished one is harmless to stop.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    bool running() const;
    void stop();

private:
    std::weak_ptr<Task> task_;
};

}  // namespace vx
