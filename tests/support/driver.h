// Plays the game as a person does: it runs a real `Runtime` frame by frame, and works the pointer and the keys at the
// place where a control is drawn. Whatever a player could not do, and any logged error that was not expected, throws
// a `DriverError`.
//
//     TestServer server;
//     Driver game({.server = &server});
//     game.press("Driving School");
//     game.waitForText("Level 1");
//
// A target is the name of a shown object, the end of its path ("Dialog/OK"), or the label on a control, in any case.
// Of several matches, the first that can be pressed is taken.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/ui/ui.h"
#include "tests/support/test_server.h"

namespace vx {

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    /// Without one, every request fails as if the network were down. Drivers on one server run in lock step: a frame of
    /// one is a frame of all.
    TestServer* server = nullptr;
    /// The game starts signed in to it.
    std::optional<TestAccount> account;
    std::uint64_t seed = 1;
    /// Without one, a temporary folder that goes with the driver.
    std::filesystem::path dataFolder;
    /// Without one, a null display of 1280 x 720.
    std::shared_ptr<Display> display;
    /// Runs at every start, after the game is installed and before its first scene loads.
    std::function<void(Runtime&)> prepare;
    /// Builds a small scene that is entered from the main menu, so the app object is there.
    std::function<void()> scene;
    /// Leaves the game out: the engine alone runs `scene`.
    bool bare = false;
    /// As `Driver::expectError`, for errors at the start.
    std::vector<std::string> expectedErrors;
    /// In place of `server`, a real one that the game reaches over sockets, as a player's game does. Each frame then
    /// waits for its share of real time.
    std::string serverUrl;
    /// With `serverUrl`: game seconds to a second of real time.
    double speed = 1;
};

class Driver {
public:
    /// The index under which `DriverOptions::scene` is loaded.
    static constexpr int kCustomScene = 100;

    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Every call on a driver makes its runtime the current one, so `findObject`, `ins()` and the like then mean this
    /// game.
    Runtime& use();
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
    /// This game's connections to the web service and to the rooms.
    TestLine& line();
    LocalRooms::Line& roomLine();
    /// Ends the game without warning and starts it again on the same data folder.
    void restart();
    /// Straight there, without the loading scene.
    void loadScene(int index);
    int sceneIndex() { return use().sceneIndex(); }

    // Time. Seconds are those of the game's real-time clock, 60 frames each.

    void step(int frames = 1);
    void wait(float seconds);
    /// `what` names the wait in the failure.
    void waitUntil(const std::function<bool()>& condition, const std::string& what = "a condition", float limit = 30);
    void waitForScene(int index, float limit = 30);
    void waitForText(const std::string& part, float limit = 30);

    // Pointer

    /// Presses and releases a UI control, scrolled into view first, or an object in the world that handles presses.
    void press(const std::string& target);
    void press(const char* target) { press(std::string(target)); }
    void press(const Ref<Object>& target);
    void pressWhenReady(const std::string& target, float limit = 30);
    bool canPress(const std::string& target);
    bool canPress(const char* target) { return canPress(std::string(target)); }
    bool canPress(const Ref<Object>& target);
    /// Every control and world object that a press would reach now, without scrolling.
    std::vector<Ref<Object>> pressable();
    /// A pixel at which a press reaches the target.
    Vec2 pixelOf(const Ref<Object>& target);
    /// Where the main camera shows a point of the world.
    Vec2 pixelOf(Vec3 world);
    void click(Vec2 pixel);
    void drag(Vec2 from, Vec2 to, int frames = 4);
    void pointerTo(Vec2 pixel);
    void pointerDown(Vec2 pixel);
    void pointerUp();
    void turnWheel(Vec2 pixel, float notches);
    void slide(const std::string& slider, float value);
    void choose(const std::string& dropdown, const std::string& option);

    // Keys

    /// Down for one frame, then up.
    void tap(Key key);
    void keyDown(Key key);
    void keyUp(Key key);
    /// Into whatever has the focus.
    void type(const std::string& text);
    /// Presses a field and replaces its text.
    void fill(const std::string& field, const std::string& text);

    // Reading

    /// Every shown text, flat or in the world, without its tags. Icons are left out.
    std::vector<std::string> texts();
    /// Whether a shown text contains `part`.
    bool sees(const std::string& part);
    /// Whether a target is shown.
    bool shows(const std::string& target) { return !matches(target).empty(); }
    /// The first shown match; throws without one.
    Object& find(const std::string& target);
    /// The texts on and below a target, joined by blanks.
    std::string textOf(const std::string& target);
    /// The paths of shown texts and controls that leave the screen or their parent.
    std::vector<std::string> layoutFaults();

    // The log

    /// From now on, errors that contain `part` do not fail.
    void expectError(std::string part) { expected_.push_back(std::move(part)); }
    const std::vector<std::string>& log() const { return log_; }
    bool logged(const std::string& part) const;
    void forgetLog() { log_ = std::vector<std::string>(); }

private:
    struct TemporaryFolder {
        std::filesystem::path path;
        ~TemporaryFolder();
    };

    void start();
    void stepAlone();
    void settleInput();
    void throwOnErrors();
    std::vector<Ref<Object>> matches(const std::string& target);
    Ref<Object> firstPressable(const std::string& target);
    Object& findPressable(const std::string& target);
    [[noreturn]] void fail(const std::string& message);

    DriverOptions options_;
    TemporaryFolder temporary_;
    std::shared_ptr<TestLine> line_;
    LocalRooms::Line* roomLine_ = nullptr;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
    std::vector<std::string> expected_;
    std::unique_ptr<Runtime> runtime_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace vx
