// The race display of driving-school levels 3 and 4. It also keeps the robot moving, on a timer of its own.
#pragma once

#include "game/race/control/school_race_display.h"

namespace vx {

class BotController;

class DS_L3_GameController final : public SchoolRaceDisplay {
public:
    static Ref<DS_L3_GameController> ins() { return instanceOf<DS_L3_GameController>(); }

    /// Found at the start. None in a scene whose "robo" has another driver.
    Ref<BotController> Bot;

    void moveRobot();
    void Winner_Next_Level_Btn(int LevelNo) override;

private:
    void onRaceStart() override;
    Routine RobotCall();
};

}  // namespace vx
