/*
 * Runs the menu's small display components in a bare scene, the turning and scrolling ones for one
 * second and the advert picture tool for two key presses.
 */
#include "game/menu/display_effects.h"

#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

TEST(DisplayEffectsTest, TurnAndScrollAtTheirRates) {
    Driver game({.bare = true});
    Object& sign = createObject("sign").setAngles({10, 20, 0});
    Object& car = createObject("car");
    sign.add<Rotate>();
    sign.add<scrolling>();
    auto& face = sign.add<MeshRenderer>(MeshRef(), makeMaterial({}));
    car.add<AD_CAR_Rotate>().speed = 30;
    game.wait(1);
    // From 20 the sign turns by 100 degrees in a second, which makes 120; its tilt of 10 stays.
    EXPECT_NEAR(sign.yaw(), 120, 0.1f);
    EXPECT_NEAR(sign.angles().x, 10, 0.1f);
    EXPECT_NEAR(car.yaw(), 30, 0.1f);
    EXPECT_NEAR(face.material().offset.x, 0.5f, 0.001f);
}

TEST(DisplayEffectsTest, AnAdvertPictureIsNamedAfterTheNextAngle) {
    const auto screen = std::make_shared<NullDisplay>();
    Driver game({.display = screen, .bare = true});
    auto& tool = createObject("tool").add<Ad_ScreenShot>();
    tool.Car = createObject("car");
    tool.Car_Name = "red";
    game.tap(Key::Right);
    game.tap(Key::Right);
    // Two presses leave the car at 60 while the second picture is called red_120: the name runs
    // one step of 60 ahead.
    EXPECT_EQ(tool.Car->yaw(), 60);
    EXPECT_THAT(screen->captures(), ::testing::ElementsAre("red_60.png", "red_120.png"));
}

}  // namespace
}  // namespace vx
