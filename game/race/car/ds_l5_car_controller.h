// The car of driving-school level 5, the pit lesson: it moves in turn with the bots, warns when its fuel is low, and
// is paid for every lap that it leads.
#pragma once

#include "game/race/car/school_race_car.h"
#include "game/race/pathrig/school_race_rigs.h"

namespace vx {

class DS_L5_CarController final : public SchoolRaceCar {
public:
    using Detector = DS_L5_PathDetector;
    using Trigger = DS_L5_WP_Detector;
    using Follower = DS_L5_CarPathFollow;
    using Button = DS_L5_ButtonCall;

    static Ref<DS_L5_CarController> ins() { return instanceOf<DS_L5_CarController>(); }

    DS_L5_CarController() : SchoolRaceCar(rules()) {}

    bool acceptsPress(const std::string& ButtonName) const override;
    void Move_Indicator_Activate(bool isExtraTurn = false) override;

private:
    static RaceCarRules rules();

    void onStart() override;
    void onRunDry() override;
    void pressTail(const std::string& ButtonName) override;
    void onTurnLost() override;
    void onCrash() override { setGear(1); }
    /// The level's track is laid so that this leads out of the box.
    float pitExitYaw() const override { return 240; }
    void onNewLap() override;
};

}  // namespace vx
