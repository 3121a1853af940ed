// A bare runtime, and a component that writes down the steps that it gets.
#pragma once

#include <gmock/gmock.h>

#include "engine/scene/scene.h"

namespace vx {

using Lines = std::vector<std::string>;

class StepRecorder : public Component {
public:
    // Keeps a reference, so the lines must outlive the recorder.
    explicit StepRecorder(Lines& lines) : lines_(lines) {}

    std::function<void(Object& other)> whenEntered;

private:
    void note(const std::string& step) { lines_.push_back(object().name + " " + step); }

    void onCreate() override { note("create"); }
    void onSceneLoaded(int) override { note("loaded"); }
    void onStart() override { note("start"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerExit(Object& other) override { note("exit " + other.name); }
    void onTriggerEnter(Object& other) override {
        note("enter " + other.name);
        // Runs after the note, so whatever the callback sets off is written behind the enter that
        // caused it.
        if (whenEntered) whenEntered(other);
    }

    Lines& lines_;
};

class SceneFixture : public testing::Test {
protected:
    // An error left in the list fails the test, so a test that provokes one has to empty errors
    // itself. The check runs before the members are destroyed, with the game still alive.
    ~SceneFixture() override { EXPECT_THAT(errors, testing::IsEmpty()); }

    void step(int frames = 1) {
        while (frames-- > 0) game.step();
    }
    Lines take() { return std::exchange(lines, {}); }

    // Declared ahead of game and so destroyed after it: recorders and the log can still write
    // while the runtime is torn down.
    Lines lines;
    Lines errors;
    Runtime game{{.log = [this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    }}};
};

}  // namespace vx
