// The car of the first tutorial. It follows the script of level 1 with help texts, and by the scene's mode also serves
// as a lesson with turn lights and a fire (in a mode with `spreadingFire`) and one with motor damage and a robot (in a
// mode with `introducesRobot`). It pays no reward.
#pragma once

#include "game/race/car/scripted_car.h"
#include "game/race/pathrig/first_tutorial_rig.h"

namespace vx {

class CarController final : public ScriptedCar {
public:
    using Detector = Path_Detector;
    using Trigger = wp_detector;
    using Follower = Car_Path_Follow;
    using Button = Button_Call;

    static Ref<CarController> ins() { return instanceOf<CarController>(); }

    CarController();

    /// The finish line, and what lies in its place in the robot lesson until the car has left it once.
    Ref<Object> Goline, WP_Goline;

    void Move_Indicator_Activate(bool isExtraTurn = false) override;
    void onCurbAhead() override { CrashRules(); }
    void EndGame() override;

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void readKeys() override;

    void pressMove(const MoveButton& move) override;
    void moveInReverse(const MoveButton& move);
    void onStepDone(const LessonStep& step) override;
    void onFreePress() override;
    void closeLesson() override;
    bool crashesInto(const Object& other) const override;
    void onWin() override;

    void CrashRules();
    void Check_GoLine(bool Active);
    void passGoLine();
};

}  // namespace vx
