// The robot drivers that no numbered scene holds, each in a small scene.
#include <gmock/gmock.h>

#include "content/kit/kit.h"
#include "game/race/bots/path_follower.h"
#include "game/race/bots/prototype_robot.h"
#include "game/race/bots/robot_controller.h"
#include "game/race/car/car_core.h"
#include "game/track/layers.h"
#include "tests/support/school_race.h"

namespace vx {
namespace {

using testing::ElementsAre;

/// Level 3 with the older driver in the robot's place, and a button for its turn.
Robot_Controller& raceOlderRobot(Driver& game) {
    enterSchoolRace(game, Mode::WinTheRace);
    // The old robot is looked up before the new one gets the same tag, so the reference is sure to
    // name the one to destroy. Its place and rotation must be copied before that happens.
    Object& bot = *findWithTag("robo");
    Object& car = createObject("Robot", "robo").setPosition(bot.position()).setRotation(bot.rotation());
    destroyNow(bot);
    car.add<Collider>(Sphere{kCarRadius}, kRivalLayer, kBotWatches);
    Robot_Controller& robot = car.add<Robot_Controller>();
    kit::canvas("Robot", {kit::button("Turn", kit::call(robot, &Robot_Controller::ButtonCall)).at(kit::Anchor::Left)});
    // One frame passes with the new driver and its button in the scene before the test gets hold
    // of them.
    game.step();
    return robot;
}

TEST(OlderRobot, FindsItsPlaceFirstAndWinsAtItsSecondCrossing) {
    Driver game;
    const Robot_Controller& robot = raceOlderRobot(game);
    const Vec3 grid = robot.object().position();
    // The first turn is spent on finding the robot's place on the track, so it must not move it.
    game.press("Turn");
    game.wait(1);
    EXPECT_LT(distance(robot.object().position(), grid), 0.02f);

    int topGear = 0;
    // The limit of 150 turns ends the test even if the robot never completes its laps.
    for (int turn = 0; turn < 150 && !CarCore::ins()->isOver(); ++turn) {
        game.press("Turn");
        game.wait(1);
        topGear = std::max(topGear, robot.botScript.gear);
    }
    EXPECT_TRUE(game.sees("Robot has Won TRY AGAIN"));
    // The first crossing only opens lap 1, so the robot wins when it reaches lap 2.
    EXPECT_EQ(robot.MyCurrentLap, 2);
    EXPECT_EQ(topGear, 3);
}

TEST(OlderRobot, ItsOffersDependOnGearAndPath) {
    // A deque keeps its elements where they are as it grows. The list stores their addresses,
    // which a growing vector would make invalid.
    std::deque<Node> field;
    NodeList all;
    for (float ahead = -4; ahead <= 4; ++ahead) {
        for (float right = -4; right <= 4; ++right) {
            // Headings 0 and 60 as axes give a grid of 9 by 9 cells in which each inner cell has
            // six neighbours at distance 1.
            all.push_back(&field.emplace_back(Node{.Position = headingVector(0) * ahead + headingVector(60) * right}));
        }
    }
    for (Node& from : field) {
        std::ranges::copy_if(all, std::back_inserter(from.Connections), [&from](const Node* to) {
            // The next nearest cells lie about 1.73 away, so a limit of 1.3 takes in the direct
            // neighbours and leaves room for rounding.
            return to != &from && distance(from.Position, to->Position) < 1.3f;
        });
    }
    const auto offers = [&](int gear, bool onPath) {
        std::vector<std::string_view> names;
        // Entry 40 is the centre of the 81 nodes (4 * 9 + 4), far enough from the edge for the
        // moves to find their cells.
        for (const MoveOffer& offer : Robot_Controller::AvailableValidMoves({all[40], 0, gear}, all, onPath)) {
            names.push_back(offer.move->name);
        }
        return names;
    };
    // In the lowest forward gear there are variants with an up-shift and none with a down-shift.
    // Gear 3, the highest that the robot reaches in its race, has it the other way round.
    EXPECT_THAT(offers(1, true), ElementsAre("forward", "forwardUp", "right", "left", "forwardRight", "forwardRightUp",
                                             "forwardLeft", "forwardLeftUp"));
    EXPECT_THAT(offers(3, true),
                ElementsAre("forward", "forwardDown", "right", "left", "forwardRightDown", "forwardLeft"));
    // Off its path the robot is left with the two turns.
    EXPECT_THAT(offers(1, false), ElementsAre("right", "left"));
}

/// A rig whose cells are one unit long, with its buttons, and a curb two cells ahead.
void buildPrototypeScene() {
    AiController& rig = createObject("Rig").add<AiController>();
    const auto waypoint = [&rig](Vec3 place) -> Object& {
        Object& point = rig.object().addChild("WP").setLocalPosition(place);
        // The collider starts switched off, so a waypoint reports no curb until it is enabled.
        point.add<Collider>(Sphere{kWaypointRadius}, kWaypointLayer, kCurbLayer | kPlayerLayer).setEnabled(false);
        point.add<Ai_WP_Detector>();
        return point;
    };
    const Vec3 right = headingVector(60), left = headingVector(-60);
    rig.WP_F_1 = waypoint(kForward), rig.WP_F_2 = waypoint(kForward * 2.f);
    // The lane-change cells lie one step sideways and one ahead, the same order as in the player's
    // paths.
    rig.WP_R_1 = waypoint(right), rig.WP_R_2 = waypoint(right * 2.f), rig.WP_RF_1 = waypoint(right + kForward);
    rig.WP_L_1 = waypoint(left), rig.WP_L_2 = waypoint(left * 2.f), rig.WP_LF_1 = waypoint(left + kForward);
    // Robot and destination are the same object at first, so the rig starts with nowhere to go.
    rig.Robot = rig.DestinationPoint = createObject("Robot", "robo");
    rig.Robo_Gear_No = 2;
    rig.DistanceFromNode = {3, 1, 1};
    // Lies exactly on WP_F_2 and, with a radius of 0.3, stays clear of WP_F_1 one unit before it.
    createObject("Curb", "boundry").setPosition(kForward * 2.f).add<Collider>(Sphere{0.3f}, kCurbLayer);

    kit::Widget buttons = kit::row().at(kit::Anchor::Center);
    // Each number is both the label that the test presses and the argument passed on to Test_BTN.
    for (const int number : {0, 2, 3, 7, 10}) {
        buttons.add(kit::button(std::to_string(number), kit::call(rig, &AiController::Test_BTN, number)));
    }
    kit::canvas("Canvas", {buttons});
}

TEST(PrototypeRobot, ItsButtonsMoveItAlongItsRig) {
    Driver game({.scene = buildPrototypeScene});
    game.step();
    AiController& rig = *instanceOf<AiController>();
    EXPECT_EQ(rig.PathName, "RF");
    // Measures from where the robot stands at the press, so one move's result does not depend on
    // those before it. The wait of 1.6 seconds has to outlast the glide.
    const auto expectMove = [&](const char* button, Vec3 step, float yaw) {
        const Vec3 from = rig.Robot->position();
        game.press(button);
        game.wait(1.6f);
        EXPECT_LT(distance(rig.Robot->position(), from + step), 0.001f) << button;
        EXPECT_EQ(rig.Robot->yaw(), yaw) << button;
    };
    expectMove("7", kZero, 0);
    game.press("2");
    // Looks at the flag early in the move, while the hit on the curb is still recorded.
    game.wait(0.2f);
    EXPECT_TRUE(rig.IsHit) << "the second waypoint lies on the curb";
    game.wait(1);
    expectMove("0", headingVector(60), 60);
    // The step is given in world directions: the robot goes along heading 0 but keeps facing 60.
    expectMove("3", headingVector(0), 60);
    // Set by hand, the flag alone must stop the move, with no curb involved.
    rig.IsHit = true;
    expectMove("2", kZero, 60);

    game.press("10");
    game.step();
    EXPECT_EQ(game.sceneIndex(), scenes::kLevel4);
}

TEST(PathFollower, WithThreeMarkersTheCarsShuttleBetweenTheFirstTwo) {
    Driver game({.scene = [] {
        createObject("Robot", "robo");
        Object& loop = createObject("Loop");
        // The third marker at x = 3 is there to show that it is never reached.
        for (const float x : {1.f, 2.f, 3.f}) loop.addChild("Node").setPosition(kRight * x).add<PathNodes>();
        loop.add<PathFollower>();
    }});
    std::vector<float> stops{0};
    for (int frame = 0; frame < 600 && stops.size() < 6; ++frame) {
        game.step();
        const float x = findWithTag("robo")->position().x;
        // A stop is noted when x is within 0.001 of a whole number other than the last one noted,
        // so several frames on one marker count once. The list begins with 0, where the robot
        // starts.
        if (std::abs(x - std::round(x)) < 0.001f && std::round(x) != stops.back()) stops.push_back(std::round(x));
    }
    EXPECT_THAT(stops, ElementsAre(0, 1, 2, 1, 2, 1));
}

}  // namespace
}  // namespace vx
