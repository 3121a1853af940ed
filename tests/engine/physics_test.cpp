/*
 * Drives trigger events and spatial queries through a small scene. The fixture's car watches three
 * layers and its StepRecorder writes each enter and exit into the shared lines, which the tests
 * compare after stepping the game. Overlap and ray queries are called directly, with no step
 * between moving an object and asking.
 */
#include "engine/physics/collider.h"
#include "tests/engine/scene_fixture.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One bit per layer, so that layers can be joined with | into the mask of what a collider watches.
constexpr LayerMask kCells = 2, kCurbs = 4, kCars = 8;

class PhysicsTest : public SceneFixture {
protected:
    // The members below are built before this body runs, so the step lets the car's own create and
    // start be written and take() throws them away. Without it they would head every test's first
    // result.
    PhysicsTest() {
        step();
        take();
    }
    Collider& still(const char* name, Vec3 position, LayerMask layer) {
        return createObject(name).setPosition(position).add<Collider>(Sphere{0.4f}, layer);
    }
    Lines contacts() {
        step(2);
        return take();
    }

    // Declaration order matters: the object has to exist before the components that are added to
    // it.
    Object& car = createObject("car");
    Collider& carCollider = car.add<Collider>(Sphere{0.1f}, kCars, kCells | kCurbs | kCars);
    StepRecorder& recorder = car.add<StepRecorder>(lines);
};

TEST_F(PhysicsTest, ReportsExitsThenEntriesByLayerAndOnlyForWatchedLayers) {
    still("curb", {5, 0, 0}, kCurbs);
    still("next", {5, 0, 0}, kCells);
    still("button", {5, 0, 0}, kDefaultLayer);
    still("first", kZero, kCells);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_THAT(contacts(), ElementsAre("car enter first"));
    car.setPosition({5, 0, 0});
    // The exit comes first. Then the cell (layer 2) precedes the curb (layer 4), although the curb
    // was created earlier. The button overlaps too, but its layer is not in the car's mask.
    EXPECT_THAT(contacts(), ElementsAre("car exit first", "car enter next", "car enter curb"));
}

TEST_F(PhysicsTest, SwitchingOnEntersAgainAndSwitchingOffReportsNoExit) {
    Collider& cell = still("cell", kZero, kCells);
    // Uses up the first enter, so that the one expected below can only come from switching the
    // collider off and on.
    contacts();
    carCollider.setEnabled(false);
    carCollider.setEnabled(true);
    EXPECT_THAT(contacts(), ElementsAre("car enter cell"));
    destroy(cell.object());
    EXPECT_THAT(contacts(), IsEmpty());
}

TEST_F(PhysicsTest, ACallbackThatHidesAColliderDropsItsEvents) {
    still("cell", kZero, kCells);
    Collider& curb = still("curb", kZero, kCurbs);
    // Both overlaps are found in the same step and the cell is reported first, so the curb's event
    // is already due when this callback hides it.
    recorder.whenEntered = [&](Object&) { curb.object().setActive(false); };
    EXPECT_THAT(contacts(), ElementsAre("car enter cell"));
}

TEST_F(PhysicsTest, TwoWatchersHearOfEachOtherOnce) {
    Object& bot = createObject("bot");
    bot.add<Collider>(Sphere{0.1f}, kCars, kCars);
    bot.add<StepRecorder>(lines);
    EXPECT_THAT(contacts(), ElementsAre("bot create", "bot start", "car enter bot", "bot enter car"));
}

TEST_F(PhysicsTest, QueriesFollowTheParentsScaleAndTurnWithinTheCall) {
    Object& track = createObject("Track");
    Object& tile = track.addChild("tile").setLocalPosition({0, 0, 0.1f});
    tile.add<Collider>(Box{{0.02f, 0.001f, 0.001f}});
    // The box is 0.02 long, so it ends at x = 0.01. A sphere of radius 0.0005 at 0.0104 reaches
    // back to 0.0099 and touches; at 0.0106 it stops at 0.0101 and misses.
    EXPECT_THAT(overlapSphere({0.0104f, 0, 0.1f}, 0.0005f, kDefaultLayer), ElementsAre(Ref<Object>(tile)));
    EXPECT_THAT(overlapSphere({0.0106f, 0, 0.1f}, 0.0005f, kDefaultLayer), IsEmpty());

    // Scale 100 and a quarter turn carry the tile from (0, 0, 0.1) to (10, 0, 0), its long side
    // now along z from -1 to 1. It is 0.1 thick along x, so the ray from the origin meets it at
    // 9.95.
    track.setLocalScale(100).setAngles({0, 90, 0});
    EXPECT_THAT(overlapSphere({10, 0, 0.9f}, 0.01f), ElementsAre(Ref<Object>(tile)));
    const RayHit hit = raycast({kZero, kRight});
    EXPECT_EQ(hit.object, &tile) << "the car holds the ray's origin";
    EXPECT_NEAR(hit.distance, 9.95f, 1e-3f);
}

TEST_F(PhysicsTest, TurnedBoxesTouchOnlyWhereTheyReallyDo) {
    carCollider.setShape(Box{{4, 1, 0.2f}});
    car.setAngles({0, 45, 0});
    Object& wall = createObject("wall").setPosition({1, 0, 1});
    wall.add<Collider>(Box{kOne}, kCurbs);
    // The car's long side runs towards (1, 0, -1). The wall at (1, 0, 1) lies within the car's
    // axis-aligned bounds, which reach about 1.48, yet is about 0.6 away from the turned box, so a
    // test of bounds alone would report a contact.
    EXPECT_THAT(contacts(), IsEmpty());
    wall.setPosition({1, 0, -1});
    EXPECT_THAT(contacts(), ElementsAre("car enter wall"));
}

}  // namespace
}  // namespace vx
