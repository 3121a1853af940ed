// An early robot that needs no node graph: five buttons move it along the waypoints of a small rig of its own. The
// component lies on the rig, whose children are the waypoints.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class AiController final : public Component {
public:
    // Set by the scene.
    Ref<Object> Robot;
    int Robo_Gear_No = 1;
    /// Units a second.
    float Speed = 2;
    Ref<Object> WP_F_1, WP_F_2, WP_R_1, WP_R_2, WP_RF_1, WP_L_1, WP_L_2, WP_LF_1;
    /// Where the robot and the rig are put after a move.
    Ref<Object> DestinationPoint;
    /// One for each path; the nearest is chosen as `PathName` at the start.
    std::vector<float> DistanceFromNode;

    std::string PathName;
    float Rotate_Angle = 0;
    /// A waypoint has touched the player's car or a curb. No move starts until the one under way has ended.
    bool IsHit = false;

    /// 0 to 4 are the moves, from the right turn to the left turn. 10 leaves for level 4.
    void Test_BTN(int Btn);

private:
    void onStart() override { PathSelection(); }
    void onFixedUpdate() override;

    void PathSelection();
    void Assign_Path(std::string_view path);
    Routine checkPathPoints();
    Routine waiting(bool CanRotate);
    void endMove();
    Routine ResetPos();

    std::array<Ref<Object>, 2> PathPoints;
    bool Start_Move = false;
};

/// On each waypoint of that rig, beside its collider.
class Ai_WP_Detector final : public Component {
public:
    /// The rig's origin, whose collider stays on.
    bool Is_WP_0 = false;

    void wait_Deactive();

private:
    void onTriggerEnter(Object& other) override;
};

}  // namespace vx
