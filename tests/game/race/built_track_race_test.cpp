/*
 * Drives the built track's scene through its screens, from the time trial to the grid, the race
 * and the ways out of it. A test enters the trial in a chosen mode and either plays on from there
 * or skips to a grid place. It then compares where the cars stand, what the panels say and which
 * scene follows. The mode decides much of this: the number of bots, what a dry car may do next and
 * where a win leads.
 */
#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/main_menu_controller.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/control/initial_settings_for_level.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"

namespace vx {
namespace {

// Members are built in the order of their declaration, and `game` needs `server` as `pilot` needs
// `game`, so the order must stay.
class BuiltTrackRace : public testing::Test {
protected:
    static bool standsOn(const Object& car, const Ref<Object>& cell) {
        return distance(car.position(), cell->position()) < 0.05f;
    }

    // The loading scene is awaited first because the race scene may be the one being left: a wait
    // for it alone could end at once, before the reload.
    void pressIntoRace(const char* button) {
        game.press(button);
        game.waitForScene(scenes::kLoading);
        game.waitForScene(scenes::kBuiltTrackRace);
        game.step(3);
    }

    // Emptying the allowance is not enough, as the panel comes with the next move, hence the extra
    // "F".
    void runDry() {
        pilot.raceMoves(2);
        pilot.car().Allowed_Move_Count = 0;
        pilot.play("F");
        game.waitForText("You Run Dry");
    }

    TestServer server;
    Driver game{{.server = &server, .account = server.newAccount("Ada", 0, 8)}};
    Autopilot pilot{game};
};

// The trial starts in the pit with no bots about. It is still open 64 s after "Drive" and has to
// end within the next 3. Place 6 is the last one, behind the five bots of a grand prix.
TEST_F(BuiltTrackRace, ATrialThatRunsOutOfTimeStartsLast) {
    enterTimeTrial(game, Mode::GrandPrix);
    EXPECT_TRUE(standsOn(pilot.car().object(), PitAt(0)));
    EXPECT_TRUE(findAllWithTag("robo").empty());
    EXPECT_EQ(app().gameSequence.param.begin()->second.front().g, 66) << "21 pieces and the curbs";
    for (const Ref<Object>& text : findObject("Track")->child(0).subtree()) {
        if (text->tag != "sector_rec_txt") continue;
        EXPECT_EQ(text->get<Text3D>().text, lapTimeText(SectorBoard::ins()->trackRecord));
    }

    game.pressWhenReady("Drive");
    game.wait(64);
    EXPECT_FALSE(game.shows("End_Panel"));
    game.waitForText("Your Start Position 6", 3);
    // Compared exactly later on, since a car that takes no press must not shift at all.
    const Vec3 stopped = pilot.car().object().position();
    game.tap(Key::W);
    game.wait(1);
    EXPECT_EQ(pilot.car().object().position(), stopped) << "the car takes no press behind the panel";

    pressIntoRace("Start the race");
    EXPECT_TRUE(standsOn(pilot.car().object(), gridCell(6)));
    EXPECT_FALSE(game.shows("Time trial"));
}

// "Back" only brings up the warning; it is "Leave" that goes to the menu and takes the track away.
TEST_F(BuiltTrackRace, LeavingWarnsThatTheBuiltTrackGoesWithTheRace) {
    enterTimeTrial(game, Mode::GrandPrix);
    game.pressWhenReady("Drive");
    game.press("Back");
    EXPECT_TRUE(game.sees("the track that you built goes with it"));
    game.press("Leave");
    game.waitForScene(scenes::kMainMenu);
    EXPECT_FALSE(findObject("Track"));
}

TEST_F(BuiltTrackRace, TheBotsFillTheGridAroundThePlayer) {
    enterTimeTrial(game, Mode::GrandPrix);
    // The first, a middle and the last place, all in one game.
    for (const int mine : {1, 3, 6}) {
        skipToGrid(game, mine);
        game.step(3);
        EXPECT_TRUE(standsOn(pilot.car().object(), gridCell(mine)));
        EXPECT_TRUE(game.textOf("New_UI").starts_with(toText(mine))) << mine << ": " << game.textOf("New_UI");
        ASSERT_EQ(AIController::self()->bots.size(), 5u);
        int place = 0;
        for (const Ref<BotController>& bot : AIController::self()->bots) {
            // Steps over the player's own place. With `mine` at 3 the five bots are expected on 1,
            // 2, 4, 5 and 6; with 6 the count ends at 5 and nothing is skipped.
            if (++place == mine) ++place;
            EXPECT_TRUE(standsOn(bot->object(), gridCell(place))) << mine << ", " << place;
        }
    }
}

TEST_F(BuiltTrackRace, BillboardsStandApartOnTheCurbsAndShowTheServersBanners) {
    enterTimeTrial(game, Mode::TrackBuilding);
    game.wait(1);
    const std::vector<Ref<Object>> boards = findAllWithTag("billboard");
    ASSERT_GE(boards.size(), 15u);
    for (const Ref<Object>& board : boards) {
        EXPECT_FALSE(AIController::self()->findNodeWithPosition(board->position(), 0.5f));
        const auto isClose = [&](const Ref<Object>& other) {
            return distance(other->position(), board->position()) < 0.5f;
        };
        // The board counts itself, so 1 means that no other stands within 0.5.
        EXPECT_EQ(std::ranges::count_if(boards, isClose), 1);
    }
    // One request covers all the boards: 15 of them would ask for "/banner/9/15" once.
    EXPECT_EQ(game.line().sent("/banner/9/" + toText(static_cast<int>(boards.size()))).size(), 1u);
}

TEST_F(BuiltTrackRace, ADryCarRepeatsLevelSevenButRetiresFromTheGrandPrix) {
    enterTimeTrial(game, Mode::TrackBuilding);
    skipToGrid(game, 1);
    runDry();
    pressIntoRace("Try again");
    // Level seven has a single bot, so the car that won first place in the trial now starts last
    // of two.
    EXPECT_TRUE(standsOn(pilot.car().object(), gridCell(2)));
    EXPECT_EQ(AIController::self()->bots.size(), 1u);

    enterTimeTrial(game, Mode::GrandPrix);
    skipToGrid(game, 1);
    runDry();
    game.press("Retire");
    game.waitForScene(scenes::kMainMenu);
    EXPECT_FALSE(findObject("Track"));
}

// A mode outside the school may race a built track: its win marks no level, names none to come and leads to the menu.
TEST_F(BuiltTrackRace, AWinOutsideTheSchoolLeadsToNoLevel) {
    // Taken before the race, to show that the win leaves it as it was.
    const unsigned won = app().wonLevels;
    enterTimeTrial(game, Mode::TicketRoom);
    skipToGrid(game, 1);
    // The race ends when the lap count reaches the limit, so 2 leaves one lap to drive.
    app().maxLaps = 2;
    pilot.race();
    game.waitUntil([&] { return game.shows("Winner_Popup"); }, "the win");
    EXPECT_FALSE(game.sees("Next: "));
    EXPECT_FALSE(game.canPress("Next level"));
    EXPECT_EQ(app().wonLevels, won);
    // Called directly, as there is no button to press. Even with the building scene as its
    // argument it has to end in the main menu, and with the school panel closed.
    DS_L6_GameController::ins()->Winner_Next_Level_Btn(scenes::kTrackBuilding);
    game.waitForScene(scenes::kMainMenu);
    game.wait(1);
    EXPECT_FALSE(MainMenu_Controller::ins()->Driving_School_Panel->isActive());
}

}  // namespace
}  // namespace vx
