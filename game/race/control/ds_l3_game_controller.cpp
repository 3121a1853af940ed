#include "game/race/control/ds_l3_game_controller.h"

#include "game/app/comunication.h"
#include "game/race/bots/bot_controller.h"

namespace vx {
namespace {

// Whole seconds between two moves of the robot.
constexpr int kShortestWait = 3;
constexpr int kLongestWait = 5;

}  // namespace

void DS_L3_GameController::onRaceStart() {
    if (const Ref<Object> robot = findWithTag("robo")) Bot = robot->find<BotController>();
    start(RobotCall());
}

Routine DS_L3_GameController::RobotCall() {
    while (true) {
        co_await seconds(static_cast<float>(rng().range(kShortestWait, kLongestWait + 1)));
        moveRobot();
    }
}

void DS_L3_GameController::moveRobot() {
    if (Bot) Bot->ButtonCall();
}

void DS_L3_GameController::Winner_Next_Level_Btn(int /*LevelNo*/) {
    // The finish has only opened the next level; the selector moves on with the player. This display races levels 3
    // and 4 alone.
    app().moveOnAfterWin(app().sceneMode());
    toNextBriefing();
}

}  // namespace vx
