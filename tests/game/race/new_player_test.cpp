// A new player's road through the driving school, from an empty profile to the end of level 6, with the pointer.
#include <gmock/gmock.h>

#include "content/kit/theme.h"
#include "content/screens/lessons.h"
#include "content/world/tracks.h"
#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_l1_car_controller.h"
#include "game/race/car/lesson_car.h"
#include "game/race/car/race_car.h"
#include "game/race/control/lesson_display.h"
#include "game/track/lattice.h"
#include "tests/support/lessons.h"
#include "tests/support/seeds.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NewPlayer : public testing::TestWithParam<int> {
protected:
    void learnLevel1() {
        for (const char* control : {"Driving School", "Level 1", "Start"}) game.pressWhenReady(control);
        game.waitForScene(scenes::kLevel1);
        followGlow(game, kFreeDriving);
        game.waitForText("Now on your own", 1);
        EXPECT_THAT(glowingButtons(), IsEmpty());
        EXPECT_FALSE(game.shows("Destination_Pointer"));
        driveFreeLap(game);
    }

    /// The welcome must contain `welcomePart`.
    void signUp(const std::string& welcomePart = {}) {
        EXPECT_FALSE(game.shows("Next level"));
        // A player new to the device finds the form open on signing up.
        EXPECT_TRUE(game.canPress("Create account"));
        EXPECT_FALSE(game.canPress("Sign in now"));
        game.fill("Name field", "Bo");
        game.fill("E-mail field", "bo@example.org");
        game.fill("Password field", "a long password");
        game.fill("Zip code field", "8000");
        game.press("Create account");
        game.press("Accept");
        game.waitForText("You are now a part of our eSport community");
        game.step();
        EXPECT_TRUE(game.sees(welcomePart)) << welcomePart;
        // A welcome carries the chequered flag; refusals and failures do not.
        EXPECT_EQ(game.find("Message_Icon").get<Text>().text, "sports_score");
        game.press("OK");
    }

    /// A win leads to the next level's briefing, where the list's card would, and its Skip starts the level.
    void nextLevel(int level, int scene) {
        const Lesson& coming = kLessons.at(level - 1);
        EXPECT_TRUE(game.sees(std::string("Next: ") + coming.title + ". ")) << "level " << level;
        pressInto("Next level", scenes::kMainMenu);
        game.wait(1);
        EXPECT_TRUE(game.shows("Level video")) << "level " << level;
        EXPECT_TRUE(game.sees(coming.briefing)) << "level " << level;
        startFromBriefing(game, scene);
        game.step(2);
    }

    /// The all-time list of a mission, as the service sends it.
    std::string missionFigure(int level, const char* key) {
        const Json lists = server.post(endpoints::kHallOfFameSchool + toText(level), {});
        return lists["all"][0][key].text();
    }

    void pressInto(const char* button, int scene) {
        game.pressWhenReady(button);
        game.waitForScene(scene);
        game.step(2);
    }

    /// The winner pop-up shows the level's reward on top of the balance so far. Clean driving adds a little to it.
    void expectWin(float reward, float mostExtra = 0) {
        game.waitForText("Player Account Balance: ", 1);
        const float before = std::exchange(balance, app().VorlixCredits);
        EXPECT_TRUE(game.sees("Player Account Balance: " + creditsText(balance)));
        EXPECT_GE(balance - before, reward);
        EXPECT_LE(balance - before, reward + mostExtra);
    }

    static std::vector<int> openLevels() {
        std::vector<int> open;
        for (int level = 1; level <= kSchoolLevels; ++level) {
            if (app().levelLock(level) == 1) open.push_back(level);
        }
        return open;
    }

    TestServer server;
    Driver game{{.server = &server, .seed = static_cast<std::uint64_t>(GetParam())}};
    Autopilot pilot{game};
    float balance = 0;
};

