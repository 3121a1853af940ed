// The car of driving-school level 2: it races a fire round the track, and is safe once it is in the rear pit lane.
#pragma once

#include "game/race/car/lesson_car.h"
#include "game/race/pathrig/school_lesson_rigs.h"

namespace vx {

/// Only a lap of at most this many seconds is filed, and so listed in the second mission.
inline constexpr float kLevel2SlowestListedLap = 25;

class DS_L2_CarController final : public LessonCar {
public:
    using Detector = DS_L2_PathDetector;
    using Trigger = DS_L2_WpDetector;
    using Follower = DS_L2_CarPathFollow;
    using Button = DS_L2_SteeringBtnCall;

    static Ref<DS_L2_CarController> ins() { return instanceOf<DS_L2_CarController>(); }

    DS_L2_CarController();

    /// Sounds while the car stands in a fire.
    Ref<AudioSource> Fire_Alarm_SFX;

    void onCurbAhead() override;

private:
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

    void pressMove(const MoveButton& move) override;
    void pressGear(int change) override;
    bool crashesInto(const Object& other) const override { return other.tag == "boundry"; }
    void onWin() override;

    void crash(std::string message, std::string reason);
    void catchFire();
};

}  // namespace vx
