// A Runtime is one running game: its scene, clock, random numbers, systems and class-wide values. A process may hold
// several. The free functions of the engine act on the current one, which is the one last made or stepped.
//
// One frame, always 1/60 s of real time:
//   1. pending start steps            5. frame steps
//   2. replies from the network       6. due routines and delayed calls
//   3. fixed steps, with triggers     7. after-frame steps
//   4. pointer and UI callbacks       8. destruction, then a requested scene change
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/ref.h"

namespace vx {

class Scene;
class Scheduler;

inline constexpr float kFrameTime = 1.f / 60;
inline constexpr float kFixedStepTime = 0.02f;

/// A part of the engine that has a place in the frame.
class System {
public:
    virtual ~System() = default;

    virtual void beginFrame() {}
    virtual void deliverReplies() {}
    virtual void fixedStep() {}
    virtual void deliverPointer() {}
    /// Last of all, before the frame is drawn.
    virtual void endFrame() {}
};

struct SceneDefinition {
    std::string name;
    std::function<void()> build;
};

struct RuntimeOptions {
    std::uint64_t seed = 1;
    /// Without one, messages go to the standard error stream.
    LogSink log;
    /// The game's private folder.
    std::filesystem::path dataFolder;
};

struct Clock {
    /// Global, and kept across scene changes.
    float scale = 1;
    /// While play is held, as under a question that stops the game, scaled and play time stand still whatever the
    /// scale. A new scene lets go.
    bool held = false;
    float delta = kFrameTime;
    std::uint64_t frame = 0;
    double scaled = 0;
    double real = 0;
    /// Real seconds that stand still while play is held: for what runs in real time as part of play.
    double play = 0;
    double sceneLoadedAt = 0;
    /// Seconds since 1970 (UTC). Tests replace it.
    std::function<double()> calendar;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void makeCurrent();
    void step();

    void defineScene(int index, SceneDefinition definition);
    bool hasScene(int index) const { return definitions_.contains(index); }
    /// Changes scene at the end of this frame. The last request wins.
    void requestScene(int index);
    /// Changes scene inside the call: for start-up, never from within a frame.
    void loadSceneNow(int index);
    /// -1 before the first scene.
    int sceneIndex() const { return sceneIndex_; }
    std::string sceneName() const;
    /// From the request until the new scene's start steps have run.
    bool sceneChangePending() const { return requestedScene_.has_value() || loading_; }
    /// While a scene's definition builds its objects, before any of them hears that the scene has loaded.
    bool buildingScene() const { return building_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return *scheduler_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    const RuntimeOptions& options() const { return options_; }

    /// Makes `value` the runtime's one `T`, as start-up does with the display, the sound and the clients.
    template <class T>
    T& install(std::shared_ptr<T> value) {
        T& installed = *value;
        System* system = nullptr;
        if constexpr (std::is_base_of_v<System, T>) system = &installed;
        keep(slotOf<T>(), std::move(value), system);
        return installed;
    }

    template <class T>
    T* find() {
        const std::size_t slot = slotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    /// The runtime's one `T`. If none is installed it is made, where `T` can be made from nothing.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        if constexpr (std::is_default_constructible_v<T>) return install(std::make_shared<T>());
        throwMissing("nothing installed", typeid(T));
    }

private:
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = newSlot();
        return slot;
    }
    static std::size_t newSlot();
    void keep(std::size_t slot, std::shared_ptr<void> value, System* system);
    void runSystems(void (System::*phase)());
    void runFixedSteps();

    RuntimeOptions options_;
    Clock clock_;
    Random random_;
    std::vector<void*> slots_;
    std::vector<std::shared_ptr<void>> values_;
    std::vector<System*> systems_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneDefinition> definitions_;
    std::optional<int> requestedScene_;
    double fixedBacklog_ = 0;
    int sceneIndex_ = -1;
    bool loading_ = false;
    bool building_ = false;
    bool quitRequested_ = false;
};

Runtime& runtime();

/// Values that last for the whole run and belong to a class, not to one of its objects. Give them a struct of their
/// own.
template <class T>
T& classWide() {
    return runtime().get<T>();
}

inline Random& rng() { return runtime().random(); }

/// This frame's scaled seconds; inside a fixed step, that step's.
inline float deltaTime() { return runtime().clock().delta; }
/// 0 while play is held.
inline float timeScale() {
    const Clock& clock = runtime().clock();
    return clock.held ? 0 : clock.scale;
}
inline void setTimeScale(float scale) { runtime().clock().scale = scale; }
/// Scaled; 0 in a scene's start steps and constant within a frame.
float timeSinceSceneLoad();
inline double realTime() { return runtime().clock().real; }
inline double playTime() { return runtime().clock().play; }
inline bool playHeld() { return runtime().clock().held; }
/// Holds play, or lets it go on exactly where it stood. The player's keys reach no play while it is held.
inline void holdPlay(bool held) { runtime().clock().held = held; }
inline std::uint64_t frameCount() { return runtime().clock().frame; }
/// Seconds since 1970 (UTC).
inline double calendarTime() { return runtime().clock().calendar(); }

void logFailure(const char* during, const std::exception& failure);

/// Runs `action`. A failure ends it alone and is logged as an error.
template <class Action>
void guarded(const char* during, Action&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        logFailure(during, failure);
    }
}

}  // namespace vx
