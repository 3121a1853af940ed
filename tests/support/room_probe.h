// A game with nothing in it but a room client and a component that writes down what that client delivers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/room_client.h"

namespace vx {

class RoomProbe {
public:
    using Lines = std::vector<std::string>;

    /// Each of these scenes holds a recorder, which also takes the message "Say" (one text).
    enum SceneIndex { kFirstScene, kLoadingScene, kTargetScene };

    /// Its runtime is current afterwards, and has no transport yet.
    RoomProbe();

    /// Makes this game the current one.
    RoomClient* operator->();
    void step() { runtime_.step(); }
    /// The callbacks and messages since the last call, such as "joined room" and "2: hello".
    Lines take();
    const Lines& warnings() const { return warnings_; }
    const Lines& errors() const { return errors_; }
    Runtime& game() { return runtime_; }
    /// The current scene's recorder, as an owner for handlers.
    Component& owner();

private:
    class Recorder;

    Lines heard_;
    Lines warnings_;
    Lines errors_;
    Runtime runtime_;
};

}  // namespace vx
