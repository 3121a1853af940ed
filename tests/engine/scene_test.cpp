/*
 * Fixes the order in which objects are created, started and destroyed, what survives a change of
 * scene, and how routines and delayed calls follow the game's clocks. Most tests let StepRecorder
 * or a routine append to the fixture's lines, step a number of frames and compare what take()
 * returns. The expected times rest on a frame of 1/60 second, so 60 steps make one second of real
 * time.
 */
#include "tests/engine/scene_fixture.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using SceneTest = SceneFixture;

TEST_F(SceneTest, ALoadCreatesAllThenAnnouncesThenStartsInThatOrder) {
    game.defineScene(0, {"first", [&] {
                             createObject("a").add<StepRecorder>(lines);
                             createObject("b").add<StepRecorder>(lines);
                             createObject("hidden").add<StepRecorder>(lines).object().setActive(false);
                             lines.push_back("built");
                         }});
    game.loadSceneNow(0);
    // "built" comes first because onCreate waits until the whole scene function has returned. By
    // then "hidden" is inactive, so it gets no step at all.
    EXPECT_THAT(take(), ElementsAre("built", "a create", "b create", "a loaded", "b loaded", "a start", "b start"));

    // The last root is "hidden". Switching it on creates it at once, without a "loaded", while its
    // start waits for the next frame.
    game.scene().roots().back()->setActive(true);
    EXPECT_THAT(take(), ElementsAre("hidden create"));
    step();
    EXPECT_THAT(take(), ElementsAre("hidden start"));
}

TEST_F(SceneTest, WhatIsHiddenOrDestroyedBeforeItsStartDoesNotStart) {
    // Outside a scene load onCreate runs during add(), before setActive(false) is reached, so the
    // create is recorded and only the start is held back.
    createObject("hidden").add<StepRecorder>(lines).object().setActive(false);
    Object& doomed = createObject("parent");
    doomed.addChild("doomed").add<StepRecorder>(lines);
    destroy(doomed);
    step(2);
    EXPECT_THAT(take(), ElementsAre("hidden create", "doomed create", "doomed destroy"));
}

TEST_F(SceneTest, ADestroyedObjectLastsToTheFramesEndAndThenEveryReferenceIsDead) {
    Object& parent = createObject("parent");
    const Ref<Object> child = parent.addChild("child", "cell");
    const Ref<StepRecorder> component = child->add<StepRecorder>(lines);
    // Destroying twice is allowed and still gives one destruction. Until the frame ends the object
    // can be found and counts as a child.
    destroy(child);
    destroy(child);
    EXPECT_EQ(findWithTag("cell"), child);
    EXPECT_EQ(parent.childCount(), 1);

    step();
    // The references must turn false by themselves, the child's component included; using a dead
    // one throws instead of reading freed memory.
    EXPECT_FALSE(child || component || findWithTag("cell") || instanceOf<StepRecorder>());
    EXPECT_THROW(child->position(), MissingError);
    EXPECT_THROW(parent.child(0), MissingError);
}

TEST_F(SceneTest, TheLastSceneRequestWinsAndOnlyKeptObjectsSurviveIt) {
    // Every scene creates an object with the same name, so after the change only the old
    // reference, not a search by name, can tell that the first "own" is gone.
    for (int index : {0, 1, 2}) game.defineScene(index, {"", [] { createObject("own"); }});
    game.loadSceneNow(0);
    const Ref<Object> own = findObject("own");
    Object& track = createObject("Track");
    track.addChild("piece");
    keepAcrossScenes(track);
    setTimeScale(0.5f);
    step(60);
    // Sixty frames at half speed add up to half a second of scaled time.
    EXPECT_NEAR(timeSinceSceneLoad(), 0.5f, 1e-5f);

    game.requestScene(1);
    game.requestScene(2);
    // Both requests are pending when the frame runs, and the later one replaces the earlier.
    // Loading restarts the scene clock but leaves the time scale as it was.
    step();
    EXPECT_EQ(game.sceneIndex(), 2);
    EXPECT_FALSE(own);
    EXPECT_TRUE(findObject("Track/piece"));
    EXPECT_EQ(timeSinceSceneLoad(), 0);
    EXPECT_EQ(timeScale(), 0.5f);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndTakesOnTheParentsActivity) {
    Object& track = createObject("Track").setLocalScale(59).setAngles({0, 30, 0}).setPosition({1, 2, 3});
    Object& car = createObject("car").setPosition({5, 0, -4}).setAngles({10, 300, 0});
    track.setActive(false);
    car.setParent(track);
    // The local pose has to be worked out anew against a parent that is scaled by 59, turned and
    // moved; the local scale, for instance, becomes 1/59 so that the world scale stays 1.
    EXPECT_LT(glm::distance(car.position(), Vec3(5, 0, -4)), 1e-4f);
    EXPECT_EQ(car.angles(), Vec3(10, 300, 0));
    EXPECT_NEAR(car.scale().x, 1, 1e-6f);
    // The car's own flag is untouched. It is the inactive parent that hides it from the search.
    EXPECT_TRUE(car.activeSelf());
    EXPECT_FALSE(findObject("car"));
}

