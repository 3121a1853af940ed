/*
 * Checks how the car of another racer appears on screen: its glide between two poses, the hexagon
 * and pop-up that belong to it, and how they hide, return and vanish together. The fixture joins a
 * real room on a test server, so the car follows the player properties of the local member. Tests
 * change a property, call the car or press something, then step the game where the effect needs a
 * frame.
 */
#include "content/car/remote_car.h"

#include <gtest/gtest.h>

#include "content/kit/kit.h"
#include "engine/render/camera.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_opponent.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

/// The car of the room's only member, as a spectator's scene holds it.
class RemoteCar : public testing::Test {
protected:
    // The waits matter: the room can be created only once the client is ready, and localActor() is
    // read only when inside the room. Both info objects are set before InitSettings.
    RemoteCar() {
        connectToRooms();
        rooms().setNickName("Ada");
        game.waitUntil([] { return rooms().isConnectedAndReady(); });
        rooms().createRoom("Room", {});
        game.waitUntil([] { return rooms().inRoom(); });
        car = instantiate(remoteCar()).add<MultiplayerOpponent>(rooms().localActor());
        car->infoObjRef = remoteCarInfoBox();
        car->infoHexObj_Ref = remoteCarHexagon();
        car->InitSettings(*findObject("Canvas"));
        game.step();
    }

    static void buildScene() {
        createObject("Camera", kMainCameraTag).setPosition({0, 4, -4}).lookAt(kZero).add<Camera>();
        kit::canvas("Canvas");
    }

    bool showsBody() { return car->object().child("CarBody").isActive(); }
    bool showsHexagon() { return game.shows("InfoHex(Clone)"); }

    // Must stay above the game, whose options take its address and an account from it. Members are
    // destroyed in reverse, so the game goes first.
    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Ada"), .scene = buildScene}};
    Ref<MultiplayerOpponent> car;
};

TEST_F(RemoteCar, SnapsToTheStartOfAMoveAndGlidesToItsEnd) {
    // The start height of 9 is dropped at once: the car stands at 0.04.
    car->showMove({1, 9, 0}, 60, {2, 0.04f, 0}, 120);
    EXPECT_EQ(car->object().position(), Vec3(1, 0.04f, 0));
    EXPECT_NEAR(car->object().yaw(), 60, 0.01f);
    game.step();
    // One step covers a twentieth of the one-unit way, from 1 to 1.05, and the hexagon stays away
    // until the car arrives.
    EXPECT_NEAR(car->object().position().x, 1.05f, 0.001f);
    EXPECT_FALSE(showsHexagon());
    EXPECT_FALSE(car->IsOnDestination(Vec3(2, 0.04f, 0)));
    game.wait(1.5f);
    EXPECT_TRUE(car->IsOnDestination(Vec3(2, 0.04f, 0)));
    EXPECT_NEAR(car->object().yaw(), 120, 0.1f);
    EXPECT_TRUE(showsHexagon());
}

TEST_F(RemoteCar, ShowsWhatItsRacerPublishes) {
    rooms().setPlayerProperties({{"pos", 2}, {"gear", 3}, {"fuel", 41}});
    game.step();
    EXPECT_EQ(game.textOf("Popup"), "Ada\nGear: 3\nFuel: 41");
    EXPECT_TRUE(game.sees("Pos: -"));
    onlineSession().isTimeTrial = false;
    game.step();
    // No lap has been published, yet the text says 2, and a lap of -1 gives 1.
    EXPECT_EQ(game.textOf("Popup"), "Ada\nPosition: 2\nLap: 2\nGear: 3\nFuel: 41");
    EXPECT_EQ(car->Pos_3, 2);
    rooms().setPlayerProperty("lap", -1);
    game.step();
    EXPECT_TRUE(game.sees("Lap: 1"));
}

TEST_F(RemoteCar, AStratPartTakesThePopUpsPlaceForTwoSeconds) {
    game.press("InfoBox(Clone)");
    EXPECT_FALSE(game.shows("Popup"));
    car->ShowStratPart({});
    game.wait(1.9f);
    EXPECT_TRUE(game.shows("StratPart"));
    // 1.9 and 0.2 seconds bracket the two-second limit. The pop-up returns although a press had
    // closed it before.
    game.wait(0.2f);
    EXPECT_FALSE(game.shows("StratPart"));
    EXPECT_TRUE(game.shows("Popup"));
}

TEST_F(RemoteCar, StaysHiddenUntilShownAndTakesItsBoxAlong) {
    car->isInnerView = true;
    game.step();
    EXPECT_FALSE(showsBody() || showsHexagon());
    car->isInnerView = false;
    car->Hide();
    // Several steps, so that a per-frame update which brought the parts back would be caught.
    game.step(3);
    EXPECT_FALSE(showsBody() || showsHexagon() || game.shows("Popup"));
    car->Show();
    EXPECT_TRUE(showsBody() && showsHexagon() && game.shows("Popup"));

    game.press(car->object());
    EXPECT_FALSE(game.shows("Popup"));
    destroy(car->object());
    game.step(2);
    // The box and hexagon hang on the canvas, not under the car, so destroying the car must remove
    // them too.
    EXPECT_EQ(game.find("Canvas").childCount(), 0);
}

}  // namespace
}  // namespace vx
