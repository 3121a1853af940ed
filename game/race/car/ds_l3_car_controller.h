// The car of driving-school levels 3 and 4: a race against one robot, which no press waits for. There are no tyres
// and no pit stops, and only level 4 uses fuel.
#pragma once

#include "game/race/car/school_race_car.h"
#include "game/race/pathrig/school_race_rigs.h"

namespace vx {

class DS_L3_CarController final : public SchoolRaceCar {
public:
    using Detector = DS_L3_PathDetector;
    using Trigger = DS_L3_WP_Detector;
    using Follower = DS_L3_CarPathFollow;
    using Button = DS_L3_ButtonCall;

    static Ref<DS_L3_CarController> ins() { return instanceOf<DS_L3_CarController>(); }

    DS_L3_CarController() : SchoolRaceCar(rules()) {}

private:
    static RaceCarRules rules();

    void onStart() override;
    void onRunDry() override;
    void onTurnLost() override;
    void showEndPanel() override;
    void onNewLap() override;
};

}  // namespace vx
