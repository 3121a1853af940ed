// The car of driving-school level 1: one lap by the script, then one without help, and no crash in either.
#pragma once

#include "game/race/car/scripted_car.h"
#include "game/race/pathrig/school_lesson_rigs.h"

namespace vx {

/// Only a lap of at most this many seconds is filed, and so listed in the first mission.
inline constexpr float kLevel1SlowestListedLap = 27.57f;

class DS_L1_CarController final : public ScriptedCar {
public:
    using Detector = DS_L1_PathDetector;
    using Trigger = DS_L1_WpDetector;
    using Follower = DS_L1_CarPathFollow;
    using Button = DS_L1_SteeringBtnCall;

    static Ref<DS_L1_CarController> ins() { return instanceOf<DS_L1_CarController>(); }

    DS_L1_CarController();

private:
    void onTriggerEnter(Object& other) override;
    void handlePress(const std::string& ButtonName) override;
    void onStepDone(const LessonStep& step) override;
    void onMoveEnd() override;
    void closeLesson() override;
    void onRunDry() override;
    void onWin() override;

    /// The finish lies just behind the start, so it counts only after the "allowlap" trigger on the far side.
    bool isHalfWayRound_ = false;
};

}  // namespace vx