TEST_F(SceneTest, TwoGamesShareNothing) {
    struct Score {
        int points = 0;
    };
    classWide<Score>().points = 3;
    createObject("mine");
    Runtime other;
    // Constructing a Runtime makes it the current one, so these free functions now look into the
    // new, empty game. Stepping the first game makes that current again, with its score intact.
    EXPECT_EQ(classWide<Score>().points, 0);
    EXPECT_FALSE(findObject("mine"));
    game.step();
    EXPECT_EQ(classWide<Score>().points, 3);
}

class RoutineTest : public SceneFixture {
protected:
    // The parameters are taken by value because a coroutine keeps its own copies across the wait;
    // a reference to the caller's temporary string would dangle by the time it resumes.
    Routine noteAfter(Wait wait, std::string line) {
        co_await std::move(wait);
        lines.push_back(line);
    }
    Routine fail() {
        // Waiting first makes the failure happen while the game is stepping and not inside the
        // call to start().
        co_await nextFrame();
        Ref<Object>()->setActive(true);
    }
    Routine sequence() {
        lines.push_back("begun");
        co_await noteAfter(seconds(0), "inner");
        lines.push_back("outer");
        // The exception from the awaited routine comes out here and ends this one as well, so the
        // line below is never added.
        co_await fail();
        lines.push_back("unreachable");
    }

    Component& owner = createObject("owner").add<Component>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndAFailureEndsItAlone) {
    owner.start(sequence());
    owner.start(noteAfter(until([] { return frameCount() == 3; }), "other"));
    EXPECT_THAT(take(), ElementsAre("begun"));
    step(5);
    EXPECT_THAT(take(), ElementsAre("inner", "outer", "other"));
    // One failure is logged once although it passes through two routines, and the unrelated
    // routine still finishes. Taking the errors out also keeps the fixture's destructor from
    // failing the test.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("dead reference")));
}

TEST_F(RoutineTest, TheTimeScaleStretchesScaledWaitsUnderWayAndEqualWaitsKeepTheirOrder) {
    owner.start(noteAfter(seconds(1), "first"));
    owner.after(1, [&] { lines.push_back("second"); });
    owner.start(noteAfter(realSeconds(1), "real"));
    step(30);
    setTimeScale(0.5f);
    // Half a second is left after 30 frames, and at half speed it takes 60 more. After 59 only the
    // real-time wait, which needed 60 frames in all, is over.
    step(59);
    EXPECT_THAT(take(), ElementsAre("real"));
    step();
    // Both fall due in the same frame. A routine and a delayed call share one order, that in which
    // they were begun.
    EXPECT_THAT(take(), ElementsAre("first", "second"));
}

TEST_F(RoutineTest, HeldPlayStopsScaledAndPlayTimeWhateverTheScaleButNotRealTime) {
    owner.start(noteAfter(seconds(1), "scaled"));
    owner.start(noteAfter(playSeconds(1), "play"));
    owner.start(noteAfter(realSeconds(1), "real"));
    step(30);
    holdPlay(true);
    // Setting a scale during the hold must not let time run on: timeScale() goes on reading 0
    // until the hold is released.
    setTimeScale(1);
    EXPECT_EQ(timeScale(), 0);
    step(120);
    EXPECT_THAT(take(), ElementsAre("real"));
    holdPlay(false);
    // The hold began with 30 of the 60 frames done, so exactly 30 remain however long it lasted:
    // 29 are not enough and the next one is.
    step(29);
    EXPECT_THAT(take(), IsEmpty());
    step();
    EXPECT_THAT(take(), ElementsAre("scaled", "play"));
}

TEST_F(RoutineTest, HidingEndsRoutinesButOnlyDestructionEndsDelayedCalls) {
    owner.start(noteAfter(nextFrame(), "stopped")).stop();
    owner.start(noteAfter(seconds(0.5f), "hidden"));
    owner.every(0.5f, 0.5f, [&] { lines.push_back("tick"); });
    step();
    owner.object().setActive(false);
    step(60);
    destroy(owner.object());
    step(60);
    // The 61 frames before the destruction cover just over a second, enough for ticks at 0.5 and
    // 1. The owner was hidden for nearly all of that time, which ended its routine but not the
    // repeated call.
    EXPECT_THAT(take(), ElementsAre("tick", "tick"));
}

}  // namespace
}  // namespace vx
