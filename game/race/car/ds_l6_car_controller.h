// The car of driving-school levels 6 to 8: a time trial driven alone, then a race in which the bots answer each move.
#pragma once

#include "game/race/car/race_car.h"
#include "game/race/pathrig/ds_l6_rig.h"

namespace vx {

class DS_L6_CarController final : public RaceCar {
public:
    using Detector = DS_L6_PathDetector;
    using Trigger = DS_L6_WP_Detector;
    using Follower = DS_L6_CarPathFollow;
    using Button = DS_L6_ButtonCall;

    static Ref<DS_L6_CarController> ins() { return instanceOf<DS_L6_CarController>(); }

    DS_L6_CarController() : RaceCar({}) {}

    bool acceptsPress(const std::string& ButtonName) const override;
    void TopViewButton() override;
    void Move_Indicator_Activate(bool isExtraTurn = false) override;
    void TimeTrialCompleteAction() override;
    void RaceCompleteAction();
    /// 1, plus the bots whose trial was no slower.
    int GetMyTimetrialPosition(float myTime) const;

private:
    void onCreate() override;
    void onStart() override;

    void onRunDry() override;
    void pressTail(const std::string& ButtonName) override;
    void onMoveEnd() override;
    void onTurnLost() override;

    void onFinish() override { RaceCompleteAction(); }
    void onNewLap() override;
    int tokensPerLap() const override;
    void winRace();
    void finishGrandPrixHeat();
    void OnProgressComplete(const std::string& callback);
    void OnProgressFail(const std::string& callback) { OnProgressComplete(callback); }

    bool earnsLaneRecord() const override;
};

}  // namespace vx
