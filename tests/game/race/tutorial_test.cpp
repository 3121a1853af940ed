// The guided tutorial, played with the pointer.
#include "tests/support/tutorial.h"

#include <gmock/gmock.h>

#include "content/screens/lessons.h"
#include "content/world/tracks.h"
#include "content/world/tutorial_tracks.h"
#include "contract/endpoints.h"
#include "engine/audio/audio_source.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_16_car_controller.h"
#include "tests/support/lessons.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class GuidedTutorial : public testing::Test {
protected:
    static DS_16_CarController& car() { return *DS_16_CarController::ins(); }
    static Vec3 place() { return car().object().position(); }
    static bool standsOn(Vec3 spot) { return glm::distance(place(), spot) < 0.1f; }
    int step() { return pupil.sequence().index; }
    std::string objective() { return game.find("objectivePopup/msg").get<Text>().text; }

    void hurryTo(int step) {
        pupil.enter();
        pupil.hurryVoice();
        pupil.learnUntil(step);
    }

    void tryAgain() {
        game.waitForText("Wrong Move Try Again", 5);
        game.press("Try again");
        game.step(2);
    }

    TestServer server;
    Driver game{{.server = &server}};
    TutorialPupil pupil{game};
};

TEST_F(GuidedTutorial, RunsFromTheMenuToLevel2) {
    const TestAccount ada = server.newAccount("Ada");
    for (const char* control : {"Driving School", "Level 1", "Guided tutorial"}) game.pressWhenReady(control);
    game.waitForScene(scenes::kObjectiveTutorial);
    game.waitForText("Please Turn On the Device Volume", 1);
    pupil.hurryVoice();
    pupil.learnUntil(kFinalCourseStep);
    pupil.driveFinalCourse();
    EXPECT_EQ(car().Allowed_Move_Count, 56);

    // The win comes first, and nothing covers it: the language is asked once the player leaves it.
    game.step(2);
    EXPECT_TRUE(game.sees("Player Account Balance: 1,000 VC"));
    EXPECT_FALSE(game.shows("Language_Panel"));
    EXPECT_FALSE(game.shows("Next level"));
    EXPECT_FALSE(game.shows("Sign up tab"));
    // A player new to this device is offered to sign up first; the sign-in form is one press away.
    EXPECT_TRUE(game.canPress("New here? Sign up"));
    EXPECT_TRUE(game.sees("Level 2 is open either way")) << "a guest goes on without an account";
    EXPECT_FALSE(game.canPress("Sign in now"));
    game.press("I have an account");
    EXPECT_FALSE(game.shows("I have an account"));
    game.fill("E-mail field", ada.email);
    game.fill("Password field", ada.password);
    game.press("Sign in now");
    game.waitForText("Successfully Signed In");
    game.press("OK");
    EXPECT_FALSE(game.shows("Language_Panel"));
    game.press("Next level");
    game.step(2);
    EXPECT_FALSE(game.shows("Winner_Popup"));
    EXPECT_EQ(game.sceneIndex(), scenes::kObjectiveTutorial) << "the question waits for its answer";
    EXPECT_EQ(game.find("Language_Panel").get<Image>().color.a, 1)
        << "it is asked on a clean screen, not over the race";
    game.press("Dansk");
    EXPECT_FALSE(app().IsEnglish);
    // As every other win's, the next level opens at its briefing.
    game.waitForScene(scenes::kMainMenu);
    game.wait(1);
    EXPECT_TRUE(game.sees(kLessons.at(1).briefing));
    startFromBriefing(game, scenes::kLevel2);
    EXPECT_EQ(app().DS_LVL, Mode::DriveFast);

    // The service has the win too: opening the school replaces the locks and the balance with its own.
    game.restart();
    game.pressWhenReady("Driving School");
    game.wait(1);
    EXPECT_EQ(app().VorlixCredits, ada.credits + 1000);
    EXPECT_EQ(app().levelLock(2), 1);
    // It opens level 2, but level 1 is not won, and the profile counts it as no race.
    EXPECT_THAT(game.textOf("Level 1"), Not(HasSubstr("Won")));
    const Json figures = server.post(endpoints::kPlayerInfo + ada.token, {});
    EXPECT_EQ(figures["total_games"].asInt(), 0);
    EXPECT_EQ(figures["games_won"].asInt(), 0);
    // Finances books it as what it was.
    const Json newest = server.post(endpoints::kTransactions + ada.token, {{"page", "1"}});
    EXPECT_EQ(newest["transaction"]["data"][0]["description"].text(), "Driving school, guided tutorial");
}

