// An early robot driver: it draws every car tagged "robo" round a loop of markers. The last marker only closes the
// loop; from the one before it the cars jump back to the first.
#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace vx {

/// Marks a point of the loop, on the follower's object or below it.
class PathNodes final : public Component {};

class PathFollower final : public Component {
public:
    float MoveSpeed = 1;
    int CurrentNode = 0;

private:
    void onStart() override;
    void onUpdate() override;
    void CheckNode();
    bool isBeforeLastNode() const { return CurrentNode + 1 < std::ssize(PathNode); }

    std::vector<Ref<PathNodes>> PathNode;
    std::vector<Ref<Object>> Player;
    /// The share of the remaining way that a car makes in a frame.
    float Timer = 0;
};

}  // namespace vx
