/*
 * Runs the life cycle and the clock of a driver. `start` builds a runtime, installs the display
 * and the game, and loads the first scenes; `restart` drops that runtime and calls `start` again
 * with the same options. Every frame goes through `stepAlone`, and with a server `step` moves all
 * of its drivers on before its rooms. The log callback gathers errors, and `throwOnErrors` turns
 * the unexpected ones into a `DriverError` after a frame or a scene load.
 */
#include "tests/support/driver.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <thread>

#include "content/game_setup.h"
#include "engine/net/curl_transport.h"
#include "engine/net/room_transport.h"
#include "game/app/scenes.h"

namespace vx {
namespace {

std::filesystem::path makeTemporaryFolder() {
    // `mkdtemp` writes the final name over the X's in place, so the pattern must be a string of
    // our own, and it is also the result.
    std::string pattern = std::filesystem::temp_directory_path() / "vorlix-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw DriverError("cannot make a temporary folder");
    return pattern;
}

int framesIn(float seconds) { return roundToInt(seconds / kFrameTime); }

}  // namespace

// The path is empty when the caller gave a data folder, which is then left alone. The error code
// keeps `remove_all` from throwing out of a destructor.
Driver::TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    if (options_.dataFolder.empty()) options_.dataFolder = temporary_.path = makeTemporaryFolder();
    if (!options_.display) options_.display = std::make_shared<NullDisplay>();
    if (options_.server) line_ = options_.server->newLine();
    start();
    // Registered last: if `start` throws, the destructor does not run, and the server would keep a
    // pointer to a dead driver.
    if (options_.server) options_.server->drivers.push_back(this);
}

Driver::~Driver() {
    if (options_.server) std::erase(options_.server->drivers, this);
}

void Driver::start() {
    const auto keepLine = [this](LogLevel level, std::string_view message) {
        log_.emplace_back(message);
        // Errors are only gathered here; they fail the test at the next `throwOnErrors`, outside
        // the engine's logging.
        if (level == LogLevel::Error) errors_.emplace_back(message);
    };
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{options_.seed, keepLine, options_.dataFolder});
    runtime_->install(options_.display);
    if (!options_.serverUrl.empty()) {
        installGame(*runtime_, {.settings = {.serverUrl = options_.serverUrl},
                                .httpTransport = makeCurlTransport(),
                                .roomTransport = makeWebSocketTransport(options_.serverUrl)});
    } else if (!options_.bare) {
        installGame(*runtime_, {.httpTransport = line_});
    }
    // Each start attaches a new room line, so a reference from `roomLine` before a restart is to
    // the earlier one. `line_` is made once and stays.
    if (options_.server) roomLine_ = &options_.server->rooms().attach();
    // The exchange empties the option, so the account is put in place at the first start only.
    if (options_.account) rememberAccount(*std::exchange(options_.account, {}));
    if (options_.prepare) options_.prepare(*runtime_);
    expected_.insert(expected_.end(), options_.expectedErrors.begin(), options_.expectedErrors.end());
    if (!options_.bare) loadScene(scenes::kMainMenu);
    if (!options_.scene) return;
    runtime_->defineScene(kCustomScene, {"Custom", options_.scene});
    loadScene(kCustomScene);
}

Runtime& Driver::use() {
    runtime_->makeCurrent();
    return *runtime_;
}

TestLine& Driver::line() {
    if (!line_) fail("this game has no server");
    return *line_;
}

LocalRooms::Line& Driver::roomLine() {
    if (!roomLine_) fail("this game has no server");
    return *roomLine_;
}

void Driver::restart() {
    // The old runtime must be gone before the new one opens the same data folder.
    runtime_.reset();
    start();
}

void Driver::loadScene(int index) {
    use().loadSceneNow(index);
    throwOnErrors();
}

void Driver::stepAlone() {
    if (!options_.serverUrl.empty()) {
        using Seconds = std::chrono::duration<double>;
        const auto now = std::chrono::steady_clock::now();
        // A game that has fallen behind catches up at once rather than running fast for a while.
        nextFrame_ = std::max(nextFrame_, now) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     Seconds(kFrameTime / options_.speed));
        // At speed 2 a frame is due 1/120 s after the last.
        std::this_thread::sleep_until(nextFrame_);
    }
    runtime_->step();
    throwOnErrors();
}

void Driver::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (options_.server) {
            for (Driver* driver : options_.server->drivers) driver->stepAlone();
            options_.server->rooms().step();
        } else {
            stepAlone();
        }
    }
    // The loop may have left another driver's runtime current.
    use();
}

void Driver::wait(float seconds) { step(framesIn(seconds)); }

void Driver::waitUntil(const std::function<bool()>& condition, const std::string& what, float limit) {
    use();
    // The condition is tested before any step, so one that already holds costs no frame. A limit
    // of 30 s allows 1800 steps and a last test after them.
    for (int framesLeft = framesIn(limit); !condition(); --framesLeft) {
        if (framesLeft <= 0) fail(fmt::format("waited {} s for {}", limit, what));
        step();
    }
    use();
}

void Driver::waitForScene(int index, float limit) {
    // The index may match while a change is still pending, so both are asked.
    const auto arrived = [&] { return sceneIndex() == index && !use().sceneChangePending(); };
    waitUntil(arrived, fmt::format("scene {}", index), limit);
}

void Driver::waitForText(const std::string& part, float limit) {
    waitUntil([&] { return sees(part); }, fmt::format("the text \"{}\"", part), limit);
}

bool Driver::logged(const std::string& part) const {
    return std::ranges::any_of(log_, [&](const std::string& line) { return line.find(part) != line.npos; });
}

void Driver::throwOnErrors() {
    // Emptied before the loop, so that errors reported by a throw are not reported again at the
    // next check.
    for (const std::string& error : std::exchange(errors_, {})) {
        const auto foreseen = [&](const std::string& part) { return error.find(part) != error.npos; };
        if (std::ranges::none_of(expected_, foreseen)) fail("the game logged an error: " + error);
    }
}

void Driver::fail(const std::string& message) {
    throw DriverError(fmt::format("{}\n  in scene {}, showing: {}", message, sceneIndex(), fmt::join(texts(), " | ")));
}

}  // namespace vx
