/*
 * Drives a running game frame by frame: step() moves the clock on first, then leads the systems,
 * the scene and the scheduler through their phases in a fixed order. A thread-local pointer names
 * the current runtime, and the free functions work through it. A scene change asked for during a
 * frame is only noted, then carried out near the frame's end, once the doomed objects are gone.
 */
#include "engine/scene/runtime.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>

#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace vx {
namespace {

thread_local Runtime* current = nullptr;

void log(LogLevel level, std::string_view message) {
    if (current && current->options().log) return current->options().log(level, message);
    fmt::print(stderr, "{}\n", message);
}

double systemCalendar() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      clock_{.calendar = systemCalendar},
      random_(options_.seed),
      scheduler_(std::make_unique<Scheduler>()),
      scene_(std::make_unique<Scene>()) {
    makeCurrent();
}

Runtime::~Runtime() {
    // Destruction steps may call runtime(), so this one must be current while it is taken down. At
    // the end the pointer goes back to the runtime that was current before, or to null if that was
    // this one.
    Runtime* const before = std::exchange(current, this);
    scene_->unload(true);
    scheduler_.reset();
    scene_.reset();
    while (!values_.empty()) values_.pop_back();
    current = before == this ? nullptr : before;
}

void Runtime::makeCurrent() { current = this; }

void Runtime::step() {
    makeCurrent();
    ++clock_.frame;
    clock_.delta = clock_.held ? 0 : kFrameTime * clock_.scale;
    clock_.scaled += clock_.delta;
    clock_.real += kFrameTime;
    if (!clock_.held) clock_.play += kFrameTime;

    runSystems(&System::beginFrame);
    scene_->runStartSteps();
    runSystems(&System::deliverReplies);
    runFixedSteps();
    runSystems(&System::deliverPointer);
    scene_->runFrameSteps();
    scheduler_->runDue();
    scene_->runLateSteps();
    scene_->destroyDoomed();
    if (requestedScene_) loadSceneNow(*requestedScene_);
    scene_->freeDestroyed();
    runSystems(&System::endFrame);
}

void Runtime::runFixedSteps() {
    // Time left over is carried to the next frame. At scale 1 the first frame brings the backlog
    // to about 0.0167 and runs no step; the second reaches 0.0333, runs one and carries 0.0133.
    // The steps see kFixedStepTime as the clock's delta, so the frame's own delta is put back
    // afterwards.
    const float frameDelta = std::exchange(clock_.delta, kFixedStepTime);
    for (fixedBacklog_ += frameDelta; fixedBacklog_ >= kFixedStepTime; fixedBacklog_ -= kFixedStepTime) {
        scene_->runFixedSteps();
        runSystems(&System::fixedStep);
    }
    clock_.delta = frameDelta;
}

void Runtime::runSystems(void (System::*phase)()) {
    // By index: a system may be made on first use, in the middle of this loop.
    for (std::size_t i = 0; i < systems_.size(); ++i) guarded("the engine", [&] { (systems_[i]->*phase)(); });
}

void Runtime::defineScene(int index, SceneDefinition definition) { definitions_[index] = std::move(definition); }

void Runtime::requestScene(int index) {
    if (!hasScene(index)) throw MissingError(fmt::format("there is no scene {}", index));
    requestedScene_ = index;
}

void Runtime::loadSceneNow(int index) {
    makeCurrent();
    // Throws for an unknown index before anything of the old scene is touched.
    requestScene(index);
    loading_ = true;
    scene_->unload(false);
    scene_->freeDestroyed();
    // Cleared after the unload, so a request made by the old scene's destruction steps is dropped.
    // One made while the new scene builds or starts is kept for the next step().
    requestedScene_.reset();
    sceneIndex_ = index;
    clock_.held = false;
    clock_.sceneLoadedAt = clock_.scaled;

    building_ = true;
    guarded("building a scene", [&] { scene_->assemble(definitions_.at(index).build); });
    building_ = false;
    scene_->destroyDoomed();
    scene_->announceLoaded(index);
    scene_->runStartSteps();
    loading_ = false;
}

std::string Runtime::sceneName() const { return hasScene(sceneIndex_) ? definitions_.at(sceneIndex_).name : ""; }

std::size_t Runtime::newSlot() {
    // Slot numbers are shared by the whole process, and runtimes on different threads may ask for
    // one at the same time.
    static std::atomic<std::size_t> slots = 0;
    return slots++;
}

void Runtime::keep(std::size_t slot, std::shared_ptr<void> value, System* system) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = value.get();
    values_.push_back(std::move(value));
    if (system) systems_.push_back(system);
}

Runtime& runtime() {
    if (!current) throw std::logic_error("no game is running on this thread");
    return *current;
}

float timeSinceSceneLoad() {
    const Clock& clock = runtime().clock();
    return static_cast<float>(clock.scaled - clock.sceneLoadedAt);
}

void logInfo(std::string_view message) { log(LogLevel::Info, message); }
void logWarning(std::string_view message) { log(LogLevel::Warning, message); }
void logError(std::string_view message) { log(LogLevel::Error, message); }

void logFailure(const char* during, const std::exception& failure) {
    logError(fmt::format("Failure in {}: {}", during, failure.what()));
}

}  // namespace vx
