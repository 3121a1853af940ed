/*
 * Drives the account form as Menu, Level1 and Tutorial against a test server, and checks the words
 * of its messages, the requests that go out and the state left in app(). The scene holds just the
 * form's card, its loading overlay and its dialogs. signIn and signUp fill in a tab and submit it;
 * message() then waits for the answer, closes it and checks that nothing is left lying over the
 * form, so a test reads one message before it submits again. Both of the form's callbacks feed one
 * counter, which shows that a success is reported once and a refusal not at all.
 */
#include "game/menu/account_form.h"

#include <gmock/gmock.h>

#include "content/kit/kit.h"
#include "content/screens/account_screens.h"
#include "content/screens/menu_screens.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using testing::HasSubstr;
using Kind = AccountForm::Kind;

/// A scene that holds nothing but one kind of form.
template <Kind kind>
class FormTest : public testing::Test {
protected:
    void build() {
        auto& form = createObject("Scripts").add<AccountForm>(kind);
        form.onSignedIn = form.onSignedUp = Callback<>::unowned([this] { ++welcomes; });
        kit::canvas("Canvas", {accountCard(form).width(880).at(kit::Anchor::Center),
                               kit::loadingOverlay().hidden().bind(form.Loading_UI), accountDialogs(form)});
    }

    /// Reads the message and closes it, by its button, Esc and Enter in turn. Only a success carries the chequered
    /// flag.
    std::string message() {
        // Some answers come at once and others only after a reply, so the panel is awaited and not
        // read straight away.
        game.waitUntil([&] { return game.shows("Message_Panel"); }, "a message", 1);
        game.step();
        const std::string text = game.textOf("Message_Text");
        const bool cheers = game.find("Message_Icon").get<Text>().text == "sports_score";
        // Text and icon have to agree: "Successfully Signed In" contains "Success" and needs the
        // flag, "Invalid username or password" must go without it.
        EXPECT_EQ(cheers, text.find("Success") != std::string::npos) << text;
        // The counter starts at 0 in each test, so a test has to read three messages before every
        // way of closing has had its turn; the fourth is closed by the button again.
        switch (messagesRead++ % 3) {
            case 0: game.press("OK"); break;
            case 1: game.tap(Key::Escape); break;
            default: game.tap(Key::Enter);
        }
        game.step();
        EXPECT_FALSE(game.shows("Message_Panel")) << text;
        EXPECT_FALSE(game.shows("Loading") || game.sees("Terms of Use"));
        return text;
    }

    // Submits with Enter from the password field, where signUp presses its button. It returns at
    // once: the terms may be open then, or a request under way, so the caller goes on with the
    // terms' button or with message().
    void signIn(const std::string& email, const std::string& password) {
        game.press("Sign in tab");
        game.fill("E-mail field", email);
        game.fill("Password field", password);
        game.tap(Key::Enter);
    }

    void signUp(const std::string& email, const std::string& password, const std::string& zip = "8000") {
        game.press("Sign up tab");
        // The name looks like a markup tag, and the success message of Level1Form must give it
        // back letter for letter.
        game.fill("Name field", "<b>Bo");
        game.fill("E-mail field", email);
        game.fill("Password field", password);
        game.fill("Zip code field", zip);
        game.press("Create account");
    }

    TestServer server;
    const TestAccount ada = server.newAccount("Ada");
    int welcomes = 0;
    int messagesRead = 0;
    // Declared last, so that server and the counters exist before the scene is built and outlive
    // it: the scene's builder and the form's callbacks hold a plain pointer to the fixture.
    Driver game{{.server = &server, .scene = [this] { build(); }}};
};

using MenuForm = FormTest<Kind::Menu>;
using Level1Form = FormTest<Kind::Level1>;
using TutorialForm = FormTest<Kind::Tutorial>;

TEST_F(MenuForm, ExplainsEveryRefusedSignIn) {
    // A null terms means that no question about the terms is expected and the message must follow
    // by itself. Otherwise it names the button that answers the question.
    const auto answer = [&](const std::string& password, const char* terms) {
        signIn(ada.email, password);
        if (terms) game.press(terms);
        return message();
    };
    // The level buttons change the mode inside the menu.
    app().DS_LVL = Mode::PitStop;
    // A successful sign-in has to bring the volume to 0.5, so the test starts from another value
    // that would show if it were left alone.
    app().MasterVolume = 1;
    // An empty field is refused before the terms are asked.
    EXPECT_EQ(answer("", nullptr), "Incomplete email and password");
    // The terms say why they are asked again in a new run.
    signIn(ada.email, ada.password);
    EXPECT_TRUE(game.sees("Vorlix asks for your agreement at the first sign-in each time that it starts."));
    game.press("Decline");
    EXPECT_EQ(message(), "Please accept the Terms Of Use to Sign IN.");
    // Declining has to stop the sign-in before anything goes to the server.
    EXPECT_TRUE(game.line().sent("/player_signin").empty());
    // The agreement counts from the press on Accept, although the server refuses this sign-in: the
    // attempts that follow name no terms button.
    EXPECT_EQ(answer("wrong", "Accept"), "Invalid username or password");
    // Accepted once in the run, the terms are not asked again.
    game.line().reachable = false;
    EXPECT_EQ(answer(ada.password, nullptr), ServicesHandler::kNoConnection);
    EXPECT_EQ(welcomes, 0);

    // A lost connection must not leave the form stuck: the same entries go through as soon as the
    // server is back, and only then does the counter move from 0 to 1.
    game.line().reachable = true;
    EXPECT_EQ(answer(ada.password, nullptr), "Successfully Signed In");
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(app().UserName, "Ada");
    EXPECT_EQ(app().MasterVolume, 0.5f);
}