TEST_F(GuidedTutorial, TheVoicesWordsLeaveTheTopViewsFiguresInSight) {
    hurryTo(9);
    pupil.play({"TV"});
    game.pressWhenReady("Top R1", 2);
    game.waitUntil([&] { return step() == 11; }, "the voice on the gear", 5);
    game.step(5);
    ASSERT_TRUE(game.sees("The gear is the number in the middle"));
    const Rect words = game.find("Coach/Hint").get<UiRect>().placement.box();
    for (const char* figure : {"Speed", "Gear", "Fuel"}) {
        EXPECT_TRUE(words.intersected(game.find(std::string("Row/") + figure).get<UiRect>().placement.box()).empty())
            << figure;
    }
}

TEST_F(GuidedTutorial, ANewPlayerSignsUpInTheMenu) {
    hurryTo(kFinalCourseStep);
    pupil.driveFinalCourse();
    game.press("New here? Sign up");
    game.press("English");
    // The home screen does not flash up on the way to the form.
    game.waitUntil([&] { return game.canPress("Create account") || game.shows("Driving School"); }, "the form");
    EXPECT_TRUE(game.canPress("Create account"));
    EXPECT_EQ(app().VorlixCredits, 1000);
    EXPECT_EQ(app().UI_Screen_Name, "SS");
}

TEST_F(GuidedTutorial, TheLeaveQuestionHoldsTheVoiceWhereItStood) {
    pupil.enter();
    const float length = pupil.sequence().clips[0]->length();
    pupil.learnUntil(1);
    game.wait(1);
    game.press("Back");
    game.wait(length + 5);
    EXPECT_EQ(step(), 1) << "the voice does not run on behind the question";
    EXPECT_TRUE(pupil.sequence().audSrc->isPlaying());
    game.press("Stay in the race");
    game.wait(length - 1.5f);
    EXPECT_EQ(step(), 1);
    game.wait(1);
    EXPECT_EQ(step(), 2);

    // Leaving lands where the tutorial was started: the school's levels.
    game.press("Back");
    game.press("Leave");
    game.waitForScene(scenes::kMainMenu);
    game.waitUntil([&] { return game.canPress("Level 1"); }, "the school's levels", 2);
    EXPECT_EQ(timeScale(), 1);
}

// The first hint covers the back arrow: Esc presses its only button, and so does Enter. Then Esc is the back arrow
// again, and Enter does nothing.
class HintKeys : public GuidedTutorial, public testing::WithParamInterface<Key> {};

TEST_P(HintKeys, PressTheHintsOnlyButton) {
    pupil.enter();
    game.waitForText("Please Turn On the Device Volume", 1);
    game.tap(GetParam());
    game.step(2);
    EXPECT_EQ(step(), 1);
    EXPECT_FALSE(game.shows("hintPopup"));
    game.tap(GetParam());
    game.step(2);
    EXPECT_EQ(game.sees("Leave the race?"), GetParam() == Key::Escape);
}

// A key pressed while the first hint is open is explained above that window, and nothing lies under its shade.
TEST_F(GuidedTutorial, AKeyUnderTheFirstHintIsExplainedAboveIt) {
    pupil.enter();
    game.waitForText("Please Turn On the Device Volume", 1);
    EXPECT_FALSE(game.sees("press Continue, or Enter"));
    game.tap(Key::W);
    game.step(2);
    EXPECT_TRUE(game.sees("The tutorial is played with the pointer: press Continue, or Enter."));
    EXPECT_FALSE(game.shows("Coach/Task"));
    EXPECT_EQ(step(), 0);
    game.press("Continue");
    game.step(2);
    EXPECT_FALSE(game.sees("press Continue, or Enter"));
}

INSTANTIATE_TEST_SUITE_P(GuidedTutorial, HintKeys, testing::Values(Key::Escape, Key::Enter),
                         [](const auto& key) { return key.param == Key::Escape ? "Esc" : "Enter"; });

TEST_F(GuidedTutorial, TheVoiceHoldsTheGameAndEachStepTakesOnlyItsButtons) {
    pupil.enter();
    const std::vector<ClipRef>& clips = pupil.sequence().clips;
    ASSERT_EQ(clips.size(), 12);
    for (const ClipRef& clip : clips) EXPECT_GT(clip->length(), 3) << clip->name();

    const Vec3 start = place();
    pupil.learnUntil(1);
    pupil.play({"F", "TV"});
    game.wait(clips[0]->length() - 1);
    EXPECT_TRUE(pupil.sequence().audSrc->isPlaying());
    EXPECT_TRUE(game.sees("Welcome to your racing car"));
    EXPECT_FALSE(car().IsInnerView);
    game.wait(1);
    ASSERT_EQ(step(), 2);
    EXPECT_THAT(glowingButtons(), ElementsAre("F"));
    // A refused press, by the pointer or by a key, says why on the task's card.
    const auto says = [&] { return game.textOf("Coach/Task/Words/Headline/Heading"); };
    pupil.play({"L2"});
    EXPECT_EQ(says(), "Not that button");
    pupil.play({"S"});
    game.tap(Key::W);
    game.step(2);
    EXPECT_EQ(says(), "Use the pointer");
    game.wait(0.5f);
    EXPECT_TRUE(standsOn(start));
    EXPECT_EQ(car().Gear_Multiplyer, 1);

    pupil.hurryVoice();
    pupil.learnUntil(7);
    EXPECT_FALSE(game.shows("L1_Holder"));
    pupil.learnUntil(11);
    game.step(2);
    EXPECT_TRUE(game.shows("GearGlow_21"));
    pupil.learnUntil(12);
    game.step(2);
    EXPECT_FALSE(game.shows("GearGlow_21"));
    EXPECT_THAT(glowingButtons(), ElementsAre("S", "B"));
}