TEST_P(NewPlayer, WinsLevels1To6AndTheServiceAgrees) {
    constexpr float kMostBonus = 12000;
    learnLevel1();
    expectWin(35000);
    signUp();

    nextLevel(2, scenes::kLevel2);
    driveToPitEntry(pilot);
    EXPECT_TRUE(findAllWithTag("fire").empty());
    drivePitLane(pilot);
    expectWin(50000);

    nextLevel(3, scenes::kLevel3);
    // From here on a crash only damages the motor, and the race goes on from the crash panel.
    pilot.crashIntoCurb();
    ASSERT_TRUE(game.shows("Crash_Panel"));
    pilot.race();
    expectWin(120000, kMostBonus);
    // Mission 3 lists the player's fastest lap, which the lap board showed.
    const std::string level3Lap = lapTimeText(RaceCar::ins()->bestLapTime());
    EXPECT_GT(RaceCar::ins()->bestLapTime(), 0);

    nextLevel(4, scenes::kLevel4);
    pilot.race();
    expectWin(75000, kMostBonus);

    nextLevel(5, scenes::kLevel5);
    pilot.race();
    // The first lap pays only if the car still leads after its pit stop.
    expectWin(75000, 75000 + kMostBonus);

    nextLevel(6, scenes::kLevel6Garage);
    pressInto("Race", scenes::kLevel6);
    EXPECT_TRUE(game.sees("1/3"));
    pilot.race();
    expectWin(150000, 2 * kMostBonus);
    game.step(10);

    const Json kept = server.post(endpoints::kDsLevel, {{"token", app().UserToken}});
    EXPECT_EQ(kept["total_balance"].asFloat(), balance);
    EXPECT_EQ(kept["level"].asInt(), 7);
    EXPECT_EQ(missionFigure(3, "personal_lap_record"), level3Lap);
    // The saved profile holds the same without the service's help.
    game.line().reachable = false;
    game.restart();
    game.step();
    EXPECT_EQ(app().VorlixCredits, balance);
    EXPECT_THAT(openLevels(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_P(NewPlayer, FindsTheLessonsLapTimeInTheFirstMission) {
    for (const char* control : {"Driving School", "Level 1", "Start"}) game.pressWhenReady(control);
    game.waitForScene(scenes::kLevel1);
    followGlow(game, kFreeDriving);
    // The lesson's last move crosses the line, at the speed of all thirty moves, and ends beside it.
    EXPECT_TRUE(game.sees("27.29"));
    EXPECT_LT(glm::distance(LessonCar::ins()->object().position(), placeOf(kLevelOneWinCell)), 1.5f * kRaceCellPitch);
    driveFreeLap(game);
    expectWin(35000);
    const std::string lapTime = fixedText(LessonCar::ins()->RaceTime_Record, 2);
    // The welcome's promises of real prizes and products are set right.
    signUp("credits have no value outside it");
    pressInto("Main menu", scenes::kMainMenu);
    game.pressWhenReady("Driving School");
    game.pressWhenReady("Missions");
    game.pressWhenReady("Mission 1");
    game.wait(1);
    EXPECT_EQ(game.textOf("Session/Table/List"), "1 Bo " + lapTime);
    EXPECT_EQ(game.textOf("All/Table/List"), "1 Bo " + lapTime);
}

// A lap too slow for the list is won all the same, and the win and the mission say why the list is empty.
TEST_P(NewPlayer, IsToldWhyASlowLapIsNotInTheFirstMission) {
    enterLesson(game, Mode::DontCrash, 2);
    driveFreeLap(game, {.topGear = 1});
    expectWin(35000);
    ASSERT_GT(LessonCar::ins()->RaceTime_Record, kLevel1SlowestListedLap);
    signUp("Race Time: " + lapTimeText(LessonCar::ins()->RaceTime_Record) +
           " s. Mission 1 lists laps of up to 27.57 s.");
    pressInto("Main menu", scenes::kMainMenu);
    game.pressWhenReady("Driving School");
    game.pressWhenReady("Missions");
    game.pressWhenReady("Mission 1");
    game.wait(1);
    EXPECT_TRUE(game.sees("Laps of up to 27.57 s are listed."));
    EXPECT_EQ(game.textOf("Session/Table/List"), "No Session Data available");
    // Grey, as every empty list: it is no error.
    const Text& empty = game.find("Session/Table/List").findDescendant("value")->get<Text>();
    EXPECT_EQ(empty.color, theme::kMuted);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NewPlayer, testing::Range(seedRange(1).first, seedRange(1).second + 1));

}  // namespace
}  // namespace vx
