/*
 * Plays the main menu by pressing its controls by name, and checks what is on screen and what is
 * left in app(), the loading screen and the device. member(levels) gives a driver an account with
 * that many levels open; without an account the player is a guest. A restart begins a new run with
 * what the device has kept, while loadScene only brings the menu up again within the same run, so
 * the choice between them decides what a test proves. Where the menu asks the server at its start,
 * the reply is set first and the menu restarted or reloaded after it.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_output.h"
#include "engine/audio/video_player.h"
#include "engine/core/format.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/services/device.h"
#include "engine/ui/ui.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/version.h"
#include "game/race/control/fire_controller.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

MainMenu_Controller& menu() { return *MainMenu_Controller::ins(); }

// levelLock gives 1 for an open level and 0 for a locked one, so the sum is the number of open
// levels. A guest has one.
int openLevels() {
    int open = 0;
    for (int level = 1; level <= kSchoolLevels; ++level) open += app().levelLock(level);
    return open;
}

class MainMenuTest : public ::testing::Test {
protected:
    // levels counts the levels that are open, not those won: member(3) has won two and may race
    // the third. The options point to the fixture's server.
    DriverOptions member(int levels) {
        return {.server = &server, .account = server.newAccount("Astrid", 1234.5f, levels)};
    }

    TestServer server;
};

TEST(VersionTest, ComparesNumberByNumber) {
    // An empty third value means that the offered text is no version at all. Numbers are compared
    // as numbers, so 1.10 is newer than 1.9.9, which a comparison of the texts would turn round. A
    // number left out counts as zero: 1.2.0 is not newer than 1.2.
    const std::tuple<const char*, const char*, std::optional<bool>> cases[] = {
        {"1.2.3", "1.2.3", false}, {"1.2.4", "1.2.3", true}, {"1.10", "1.9.9", true}, {"1.9.9", "2.0", false},
        {"1.2.0", "1.2", false},   {"", "1.0", {}},          {"1.x", "1.0", {}}};
    for (const auto& [offered, installed, newer] : cases)
        EXPECT_EQ(isNewerVersion(offered, installed), newer) << offered;
}

TEST_F(MainMenuTest, ANewVersionIsOfferedUntilThePlayerAsksToBeRemindedLater) {
    Driver game({.server = &server});
    game.wait(1);
    EXPECT_FALSE(game.shows("Update"));

    game.line().answerWith("/settings/version", 200, R"({"version": "1.10"})");
    game.restart();
    game.waitForText("New Game Version 1.10 is available for Download.");
    game.press("Download");
    EXPECT_THAT(device().openedLinks(), ElementsAre(EndsWith("pages/download")));
    game.press("Remind me later");
    // The server still offers 1.10 and the run is the same, so only the player's answer can keep
    // the offer away.
    game.loadScene(scenes::kMainMenu);
    game.wait(1);
    EXPECT_FALSE(game.shows("Update"));
}

TEST_F(MainMenuTest, EachLevelButtonPreparesItsLevelAndRequestsItsScene) {
    struct Case {
        Mode mode;
        int lap, maxLaps, scene;
        const char* video;
    };
    // Levels 7 and 8 share a scene and a video, so the mode, the lap limit and the sub-level have
    // to tell them apart.
    const Case cases[] = {{Mode::DontCrash, 1, 3, 2, ""},
                          {Mode::DriveFast, 2, 2, 3, "level_2.mp4"},
                          {Mode::WinTheRace, 1, 3, 4, "level_3.mp4"},
                          {Mode::DriveFar, 1, 3, 5, "level_4.mp4"},
                          {Mode::PitStop, 1, 3, 6, "level_5.mp4"},
                          {Mode::StratParts, 1, 4, 7, "level_6.mp4"},
                          {Mode::TrackBuilding, 0, 4, 9, "level_7.mp4"},
                          {Mode::GrandPrix, 0, 6, 9, "level_7.mp4"}};
    Driver game(member(8));
    for (int level = 1; const Case& expected : cases) {
        SCOPED_TRACE(level);
        game.pressWhenReady("Driving School");
        game.pressWhenReady("Level " + toText(level));
        EXPECT_EQ(std::tie(app().DS_Lap, app().maxLaps), std::tie(expected.lap, expected.maxLaps));
        EXPECT_EQ(app().DS_LVL, expected.mode);
        // The comparison with a truth value asks for 1 at the grand prix, which begins with its
        // first heat, and for 0 at the other levels.
        EXPECT_EQ(app().DS_SUB_LVL, level == 8);
        EXPECT_EQ(app().HumanPlayerCarColor == kRed.withAlpha(0.5f), level >= 5);
        EXPECT_THAT(menu().DS_Sublevel_VideoPlayer->get<VideoPlayer>().address, EndsWith(expected.video));
        game.pressWhenReady("Start", 1);
        game.waitForScene(scenes::kLoading, 1.5f);
        EXPECT_EQ(LoadingScreenManager::sceneToLoad(), expected.scene);
        // The level itself is not entered: once the loading screen has named its target, the menu
        // is brought back for the next case.
        game.loadScene(scenes::kMainMenu);
        ++level;
    }
}

TEST_F(MainMenuTest, TheSchoolsHintAsksNoSignedInPlayerToSignIn) {
    Driver game(member(8));
    game.pressWhenReady("Driving School");
    // The hint is awaited first, since the check for a missing text would also pass while nothing
    // is shown yet.
    game.waitForText("Level 8: five heats", 2);
    EXPECT_FALSE(game.sees("Sign in"));
}

// Once the grand prix is won, the school's help says so, as the list opens and after the service's reply; before,
// it names the level reached.
TEST_F(MainMenuTest, TheSchoolsHelpTellsAGrandPrixWinnerThatTheSchoolIsFinished) {
    // An account's level is the one to race next. There are eight, so 9 stands for a grand prix
    // that has been won and 8 for one still to come.
    for (const auto& [open, help] :
         {std::pair{9, "You have finished the Driving School."}, {8, "Level 8: five heats"}}) {
        Driver game({.server = &server, .account = server.newAccount("Driver" + toText(open), 0, open)});
        game.pressWhenReady("Driving School");
        game.waitForText(help, 2);
        EXPECT_EQ(app().hasWon(kSchoolLevels), open == 9);
        game.press("Back");
        // The first visit waits for the help; on this one it has to be right at once, without
        // waiting for a reply.
        game.pressWhenReady("Driving School");
        EXPECT_TRUE(game.sees(help)) << open;
    }
}

TEST_F(MainMenuTest, AGuestsProfileShowsWhatWasWonInThisRun) {
    Driver game({.server = &server});
    // A guest has no account to ask about, so the profile has to show the balance of the run
    // itself.
    app().VorlixCredits = 35000;
    game.press("Profile");
    game.step(3);
    EXPECT_TRUE(game.sees("35,000"));
}

TEST_F(MainMenuTest, ALateReplyLeavesTheChosenLevelAlone) {
    Driver game(member(8));
    // The replies that the menu asked for at its start take the overlay away.
    game.line().delay({}, 120);
    game.loadScene(scenes::kMainMenu);
    game.wait(1);
    game.press("Driving School");
    game.pressWhenReady("Level 6");
    // By now the delayed replies have come in. A handler that set the mode on their arrival would
    // have replaced level 6's StratParts.
    game.wait(3);
    EXPECT_EQ(app().DS_LVL, Mode::StratParts);
}

TEST_F(MainMenuTest, AQuickGuestStaysInTheSchoolWhereOnlyLevelOneOpens) {
    Driver game({.server = &server});
    game.press("Driving School");
    game.wait(1);
    game.press("Level 2");
    EXPECT_FALSE(game.shows("Start"));
    // The lap limit is still 0, so the press has prepared nothing; opening level 2 would have set
    // it to 2.
    EXPECT_EQ(app().maxLaps, 0);
    game.press("Back");
    EXPECT_TRUE(game.shows("Home"));
}

// The list marks the levels won, and a locked one says what opens it, on its card and when it is pressed.
TEST_F(MainMenuTest, TheSchoolsListMarksTheLevelsWonAndSaysWhatOpensALockedOne) {
    Driver game(member(3));
    game.pressWhenReady("Driving School");
    game.wait(1);
    EXPECT_THAT(game.textOf("Level 2"), HasSubstr("Won"));
    // Level 3 is open but not yet won, so it carries neither the mark of a win nor the condition
    // of a locked level.
    EXPECT_THAT(game.textOf("Level 3"), Not(HasSubstr("Won")));
    EXPECT_THAT(game.textOf("Level 4"), HasSubstr("Win level 3 first"));
    EXPECT_THAT(game.textOf("Level 3"), Not(HasSubstr("first")));
    game.press("Level 4");
    EXPECT_TRUE(game.sees("Level 4 is locked: it opens when you win level 3."));
    // The message must leave the list usable, so that the player can go straight to the level it
    // names.
    EXPECT_TRUE(game.canPress("Level 3"));
}

// The grand prix pays by the place in each of its five heats: its card and its briefing give the most that a driver
// takes home, every heat won, and not one heat's prize.
// Each card says what its reward is paid for: levels 3 and 5 pay it for laps, and the grand prix by the heats.
TEST_F(MainMenuTest, TheGrandPrixOffersWhatItsFiveHeatsPayTogether) {
    Driver game(member(8));
    game.pressWhenReady("Driving School");
    game.wait(1);
    EXPECT_THAT(game.textOf("Level 8"), HasSubstr("Up to 105,000 VC"));
    EXPECT_THAT(game.textOf("Level 3"), HasSubstr("60,000 VC a lap "));
    EXPECT_THAT(game.textOf("Level 4"), HasSubstr("75,000 VC "));
    EXPECT_THAT(game.textOf("Level 5"), HasSubstr("75,000 VC a lap "));
    game.press("Level 8");
    game.wait(1);
    EXPECT_TRUE(game.sees("Up to 105,000 VC"));
    EXPECT_FALSE(game.sees("27,000"));
}

// Esc is the back arrow of the screen that is open. On the home screen it asks whether to quit, and it answers that
// question, as any other, with the safe choice. A field keeps its Esc, and an open question covers the arrow beneath.
TEST_F(MainMenuTest, EscGoesBackAsTheBackArrowDoes) {
    Driver game({.server = &server});
    const auto escape = [&game] {
        game.tap(Key::Escape);
        game.step(2);
    };
    game.press("Driving School");
    game.wait(1);
    game.press("Level 1");
    ASSERT_TRUE(game.canPress("Start"));
    // One Esc goes back by one screen: from the level's view to the list, where level 2 can be
    // pressed again, and with the next from the list to the home screen.
    escape();
    EXPECT_FALSE(game.shows("Start"));
    EXPECT_TRUE(game.canPress("Level 2"));
    escape();
    EXPECT_TRUE(game.shows("Home"));
    EXPECT_FALSE(game.shows("Level 2"));

    // Esc and Enter both answer with the safe choice.
    for (const Key answer : {Key::Escape, Key::Enter}) {
        escape();
        EXPECT_TRUE(game.sees("Quit Vorlix?"));
        game.tap(answer);
        game.step(2);
        EXPECT_FALSE(game.sees("Quit Vorlix?"));
        EXPECT_TRUE(game.shows("Home"));
        EXPECT_FALSE(runtime().quitRequested());
    }

    game.press("Sign up or sign in");
    // The press puts the cursor into the field, and that is what makes the field take the next Esc
    // for itself.
    game.press("E-mail field");
    escape();
    EXPECT_TRUE(game.canPress("E-mail field")) << "the first Esc only leaves the field";
    escape();
    EXPECT_TRUE(game.shows("Home"));
}

// With no race under way, closing the window loses nothing, so it asks nothing.
TEST_F(MainMenuTest, ClosingTheWindowOfTheMenuQuitsAtOnce) {
    Driver game({.server = &server});
    game.wait(1);
    input().feedCloseRequest();
    game.step(2);
    EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(MainMenuTest, TheSecondLevelsViewBurnsUntilItIsLeft) {
    Driver game(member(2));
    // Flames may be present but switched off, so only the active children count.
    const auto flames = [] {
        return std::ranges::count_if(Fire_Controller::ins()->object().childList(), &Object::activeSelf);
    };
    game.pressWhenReady("Driving School");
    game.pressWhenReady("Level 2");
    game.wait(1);
    // Two are alight after one second; the test below waits seven and finds sixteen.
    EXPECT_EQ(flames(), 2);
    game.press("Replay");
    // That Start can be pressed is the sign that the video has run to its end.
    game.waitUntil([&] { return game.canPress("Start"); }, "the video's end", 1);
    game.press("Back");
    EXPECT_EQ(flames(), 0);
    // The list has to be usable again after the flames are out.
    game.pressWhenReady("Level 1");
}

// The video keeps its shape in a view of any other, and the flames creep along its foot, beneath the picture: the
// video's own words and buttons reach down to its lower edge.
TEST_F(MainMenuTest, TheSecondLevelsFlamesCreepBeneathItsVideoOnEveryScreen) {
    // The sizes are 4:3, 16:9 and an ultra-wide screen, so the room for the video is tried in a
    // narrow, a matching and a broad window.
    for (const Vec2 size : {Vec2(800, 600), Vec2(1280, 720), Vec2(2560, 1080)}) {
        SCOPED_TRACE(size.x);
        Driver game({.server = &server,
                     .account = server.newAccount("Astrid" + toText(size.x), 0, 2),
                     .display = std::make_shared<NullDisplay>(size)});
        game.pressWhenReady("Driving School");
        game.pressWhenReady("Level 2");
        // The flames are lit one after another. The checks below go through all the children and
        // count on sixteen burning, which takes this long.
        game.wait(7);
        Object& video = game.find("Video");
        constexpr Vec2 kFrame{32, 18};
        // Gives the video a picture of known shape, 16:9, with four bytes for each of its 32 by 18
        // pixels. The image takes its proportions from its texture, so they are settled before
        // anything is measured.
        video.get<Image>().texture->setPixels({32, 18, std::vector<std::uint8_t>(32 * 18 * 4, 255)});
        game.step(2);
        // The boxes read below come from the last layout, which has to be done again after the
        // texture has changed.
        ui().layOut();

        const Rect room = video.get<UiRect>().placement.box();
        // The largest 16:9 picture that fits takes the smaller of the two scales. In a room of 640
        // by 400 these are 20 and 22.2, so the picture is 640 by 360 and stands in the middle of
        // the room.
        const Vec2 drawn = kFrame * std::min(room.width() / kFrame.x, room.height() / kFrame.y);
        const Rect picture = Rect::around(room.center(), drawn);
        EXPECT_NEAR(drawn.x, room.width(), 1) << "the picture fills its room, so the flames know its edges";
        const std::vector<Object*>& flames = Fire_Controller::ins()->object().childList();
        ASSERT_EQ(std::ranges::count_if(flames, &Object::activeSelf), 16);
        // The layout's y rises up the screen.
        for (const Object* flame : flames) {
            // A flame may touch the picture's lower edge and reach as far as its sides, with one
            // unit to spare for rounding.
            const Rect box = flame->get<UiRect>().placement.box();
            EXPECT_TRUE(box.max.y <= picture.min.y + 1 && box.min.x >= picture.min.x - 1 &&
                        box.max.x <= picture.max.x + 1)
                << "flame " << box.min.x << ", " << box.min.y << " to " << box.max.x << ", " << box.max.y
                << " beside a picture from " << picture.min.x << ", " << picture.min.y << " to " << picture.max.x
                << ", " << picture.max.y;
        }
        // Being beneath the picture would also hold for flames far below it, so the gap has an
        // upper limit too: an eighth of the picture's height.
        EXPECT_LT(picture.min.y - flames.front()->get<UiRect>().placement.box().max.y, picture.height() / 8)
            << "along the foot";
        const Rect stage = game.find("Video frame").parent()->get<UiRect>().placement.box();
        EXPECT_GE(flames.front()->get<UiRect>().placement.box().min.y, stage.min.y - 1) << "inside the stage";
    }
}

TEST_F(MainMenuTest, TheServicesLevelReplacesTheLocksAndTheBalance) {
    Driver game(member(3));
    game.wait(1);
    EXPECT_EQ(app().VorlixCredits, 1234);
    // The replies are fed in turn and each builds on the state before it. Level 12 is cut to the
    // eight there are. A level of 0, an error and a word in place of a number change nothing,
    // while "1" is read as a number and closes all but the first. Only the first reply has a
    // balance, so 7.5 has to last through the others.
    const std::pair<const char*, int> cases[] = {{R"({"status": "success", "level": 12, "total_balance": "7.5"})", 8},
                                                 {R"({"status": "success", "level": 0})", 8},
                                                 {R"({"status": "error", "level": 2})", 8},
                                                 {R"({"status": "success", "level": "two"})", 8},
                                                 {R"({"status": "success", "level": "1"})", 1}};
    for (const auto& [reply, open] : cases) {
        menu().DS_Level(reply);
        EXPECT_EQ(openLevels(), open) << reply;
        EXPECT_EQ(app().VorlixCredits, 7.5f) << reply;
    }
    // Opening the school asks the service again, and the account's own three levels replace the
    // one left by the last reply. Back can be pressed once the overlay has gone.
    game.press("Driving School");
    game.pressWhenReady("Back");
    EXPECT_EQ(openLevels(), 3);
}

TEST_F(MainMenuTest, WithoutTheServerNoOverlaySticksAndLevelsStillStart) {
    Driver game(member(4));
    game.line().reachable = false;
    // With no server to ask, the open levels must come from what the device has kept.
    game.restart();
    game.pressWhenReady("Driving School", 1);
    game.pressWhenReady("Level 4", 1);
    game.pressWhenReady("Start", 1);
    game.waitForScene(scenes::kLoading, 2);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad(), scenes::kLevel4);
}

TEST_F(MainMenuTest, WhatNeedsASignInSendsAGuestHomeWithAMessage) {
    Driver game;
    const std::pair<const char*, const char*> cases[] = {{"Ryn", "Plaese Login before starting Multiplayer."},
                                                         {"TR", "Plaese Login before starting Multiplayer Game."},
                                                         {"SF", "Please Login First"},
                                                         {"SE", "Please Login First"},
                                                         {"GPE", "Please Login First"}};
    for (const auto& [code, message] : cases) {
        menu().ChangeScreenUI(code);
        EXPECT_TRUE(game.sees(message)) << code;
        // Closing the message has to leave the player on the home screen, from which the next code
        // starts again.
        game.press("OK");
        EXPECT_TRUE(game.canPress("Driving School")) << code;
    }
    menu().Garage_Btn();
    EXPECT_TRUE(game.sees("Please LogIn before going to Garage."));
    // A request for a scene could come late, so it is given time; -1 means that none was asked
    // for.
    game.wait(1.5f);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad(), -1);
}

TEST_F(MainMenuTest, SettingsSurviveARestartAndLoggingOutForgetsThePlayer) {
    Driver game(member(3));
    game.pressWhenReady("Settings");
    game.slide("Volume", 0.2f);
    game.choose("Quality", "High");
    game.press("Danish");
    // Notifications start switched on, so this press turns them off.
    game.press("Show notifications");
    // Takes the display itself off the chosen quality, so that only the saved setting can bring
    // High back after the restart.
    display().setQuality(0);
    game.restart();

    game.pressWhenReady("Profile");
    EXPECT_TRUE(game.sees("Astrid"));
    game.waitForText("100,0%", 1);  // the ratio in Danish
    game.press("Tabs/Settings");
    EXPECT_NEAR(soundOutput().masterVolume, 0.2f, 0.01f);
    EXPECT_EQ(kQualityNames[display().quality()], "High");
    EXPECT_TRUE(menu().Danish_Toggle->isOn());
    // The flags in app() and the toggles on screen have to agree, or the screen would show a
    // language that is not in use.
    EXPECT_FALSE(app().IsEnglish || menu().English_Toggle->isOn());
    EXPECT_FALSE(app().IsNotificationOn || menu().PushNotification_Toggle->isOn());

    game.press("Back");
    game.press("Log out");
    EXPECT_TRUE(game.sees("Log out?"));
    // Enter takes the safe choice, which here keeps the player signed in.
    game.tap(Key::Enter);
    game.step(2);
    EXPECT_FALSE(game.sees("Log out?"));
    EXPECT_TRUE(game.sees("Astrid"));
    // This press only opens the question, so Astrid is still there; the next one confirms it.
    game.press("Log out");
    EXPECT_TRUE(game.sees("Astrid"));
    game.press("Log out");
    EXPECT_TRUE(game.canPress("Sign up or sign in"));
    EXPECT_FALSE(game.sees("Astrid"));
    // The account had three levels open. What is left after logging out is what a guest has, level
    // 1.
    EXPECT_EQ(openLevels(), 1);
    game.press("Quit");
    EXPECT_TRUE(game.sees("Quit Vorlix?"));
    game.press("Stay");
    EXPECT_FALSE(runtime().quitRequested());
    // The question's own button is called Quit too, so it takes a second press to leave.
    game.press("Quit");
    game.press("Quit");
    EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(MainMenuTest, TipsComeDuringTheFirstElevenDays) {
    // The clock reads this variable through a reference, so adding to it moves the game's
    // calendar, and it has to be declared before the driver. The start lies close to the end of a
    // year, so the days must be counted across the new year.
    double now = *parseDateTime("2025-12-27 12:00");
    DriverOptions options = member(1);
    options.prepare = [&now](Runtime& game) { game.clock().calendar = [&now] { return now; }; };
    Driver game(options);
    app().AreTipsActive = true;
    game.loadScene(scenes::kMainMenu);
    // The tip must still be hidden at 9.9 seconds and be there within the next 0.2, so it opens
    // about ten seconds after the menu.
    game.wait(9.9f);
    EXPECT_FALSE(game.shows("Tips"));
    game.pressWhenReady("Close tip", 0.2f);
    EXPECT_FALSE(game.shows("Tips"));
    // The steps add up: ten days after the start is the eleventh day and still has tips, one more
    // day ends them. The menu looks at the date when it starts, hence the restarts.
    for (const auto& [days, active] : {std::pair{10, true}, {1, false}}) {
        now += days * 24 * 3600;
        game.restart();
        EXPECT_EQ(app().AreTipsActive, active);
    }
}

TEST_F(MainMenuTest, EventTipsListEachEventOnceAndLeaveTheChosenHeatAlone) {
    Driver game({.server = &server});
    game.line().answerWith(
        "/upcomming_events_gpe", 200,
        R"([{"level": 2, "title": "<b>Cup", "1st_prize": 1500000, "2nd_prize": 1000000, "3rd_prize": 750000,
                                "end_date": "May"}, {"level": 4, "title": "Odd"}])");
    game.line().answerWith("/upcomming_events_online", 200,
                           R"([{"start_date": "d", "start_time": "t", "title": "A", "location": "Bar"},
                               {"start_date": "d", "start_time": "t", "title": "B"}])");
    app().Heat_Name = "OQ";
    // Fields that an event lacks are left out together with their separators, and the tag in
    // "<b>Cup" stays plain text. Level 2 has a name of its own, Semi-Final, while level 4 has none
    // and leaves its place empty.
    const std::pair<int, const char*> cases[] = {
        {5, ":\n\nSemi-Final | <b>Cup | 1st 1,500,000 VC | 2nd 1,000,000 VC | 3rd 750,000 VC | ends May\n\n | Odd\n\n"},
        {1, ":\n\nd\tt\tA | Bar\n\nd\tt\tB\n\n"}};
    // Each tip is shown twice. The expected ending starts with the colon of the heading, so events
    // added once more to the earlier list would break it.
    for (int showing = 0; showing < 2; ++showing) {
        for (const auto& [tip, ending] : cases) {
            menu().Tip_Sequence(tip);
            game.step(2);
            EXPECT_THAT(game.textOf("Tips"), EndsWith(ending));
        }
    }
    EXPECT_EQ(app().Heat_Name, "OQ");
}

TEST_F(MainMenuTest, AHeatsCardChoosesItsModeAndAnUnknownCodeIsAnErrorThatChangesNothing) {
    Driver game(member(8));
    game.pressWhenReady("Online Heats");
    game.pressWhenReady("eSport Bar");
    EXPECT_EQ(app().DS_LVL, Mode::HeatEB);
    EXPECT_EQ(app().Heat_Name, "EB");

    game.expectError("No online heat has the code");
    // The heat chosen above is the yardstick: after an unknown code the mode and the name must
    // both still say EB, and neither may be changed without the other.
    for (const std::string code : {"XX", ""}) {
        menu().Ryn_Btn(code);
        EXPECT_EQ(app().DS_LVL, Mode::HeatEB) << code;
        EXPECT_EQ(app().Heat_Name, "EB") << code;
    }
    EXPECT_TRUE(game.logged("No online heat has the code \"XX\""));
}

TEST_F(MainMenuTest, MenuVideosPlayInOrderAndRoundAgain) {
    Driver game({.server = &server});
    game.line().answerWith("/admin-video/all", 200,
                           R"({"status": "success", "data": [{"url": "http://a/1"}, {"url": "http://a/2"}]})");
    game.restart();
    // A reference and not a copy, so each look in the loop below sees the address of the moment.
    // It holds only while this menu's scene stands.
    const std::string& address = menu().VideoCam->child(0).get<VideoPlayer>().address;
    // The third address is the first again, since the list has only two videos.
    for (const char* next : {"http://a/1", "http://a/2", "http://a/1"}) {
        game.waitUntil([&] { return address == next; }, next, 2);
    }
}

TEST_F(MainMenuTest, TheAdvertImageIsKeptWhenADownloadFails) {
    Driver game({.server = &server});
    menu().start(menu().AdNet_Ad(2));
    game.step(3);
    // Keeps hold of the picture fetched first, to compare it with what is there after the failed
    // download.
    const auto advert = app().AdNet_Ad;
    EXPECT_TRUE(advert);
    game.line().reachable = false;
    // A different advert is asked for, and its failure must neither empty nor replace the picture
    // already held.
    menu().start(menu().AdNet_Ad(3));
    game.step(3);
    EXPECT_EQ(app().AdNet_Ad, advert);
    EXPECT_TRUE(game.logged("There was error:"));
}

TEST_F(MainMenuTest, RandomPressesNeverLeaveThePlayerWithoutAControl) {
    Driver game(member(5));
    // A fixed seed gives the same presses in each run, so a failure can be repeated.
    Random dice(3);
    for (int press = 0; press < 150; ++press) {
        // A press may have led out of the menu; the walk then goes on from a fresh one.
        if (game.sceneIndex() != scenes::kMainMenu) game.loadScene(scenes::kMainMenu);
        // Between two screens there may be nothing to press for a moment, so a control has two
        // seconds to appear. A change of scene ends the wait as well, and then the list below may
        // be empty.
        game.waitUntil([&] { return game.sceneIndex() != scenes::kMainMenu || !game.pressable().empty(); }, "a control",
                       2);
        const std::vector<Ref<Object>> controls = game.pressable();
        // The upper end must be exclusive, since the number of controls is one past the last
        // index.
        if (!controls.empty()) game.press(controls[dice.range(0, static_cast<int>(controls.size()))]);
    }
}

TEST_F(MainMenuTest, NoScreenClipsFromFourByThreeToTwentyOneByNine) {
    for (const Vec2 size : {Vec2(1024, 768), Vec2(1280, 720), Vec2(2520, 1080)}) {
        DriverOptions options{.server = &server, .display = std::make_shared<NullDisplay>(size)};
        Driver game(options);
        // A guest has only level 1 open. Without this, pressing level 8 would bring the message
        // about a locked level and not its briefing, and the walk below would lose its way.
        app().DS_L8_Lock = 1;
        // A tip is shown as well, so that its panel takes part in the check of the layout.
        menu().Tip_Sequence(2);
        // The order is a walk through the screens: a level's view needs one Back to reach the
        // list, and the list another to reach the home screen, hence the two after level 8. The
        // layout is checked after each press.
        for (const char* control :
             {"Driving School", "Level 1", "Back", "Level 8", "Back", "Back", "Team manager", "Back", "Team coach",
              "Back", "Sign up or sign in", "Back", "Profile", "Settings", "Quality"}) {
            game.press(control);
            EXPECT_THAT(game.layoutFaults(), IsEmpty()) << control << " at " << size.x;
        }
    }
}

}  // namespace
}  // namespace vx
