/*
 * Feeds raw key, button, pointer and touch events to input(), steps a Runtime and checks what that
 * frame reports. Events wait for game.step(), and a press and release fed together come out in
 * successive frames, so the number of steps is part of what is tested. The last two tests follow a
 * press on to scene objects and a canvas.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Recorder : Component, PointerHandler {
    std::vector<std::string> calls;

    void onPointerDown() override { calls.push_back("down"); }
    void onPointerDrag() override { calls.push_back("drag"); }
    void onPointerUp() override { calls.push_back("up"); }
};

class InputTest : public ::testing::Test {
protected:
    static Object& ball(float distance) {
        Object& object = createObject("ball").setPosition({0, 0, distance});
        object.add<Collider>(Sphere{});
        return object;
    }

    // The pointer is fed before the button so that the press happens at this pixel.
    void pressAt(Vec2 pixel) {
        input().feedPointer(pixel);
        input().feedButton(MouseButton::Primary, true);
        game.step();
    }

    Runtime game;
};

TEST_F(InputTest, QuickTapsWithinOneFrameAreAllSeen) {
    // Four changes fed at once take four frames, one each; the fifth frame shows that nothing is
    // left over.
    for (const bool down : {true, false, true, false}) input().feedKey(Key::W, down);
    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        game.step();
        seen += keyPressed(Key::W) ? 'v' : keyReleased(Key::W) ? '^' : '.';
    }
    EXPECT_EQ(seen, "v^v^.");
}

TEST_F(InputTest, AClickIsDeliveredWhereItHappenedAndIsAlsoTouchZero) {
    input().feedPointer({10, 20});
    input().feedButton(MouseButton::Primary, true);
    // This move comes after the press, so the first frame must still report {10, 20}; {300, 400}
    // appears with the release.
    input().feedPointer({300, 400});
    input().feedButton(MouseButton::Primary, false);
    game.step();
    EXPECT_TRUE(mousePressed());
    EXPECT_EQ(pointerPosition(), Vec2(10, 20));
    EXPECT_EQ(input().touches().at(0).phase, TouchPhase::Began);
    game.step();
    EXPECT_TRUE(mouseReleased());
    EXPECT_EQ(input().touches().at(0).position, Vec2(300, 400));
    game.step();
    EXPECT_THAT(input().touches(), IsEmpty());
}

TEST_F(InputTest, TheFirstFingerIsThePointerAndASecondIsNot) {
    input().feedTouch(7, {1, 1}, true);
    input().feedTouch(8, {50, 50}, true);
    // Feeding id 7 again while it is down moves that touch and adds no third one.
    input().feedTouch(7, {2, 2}, true);
    for (int frame = 0; frame < 3; ++frame) game.step();
    ASSERT_EQ(input().touches().size(), 2u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(pointerPosition(), Vec2(2, 2));
    input().feedTouch(8, {50, 50}, false);
    game.step();
    EXPECT_TRUE(mouseHeld());
}

TEST_F(InputTest, APressGoesToTheNearestHandlerWhichKeepsTheDrag) {
    createObject("camera", kMainCameraTag).add<Camera>();
    // This ball is nearest but has no handler, so the press must pass through it to the one at 5.
    ball(3);
    const Recorder& near = ball(5).add<Recorder>();
    const Recorder& far = ball(8).add<Recorder>();
    pressAt(screenSize() / 2.f);
    // The pointer leaves the pressed spot, yet drag and up still go to the handler that took the
    // press.
    input().feedPointer({0, 0});
    game.step();
    input().feedButton(MouseButton::Primary, false);
    game.step();
    EXPECT_THAT(near.calls, ElementsAre("down", "drag", "up"));
    EXPECT_THAT(far.calls, IsEmpty());
}

TEST_F(InputTest, UiSwallowsThePressEvenWhenItsHandlerHidesIt) {
    createObject("camera", kMainCameraTag).add<Camera>();
    const Recorder& behind = ball(5).add<Recorder>();
    Object& canvas = createObject("canvas");
    canvas.add<Canvas>();
    canvas.add<Button>().onDown.bind([&] { canvas.setActive(false); });
    pressAt(screenSize() / 2.f);
    // The button is still held and the canvas is now hidden, so a press passed on late would reach
    // the ball in this step.
    game.step();
    EXPECT_FALSE(canvas.isActive());
    EXPECT_THAT(behind.calls, IsEmpty());
}

}  // namespace
}  // namespace vx