// The open tab wears the theme's colour for an open tab, as on every other screen, and not a bright green.
TEST_F(MenuForm, TheOpenTabWearsTheThemesColour) {
    // Each tab is checked right after its press, so it has to take on the colour by being opened,
    // whichever tab the form began with.
    for (const char* tab : {"Sign up tab", "Forgot password tab", "Sign in tab"}) {
        game.press(tab);
        EXPECT_EQ(game.find(tab).get<Image>().color, kOpenTab) << tab;
    }
}

TEST_F(MenuForm, SignsUpWithTheChosenCountry) {
    // The empty zip code is refused before the terms are asked, which is why no Accept is pressed
    // here. The country list has not been touched and already stands on Denmark.
    signUp("bo@example.org", "long enough", "");
    EXPECT_EQ(game.textOf("Countries"), "Denmark");
    EXPECT_EQ(message(), "No feild should be empty or incorrect");

    // This address already belongs to Ada's account. The form itself finds nothing wrong, so the
    // terms come first and the refusal after them.
    signUp(ada.email, "long enough");
    game.press("Accept");
    EXPECT_THAT(message(), HasSubstr("email"));
    EXPECT_FALSE(app().IsSignedIn);

    game.choose("Countries", "Netherlands Antilles");
    EXPECT_EQ(game.textOf("Countries"), "Netherlands Antilles");
    // A single space passes as a zip code where an empty one was refused. The terms are asked
    // again although they were accepted a moment ago: signing up does not rely on the earlier
    // answer.
    signUp("bo@example.org", "long enough", " ");
    game.press("Accept");
    EXPECT_EQ(message(), "User Successfully Registered");
    EXPECT_THAT(game.line().sent("/player_signup").back().body, HasSubstr("country_code=AN"));
    EXPECT_TRUE(app().IsSignedIn);
    EXPECT_EQ(welcomes, 1);
}

TEST_F(Level1Form, WordsItsOwnRefusalsAndBringsAGuestsRewardsOnce) {
    // Two wins of a guest, synced before there is an account to book them on; they have to wait
    // until the sign-up further down.
    for (const auto& [level, reward] : {std::pair(Mode::DontCrash, 35000.f), std::pair(Mode::DriveFast, 50000.f)}) {
        app().gameStats.level_reward = reward;
        service().sync(level);
    }
    const auto answer = [&](const std::string& email, const std::string& password) {
        signUp(email, password);
        // An empty e-mail is refused before the terms are asked, so only a filled one has an
        // Accept to press.
        if (!email.empty()) game.press("Accept");
        return message();
    };
    EXPECT_EQ(answer("", "long enough"), "Error: all feilds must be filled");
    // An empty sign-in is refused on the spot, as in the menu, and not sent.
    signIn("", "");
    EXPECT_EQ(message(), "Incomplete email and password");
    EXPECT_TRUE(game.line().sent("/player_signin").empty());
    // Both the taken address and the short password are wrong here, and the e-mail is named first;
    // with a free address the password's turn comes.
    EXPECT_THAT(answer(ada.email, "x"), testing::StartsWith("Email Error: "));
    EXPECT_THAT(answer("bo@example.org", "x"), testing::StartsWith("Password Errors: "));
    // As long as no sign-up has succeeded, the guest's wins must not be sent.
    EXPECT_TRUE(game.line().sent("/game_state").empty());

    // The first two replies to the upload get lost, so the client has to repeat it without the
    // rewards being booked again.
    game.line().loseReplies("/game_state", 2);
    EXPECT_EQ(answer("bo@example.org", "long enough"), "Success: <b>Bo Successfully Signed Up");
    EXPECT_FALSE(game.shows("Account form"));
    EXPECT_EQ(welcomes, 1);

    // Signing in once more is a further chance for the wins to be uploaded a second time. The
    // server is then asked directly, past the client's own figures.
    service().Authenticate("bo@example.org", "long enough", "SignIn", {});
    game.step(10);
    const Json account = server.post("/ds_level", {{"token", app().UserToken}});
    // 35000 + 50000 = 85000; a win booked twice would give 120000 or 135000. Two levels won make
    // level 3 the next.
    EXPECT_EQ(account["total_balance"].asInt(), 85000);
    EXPECT_EQ(account["level"].asInt(), 3);
}

TEST_F(TutorialForm, RecoversPasswordsAndSignsInWithoutTerms) {
    EXPECT_FALSE(game.shows("Sign up tab"));
    const auto recover = [&](const std::string& email) {
        game.press("Forgot password tab");
        // Recovering needs the address alone, so the password field has to go when the tab opens.
        EXPECT_FALSE(game.shows("Password field"));
        game.fill("E-mail field", email);
        game.press("Send link");
        return message();
    };
    EXPECT_EQ(recover("nobody@example.org"), "Player with this email does not exist");
    EXPECT_EQ(recover(ada.email), "Password recovery information sent to your email");

    // This is the first sign-in of the run, and still message() is read without a press on Accept.
    signIn(ada.email, ada.password);
    EXPECT_EQ(message(), "Successfully Signed In");
    EXPECT_EQ(welcomes, 1);
}

}  // namespace
}  // namespace vx
