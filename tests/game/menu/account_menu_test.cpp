// An account's life, played through the main menu against the real service.
#include <gmock/gmock.h>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

// Submits the open form and sees its answer through to the end. It needs a form that will ask for
// the terms, since it presses Accept in any case; a second sign-in in the same run has to take
// these steps one by one instead. The layout is checked while the question lies over the form.
void submitForm(Driver& game, const char* button, const std::string& answer) {
    game.press(button);
    EXPECT_THAT(game.layoutFaults(), testing::IsEmpty());
    game.press("Accept");
    game.waitForText(answer, 2);
    game.pressWhenReady("OK", 2);
    // Gives the menu time to act on the answer. The overlay must be gone by then, after a success
    // as after a failed connection.
    game.wait(0.5f);
    EXPECT_FALSE(game.shows("Loading"));
}

// Starts on the home screen with nobody signed in. A guest's form opens on signing up, so the tab
// has to be pressed before the fields are filled.
void signIn(Driver& game, const std::string& email, const std::string& password, const std::string& answer) {
    game.wait(1);
    game.press("Sign up or sign in");
    game.press("Sign in tab");
    game.fill("E-mail field", email);
    game.fill("Password field", password);
    submitForm(game, "Sign in now", answer);
}

// Has the effect of a won race without driving it. The reward goes into gameStats first, because
// sync is told only the level.
void winLevel(Mode level, float reward) {
    app().gameStats.level_reward = reward;
    service().sync(level);
}

// Two wins of 35000 and 50000 make 85000. They leave level 3 open and level 4 locked: in these
// fields 1 means open and 0 locked.
void expectAstridAtLevel3(Driver& game) {
    game.wait(1);
    EXPECT_TRUE(game.sees("Astrid"));
    EXPECT_EQ(app().VorlixCredits, 85000);
    game.press("Driving School");
    game.step(5);
    EXPECT_EQ(app().DS_L3_Lock, 1);
    EXPECT_EQ(app().DS_L4_Lock, 0);
}

TEST(AccountInTheMenu, WinsBeforeAndAfterSigningUpAreThereAfterARestartAndOnAnotherDevice) {
    TestServer server;
    Driver game({.server = &server});
    game.wait(1);
    // Won as a guest, so the sign-up has to carry this win over to the new account; the second win
    // goes to an account that already exists.
    winLevel(Mode::DontCrash, 35000);
    game.press("Sign up or sign in");
    game.fill("Name field", "Astrid");
    game.fill("E-mail field", "astrid@example.org");
    game.fill("Password field", "chequered flag");
    game.fill("Zip code field", "8000");
    submitForm(game, "Create account", "User Successfully Registered");
    winLevel(Mode::DriveFast, 50000);
    game.step(2);

    game.restart();
    expectAstridAtLevel3(game);

    // The second driver shares only the server with the first. It is given no account, so whatever
    // it shows after signing in has come from the server.
    Driver elsewhere({.server = &server});
    signIn(elsewhere, "astrid@example.org", "chequered flag", "Successfully Signed In");
    expectAstridAtLevel3(elsewhere);
}

// Who logs out has an account: the form opens on signing in, the terms accepted in this run are not asked again,
// and the language of the device stays, with the way it writes numbers.
TEST(AccountInTheMenu, SigningInAgainAfterALogOutKeepsTheLanguageAndAsksNoTerms) {
    TestServer server;
    const TestAccount ada = server.newAccount("Ada", 31000);
    Driver game({.server = &server});
    signIn(game, ada.email, ada.password, "Successfully Signed In");
    game.pressWhenReady("Settings");
    game.press("Danish");
    game.press("Back");
    game.press("Log out");
    // The first press opens the question whether to log out, the second presses the button of the
    // same name that confirms it.
    game.press("Log out");
    game.pressWhenReady("Sign up or sign in");
    EXPECT_TRUE(game.canPress("Sign in now"));
    EXPECT_FALSE(game.canPress("Create account"));

    // An empty form is refused on the spot.
    game.press("Sign in now");
    game.waitForText("Incomplete email and password", 1);
    game.pressWhenReady("OK", 2);
    game.fill("E-mail field", ada.email);
    game.fill("Password field", ada.password);
    game.press("Sign in now");
    // Accept is the button of the terms, so its absence shows that they were not asked again.
    EXPECT_FALSE(game.shows("Accept"));
    game.waitForText("Successfully Signed In", 2);
    game.pressWhenReady("OK", 2);
    game.wait(1);
    EXPECT_FALSE(app().IsEnglish);
    // Ada's 31000 with a dot between the thousands, as Danish writes it; English would show a
    // comma.
    EXPECT_TRUE(game.sees("31.000"));
}

TEST(AccountInTheMenu, EveryStartTakesTheLedgersBalanceOnceUploadsAreIn) {
    TestServer server;
    const TestAccount ada = server.newAccount("Ada", 100.75f);
    Driver game({.server = &server, .account = ada});
    game.wait(1);
    // The menu takes whole credits and drops the rest: 100.75 becomes 100, and later 35100.75
    // becomes 35100.
    EXPECT_EQ(app().VorlixCredits, 100);

    // The upload is held up, so a menu that asked for the balance at once would be told the old
    // one and show 100 again.
    game.line().delay("/game_state", 40);
    winLevel(Mode::DontCrash, 35000);
    game.loadScene(scenes::kMainMenu);
    game.wait(1);
    EXPECT_EQ(app().VorlixCredits, 35100);
}

TEST(AccountInTheMenu, WithTheServerUnreachableNoOverlaySticksAndOpenLevelsStart) {
    TestServer server;
    // An empty scene is put in the level's place, so the test can end on arrival without a race
    // being built.
    Driver game({.server = &server, .account = server.newAccount("Ada", 500, 2), .prepare = [](Runtime& started) {
                     started.defineScene(scenes::kLevel2, {"Empty", [] {}});
                 }});
    game.line().reachable = false;
    game.restart();
    game.wait(1);
    // No reply can bring the balance after this restart, so the 500 must come from what the device
    // kept.
    EXPECT_EQ(app().VorlixCredits, 500);
    game.press("Driving School");
    game.pressWhenReady("Level 2", 1);
    game.pressWhenReady("Start", 5);
    game.waitForScene(scenes::kLevel2, 5);

    // A guest has nothing to fall back on: the sign-in has to end with the message about the
    // connection, and submitForm checks that the overlay goes too.
    Driver guest({.server = &server});
    guest.line().reachable = false;
    signIn(guest, "ada@example.org", "any", ServicesHandler::kNoConnection);
}

TEST(AccountInTheMenu, AnInvitationClosesItsPanelAndSaysWhatCameOfIt) {
    TestServer server;
    Driver game({.server = &server, .account = server.newAccount("Ada")});
    game.wait(1);
    // Closes the message at the end, so that the next call finds the Invite button free again.
    const auto invite = [&](const std::string& email) {
        game.press("Invite");
        game.fill("Friend's name field", "Bo");
        game.fill("Friend's e-mail field", email);
        game.tap(Key::Enter);
        game.step(2);
        const std::string message = game.textOf("Message_Text");
        game.press("OK");
        return message;
    };
    EXPECT_EQ(invite("no address"), "Error : No email sent to your friend");
    // The refusal above contains the word "sent" as well. The pattern therefore also asks for a
    // first letter other than the E of "Error".
    EXPECT_THAT(invite("bo@example.org"), testing::ContainsRegex("^[^E].*sent"));
}

}  // namespace
}  // namespace vx
