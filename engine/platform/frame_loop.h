// The game's pace in a window: it sleeps until a step is due, reads what the player did, takes the steps that are due
// and shows the frame.
#pragma once

#include <chrono>
#include <functional>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"

namespace vx {

class FrameLoop {
public:
    explicit FrameLoop(Window& window) : window_(window) {}

    /// One frame. `step` takes one step of the game, and is called as often as steps are due: at most
    /// `FramePacer::kMostSteps`.
    void run(const std::function<void()>& step);

private:
    Window& window_;
    FramePacer pacer_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace vx
