// The line that the car writes to the log while it waits for the player, from which a driver of a real window learns
// the race.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/autopilot.h"
#include "tests/support/school_race.h"

namespace vx {
namespace {

std::string lastTurnState(const Driver& game) {
    for (auto line = game.log().rbegin(); line != game.log().rend(); ++line) {
        if (line->starts_with("Turn state: ")) return *line;
    }
    return {};
}

TEST(TurnState, TellsWhereTheCarStandsOnceEachMoveHasEnded) {
    Driver game;
    enterSchoolRace(game, Mode::WinTheRace);
    Autopilot pilot(game);
    pilot.waitUntilReady();
    pilot.play("F");
    pilot.waitUntilReady();
    game.step(2);

    const std::string state = lastTurnState(game);
    const CarCore& car = *CarCore::ins();
    const Vec3 cell = car.CurruntPolygon->position();
    EXPECT_NE(state.find(fmt::format("x={:.3f} y={:.3f} z={:.3f} ", cell.x, cell.y, cell.z)), std::string::npos)
        << state;
    EXPECT_NE(state.find(" moves=1 ready=1 paused=0 crash_panel=0 pit=0 "), std::string::npos) << state;
    EXPECT_NE(state.find(" trial=0 wrong_tyres=0 "), std::string::npos) << state;
    const Vec3 robot = findWithTag("robo")->position();
    EXPECT_NE(state.find(fmt::format(" others={:.3f}:{:.3f}", robot.x, robot.z)), std::string::npos) << state;
}

// A crash slows time down, so a turn that crashes is still under way behind the panel: a driver that reads the log
// must hear of the panel all the same, or it waits for a line that never comes.
TEST(TurnState, TellsOfTheCrashPanelOfATurnThatCrashed) {
    Driver game;
    enterSchoolRace(game, Mode::WinTheRace);
    Autopilot pilot(game);
    bool crashed = false;
    for (int moves = 0; moves < 60 && !crashed; ++moves) {
        crashed = pilot.crashInTurn();
        if (!crashed) pilot.raceMoves(1);
    }
    ASSERT_TRUE(crashed) << "no turn met a curb";
    ASSERT_TRUE(pilot.car().IsRotating);
    game.step(2);
    EXPECT_NE(lastTurnState(game).find(" crash_panel=1 "), std::string::npos) << lastTurnState(game);

    pilot.answerCrash();
    pilot.waitUntilReady();
    game.step(2);
    EXPECT_NE(lastTurnState(game).find(" ready=1 paused=0 crash_panel=0 "), std::string::npos) << lastTurnState(game);
}

}  // namespace
}  // namespace vx
