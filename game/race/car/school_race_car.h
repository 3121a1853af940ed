// What the cars of driving-school levels 3 to 5 share: two laps counted at the line alone, with no time trial, strat
// parts or recording, and rewards that are paid lap by lap.
#pragma once

#include "game/race/car/race_car.h"

namespace vx {

class SchoolRaceCar : public RaceCar {
protected:
    /// What the levels have in common. Copy it and change what differs.
    static RaceCarRules sharedRules();

    explicit SchoolRaceCar(const RaceCarRules& rules) : RaceCar(rules) {}

    void onStart() override;
    /// Adds the level's reward to the balance, and to the lap's statistics.
    void payReward() const;
    /// Sends the closed lap's statistics, saves the profile and begins the next lap.
    void reportLap();

private:
    void onFinish() override;
};

}  // namespace vx
