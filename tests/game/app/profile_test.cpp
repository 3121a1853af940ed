/*
 * Checks what a player's profile keeps and drops across restarts, scene loads and log outs, and
 * how the app object reacts to the clock and to new scenes. Most profile tests fill the app object
 * through one helper, or plant raw text in the preferences before the game starts, then restart or
 * reset and compare the fields. The helpers mirror each other: what the first one earns, the
 * second expects to be gone. A profile in the preferences is found through the player's stored id.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/race/strat_piece.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::Not;

void earnThings() {
    app().VorlixCredits = 1234.5f;
    app().DS_L3_Lock = 1;
    app().GPE_SUB_LVL = 2;
    app().CouponCodes = {"HALF-OFF"};
    app().IsEnglish = false;
    schoolLoadout().set(StratPiece::WEATHER, 3);
    // Without this call the values would live in the app object alone, and a restart would prove
    // nothing about the store.
    app().Save();
}

/// A log out keeps the settings of the device, the language among them.
void expectNothingEarned(bool english = true) {
    EXPECT_FALSE(app().IsSignedIn);
    EXPECT_EQ(app().FileName, "/default.VX");
    EXPECT_EQ(app().UserToken + app().UserID + app().UserName + app().UserEmail, "");
    EXPECT_EQ(app().VorlixCredits, 0);
    EXPECT_EQ(app().DS_L3_Lock, 0);
    EXPECT_EQ(app().GPE_SUB_LVL, 0);
    EXPECT_EQ(app().IsEnglish, english);
    EXPECT_TRUE(app().CouponCodes.empty() && schoolLoadout().empty());
}

TEST(Profile, SurvivesARestartWithoutTheTokenInAnyFileOrLog) {
    TestServer server;
    const TestAccount ada = server.newAccount("Ada");
    Driver game({.server = &server});
    service().Authenticate(ada.email, ada.password, "SignIn", {});
    game.step(2);
    // Copied while signed in, because it is both the expected value after the restart and the text
    // searched for at the end.
    const std::string token = app().UserToken;
    service().sync(Mode::DontCrash);
    service().GetPlayerInfo({});
    service().GetTransactions(1, {});
    game.step(3);
    app().User_Analytics();
    earnThings();

    // With the service out of reach, the values checked after the restart can come only from what
    // was stored on the device.
    game.line().reachable = false;
    game.restart();
    EXPECT_TRUE(app().IsSignedIn);
    EXPECT_EQ(app().UserToken, token);
    EXPECT_EQ(app().UserName, "Ada");
    EXPECT_EQ(app().VorlixCredits, 1234.5f);
    EXPECT_EQ(app().DS_L3_Lock, 1);
    EXPECT_FALSE(app().IsEnglish);
    EXPECT_THAT(app().CouponCodes, testing::ElementsAre("HALF-OFF"));
    EXPECT_EQ(schoolLoadout().entries(), (std::vector<Loadout::Entry>{{StratPiece::WEATHER, 3}}));

    // This request fails, so the search below also covers what a failure writes to the log.
    service().GetPlayerInfo({});
    game.step(3);
    std::string everything = join(game.log(), "\n");
    for (const auto& file : std::filesystem::recursive_directory_iterator(game.dataFolder())) {
        if (file.is_regular_file()) everything += *readFile(file);
    }
    // Proves that the analytics text is part of what is searched; without it, a missing token
    // could just mean that too little was collected.
    EXPECT_TRUE(everything.find(R"("win_rate":"NaN%")") != std::string::npos);
    EXPECT_FALSE(everything.find(token) != std::string::npos);
    EXPECT_FALSE(everything.find(ada.password) != std::string::npos);
}

TEST(Profile, AGuestsLastsForTheRunOnly) {
    Driver game;
    earnThings();
    game.loadScene(scenes::kMainMenu);
    EXPECT_EQ(app().VorlixCredits, 1234.5f);
    // Loading the menu again must not leave a second app object beside the one that holds the
    // profile.
    EXPECT_EQ(findComponents<comunication>().size(), 1u);
    game.restart();
    expectNothingEarned();
}

TEST(Profile, LoggingOutLeavesNothingForTheNextAccount) {
    TestServer server;
    Driver game({.server = &server, .account = server.newAccount("Ada")});
    earnThings();
    app().Reset();
    // The language was switched from English before the log out, and as a setting it stays so.
    expectNothingEarned(false);
    EXPECT_THAT(*readFile(game.dataFolder() / "preferences.json"), Not(HasSubstr("Ada")));
}

TEST(Profile, ADamagedOneIsSetAsideAndTheGameStartsAsNew) {
    Driver game({.prepare = [](Runtime&) {
        preferences().setString("id", "7");
        // The text breaks off inside a key, so it can't be parsed, and even the complete credits
        // of 5 before the break must not be taken over.
        preferences().setString("/7.VX", R"({"VorlixCredits_SR":5,"UserTo)");
    }});
    expectNothingEarned();
    // The unreadable text moves to a numbered file beside the preferences. A missing file fails
    // the check instead of ending the run on an empty optional.
    EXPECT_THAT(readFile(game.dataFolder() / "preferences.json.damaged-1").value_or(""), HasSubstr("UserTo"));
}

TEST(Profile, AnOlderOneWithAPlainTokenIsReadAndThenSealed) {
    Driver game({.prepare = [](Runtime&) {
        preferences().setString("id", "7");
        preferences().setString("/7.VX", R"({"UserToken_SR":"plain-token"})");
    }});
    EXPECT_EQ(app().UserToken, "plain-token");
    // The stored text names only the token, so these two show the values that absent fields get.
    EXPECT_EQ(app().MasterVolume, 0.5f);
    EXPECT_FALSE(app().AreTipsActive);
    app().Save();
    EXPECT_THAT(preferences().getString("/7.VX"), Not(HasSubstr("plain-token")));
}

TEST(AppObject, TheNextStageCanBeJoinedForThreeMinutes) {
    constexpr double kNow = 1741305600;
    Driver game;
    // A fixed clock makes the limit exact: 180 seconds after the win joining is still possible, at
    // 181 it is not, and a win one second in the future does not count.
    game.use().clock().calendar = [] { return kNow; };
    const std::pair<std::string, bool> cases[] = {{dateTimeText(kNow - 180), true},
                                                  {dateTimeText(kNow - 181), false},
                                                  {dateTimeText(kNow + 1), false},
                                                  {"", true}};
    for (const auto& [wonAt, canJoin] : cases) {
        app().Win_Date_Time = wonAt;
        app().CheckExpiry();
        EXPECT_EQ(app().canJoinNext_GP_Level, canJoin) << wonAt;
    }
}

TEST(AppObject, ASceneLoadAppliesTheVolumeOnceAndRestartsTheRecordingWhereARaceBegins) {
    Ref<AudioSource> source;
    // The source sits on an inactive object, which the volume must get right as well.
    Driver game({.scene = [&] { source = createObject("Hidden").setActive(false).add<AudioSource>(); }});
    soundOutput().masterVolume = app().MasterVolume = 0.25f;
    app().gameSequence.trackID = 9;

    struct Load {
        Mode mode;
        int lap;
        bool restarts;
    };
    // A recording begins with the time trial, or where the race has none, with each of its scenes; a race that follows
    // its time trial goes on with it.
    const Load loads[] = {{Mode::TrackBuilding, 1, false},
                          {Mode::TrackBuilding, 0, true},
                          {Mode::HeatOQ, 1, false},
                          {Mode::StratParts, 1, true}};
    for (const auto& [mode, lap, restarts] : loads) {
        // Leaves an event in the recording, so that a restart shows as its loss and a continuation
        // as its survival.
        app().gameSequence.addEvent("Player", "lap_complete", 1);
        app().DS_LVL = mode;
        app().DS_Lap = lap;
        game.loadScene(Driver::kCustomScene);
        // Applied to both the source and the output, the volume would come out as 0.25 * 0.25 =
        // 0.0625.
        EXPECT_EQ(source->volume * soundOutput().masterVolume, 0.25f);
        if (restarts) {
            // A restarted recording equals a new one that has only the track set, so the track
            // survives the restart.
            EXPECT_EQ(app().gameSequence.Serialize(), GameSequenceRecorder{.trackID = 9}.Serialize()) << number(mode);
        } else {
            EXPECT_FALSE(app().gameSequence.param.empty()) << number(mode);
        }
    }
}

}  // namespace
}  // namespace vx