// Two moves straight on and two turns, whatever their order, stay on the pad.
TEST_F(GuidedTutorial, TheFirstFreeStepFitsThePadInAnyOrder) {
    for (const auto& moves : {std::vector<const char*>{"F", "F", "R2", "L2"},
                              {"F", "F", "L2", "R2"},
                              {"R2", "L2", "F", "F"},
                              {"L2", "F", "F", "L2"}}) {
        Driver game{{.server = &server}};
        TutorialPupil pupil{game};
        pupil.enter();
        pupil.hurryVoice();
        pupil.learnUntil(6);
        for (const char* move : moves) pupil.play({move});
        game.wait(1);
        EXPECT_FALSE(car().isOver()) << moves[0] << moves[1] << moves[2] << moves[3];
        EXPECT_GT(pupil.sequence().index, 6) << moves[0] << moves[1] << moves[2] << moves[3];
    }
}

TEST_F(GuidedTutorial, ACrashCountsNoMoveAndResumesFromTheCheckpoint) {
    hurryTo(6);
    const Vec3 checkpoint = place();
    pupil.play({"F", "F", "R2"});
    EXPECT_EQ(objective(), "Use Forward Move: 2/2\nUse Turn Move: 1/2\n");
    // Straight on, along the turn, until the pad ends.
    for (int moves = 0; moves < 4 && !car().isOver(); ++moves) pupil.play({"F"});
    // Beside the lesson's own words, the panel says what the step wanted and where the next attempt starts.
    game.waitForText("Wrong Move Try Again", 5);
    EXPECT_TRUE(game.sees("This step asks: Straight on twice, turn twice."));
    EXPECT_TRUE(game.sees("Try again goes on from the last checkpoint."));
    tryAgain();
    EXPECT_EQ(objective(), "Use Forward Move: 0/2\nUse Turn Move: 0/2\n");
    EXPECT_TRUE(standsOn(checkpoint));

    // The move that would meet the objective glides three cells before its curb.
    pupil.learnUntil(kGearPracticeStep);
    const Vec3 stripCheckpoint = place();
    pupil.play({"S", "F", "S", "L1", "F", "F", "F"});
    ASSERT_EQ(objective(), "Gear Up or Down: 2/2\nUse Lane Shift: 1/2\n");
    pupil.play({"R1"});
    game.wait(1);
    EXPECT_EQ(step(), kGearPracticeStep);
    tryAgain();
    EXPECT_TRUE(standsOn(stripCheckpoint));
    EXPECT_EQ(objective(), "Gear Up or Down: 0/2\nUse Lane Shift: 0/2\n");
    pupil.learnUntil(kFinalCourseStep);
}

TEST_F(GuidedTutorial, EveryFreshStartIsInFirstGear) {
    hurryTo(kGearPracticeStep);
    pupil.play({"S", "R1", "S", "L1"});
    pupil.learnUntil(kFinalCourseStep);
    const Vec3 start = place();
    pupil.play({"S", "S"});
    EXPECT_EQ(car().Gear_Multiplyer, 2);
    EXPECT_FALSE(game.shows("L2_Holder"));

    pupil.play({"B", "B"});
    EXPECT_TRUE(game.shows("L2_Holder"));
    pupil.play({"F", "F"});
    tryAgain();
    EXPECT_TRUE(standsOn(start));
    pupil.play({"F"});
    EXPECT_TRUE(standsOn(SchoolTrack{findObject("Track")}.positionOf(tutorialTracks::kCourseStart + Hex{-1, 0})));
}

TEST_F(GuidedTutorial, WithoutACheckpointItStartsAgain) {
    hurryTo(4);
    car().EndGame();
    game.waitForText("Wrong Move Try Again", 5);
    EXPECT_TRUE(game.sees("Try again starts the lesson from the beginning."));
    tryAgain();
    game.waitForScene(scenes::kObjectiveTutorial);
    EXPECT_EQ(step(), 0);
}

}  // namespace
}  // namespace vx
