// The rig of the first tutorial. It lets half a second pass between judging a path and setting off.
#pragma once

#include "game/race/pathrig/lesson_rig.h"

namespace vx {

class Path_Detector final : public LessonDetector {
public:
    void Assign_Path(const std::string& ButtonName, int Gear_No) override;
    void MoveToTarget() override;
    bool awaitsVerdict() const override { return waiting_ > 0 || LessonDetector::awaitsVerdict(); }

private:
    Routine Check();
    /// Sets off backwards even when the waypoint has met nothing.
    Routine Check_Target(Ref<Object> Target);

    int waiting_ = 0;
};

class wp_detector final : public LessonTrigger {};

/// On `WP_0`, whose collider then stays on: another car on the player's cell ends the level.
class wp_reset final : public Component {
private:
    void onTriggerEnter(Object& other) override;
};

class Car_Path_Follow final : public LessonFollower {};

class Button_Call final : public LessonButton {
public:
    Button_Call() : LessonButton({.viewIsCommand = true, .releaseRestoresLook = false}) {}
};

}  // namespace vx
