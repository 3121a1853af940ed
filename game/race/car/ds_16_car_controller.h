// The car of the guided tutorial. It takes only the buttons that the sequence's step allows, and reports each finished
// move to it. It uses no fuel and no keys, and a wreck can be put back on the road.
#pragma once

#include "game/race/car/lesson_car.h"
#include "game/race/pathrig/ds_16_rig.h"

namespace vx {

class DS_16_Sequence;

class DS_16_CarController final : public LessonCar {
public:
    using Detector = DS_16_PathDetector;
    using Trigger = DS_16_WpDetector;
    using Follower = DS_16_CarPathFollow;
    using Button = DS_16_SteeringBtnCall;

    static Ref<DS_16_CarController> ins() { return instanceOf<DS_16_CarController>(); }

    DS_16_CarController();

    Ref<DS_16_Sequence> sequenceManager;

    void Steering_Btn_Call(const std::string& ButtonName) override;
    bool acceptsPress(const std::string& ButtonName) const override;
    /// Does nothing on the first track, where the lane shifts are still to be taught.
    void Deativate_Steering_Btn(int Button_No, bool show) override;

    /// Stands the car on that cell, in first gear.
    void RePositionAt(Object& obj, float angle);
    /// Undoes the wreck, where the car stands.
    void ResumeGame();

private:
    void onStart() override;
    void onLateUpdate() override;
    void onTriggerEnter(Object& other) override;
    /// The tutorial teaches the buttons on the screen: a key only says so.
    void readKeys() override;

    void pressMove(const MoveButton& move) override;
    void pressGear(int change) override;
    void onMoveEnd() override;
    void onWin() override;

    /// Counts the move that has ended towards the step.
    void PerformAction();
    void startInFirstGear();
    void settleCamera();

    /// The button of the move under way.
    std::string selectedAction;
    /// That of the last counted move.
    int previousGear = 1;
};

}  // namespace vx
