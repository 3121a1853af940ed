/*
 * Drives the client of the web service against a test server, over a line that can delay, lose or
 * replace replies. Each test starts signed in on an empty custom scene, makes calls, steps the
 * game so that replies arrive, and then looks at the requests sent, the callbacks heard and the
 * server's ledger. Together they pin down the order of uploads and questions, the retries, and
 * what may reach the log.
 */
#include <gmock/gmock.h>

#include "contract/form.h"
#include "engine/core/format.h"
#include "engine/store/preferences.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

using testing::ElementsAre;

class ServiceTest : public testing::Test {
protected:
    ResponseFunction note(std::string label) {
        // The callback belongs to no screen object, so no object's destruction silences it, unlike
        // the one tied to a screen further down.
        return ResponseFunction::unowned([this, label](const std::string& text) { heard.push_back(label + text); });
    }
    // Reports a first place with its reward. The upload goes to /game_state, and the server pays
    // from it.
    void winLevel(Mode level, float reward) {
        app().gameStats.level_reward = reward;
        app().gameStats.lap_position = 1;
        service().sync(level);
    }
    // Reads the balance on the server, so a payment made twice shows even if the game displays
    // something else.
    double ledger() { return server.service().balance(ada.id); }
    /// What a race asks of the service, it asks in the mode that its scene was loaded in.
    void loadSceneIn(Mode mode) {
        app().DS_LVL = mode;
        game.loadScene(Driver::kCustomScene);
    }

    TestServer server;
    const TestAccount ada = server.newAccount("Ada");
    // Comes after the server and the account because its options use both.
    Driver game{{.server = &server, .account = ada, .scene = [] {}}};
    std::vector<std::string> heard;
};

TEST_F(ServiceTest, RequestsWithConditionalFieldsOrPathsAreBuiltRight) {
    ServicesHandler& client = service();
    // Looks at the latest request only, so it must follow the call it checks. No step is needed
    // between them, since a request is recorded as soon as it is made. The service's address is
    // cut off and the token becomes T.
    const auto expectSent = [&](const std::string& expected) {
        const HttpRequest request = game.line().sent().back();
        const std::string path = request.url.substr(ServicesHandler::ServicesURL().size());
        EXPECT_EQ(replaceAll(request.method + " " + path + " " + request.body, ada.token, "T"), expected);
    };
    client.GetSubLevel(Mode::HeatOQ, {});
    expectSent("POST /sublevel token=T&level=10");
    client.BuyTicket(12, 2, {});
    expectSent("POST /ticket_purchase token=T&ticket_type=2&event_id=12");
    client.ReBuyTicket(5, 0, {});
    expectSent("POST /ticket_repurchase token=T&event_id=5&heat=0");
    // The price arrives as a float and must be written out in full as 3000000, not with an
    // exponent.
    client.AfterPayment_Buy_GPET(3e6f, "4", {});
    expectSent("POST /buy-ticket-for-room token=T&room_id=4&ticketPrice=3000000");
    client.GetHallOfFame(Mode::TrackBuilding, {});
    expectSent("POST /hall-of-fame-new/7 ");
    client.GetHallOfFame(Mode::GrandPrix, {});
    expectSent("POST /hall_of_fame/8 ");
    client.UpcomingEvents("EB", {});
    client.UpcomingEvents("hrc", {});
    expectSent("GET /upcomming_events_bar ");
    client.EndGame(3, 4, {});
    expectSent("POST /end_game game_id=3&winner_player=4&token=T");
    client.BetOnPlayer(3, 4, 1, {});
    expectSent("POST /bet_on_player token=T&game_id=3&bet_player=4&amount=25000&bet_player_pos=1");
    // In this mode the same call takes another path, names the player's field differently and
    // sends no amount.
    loadSceneIn(Mode::GrandPrixEvent);
    app().GPE_SUB_LVL = 1;
    client.BetOnPlayer(3, 4, 1, {});
    expectSent("POST /bet_on_player_gpe token=T&game_id=3&bet_player_id=4&bet_player_pos=1");
}

TEST_F(ServiceTest, FailuresReportTheBodyOrTheErrorAndStaleCallersHearNothing) {
    game.line().answerWith("", 404, "gone");
    service().GetDSLevel(note("ok "), note("level "));
    service().GetHallOfFame(Mode::DontCrash, note("ok "), note("abandoned "));
    // Asking for the hall of fame again replaces the first question, whose callbacks then stay
    // silent.
    service().GetHallOfFame(Mode::DriveFast, note("ok "), note("fame "));
    Object& screen = createObject("Screen");
    service().LoadMyOrders({}, {&screen, note("destroyed ")});
    destroyNow(screen);
    // Replies are delivered while the game steps, so the screen is gone before its reply could
    // reach it.
    EXPECT_TRUE(heard.empty());
    game.step(2);
    // The two calls report differently: the level call passes on the HTTP error, the hall of fame
    // the body of the reply.
    EXPECT_THAT(heard, ElementsAre("level HTTP 404", "fame gone"));
}

TEST_F(ServiceTest, RepliesThatHoldCodesStayOutOfTheLog) {
    // Successes and failures are both tried, since either could write the body to the log.
    for (const int status : {200, 400}) {
        game.line().answerWith("", status, "SECRET-CODE");
        service().Authenticate("a", "b", "SignIn", {});
        service().LoadMyOrders({});
        service().PlaceOrder(50, {});
        service().CheckOrderStatus("SECRET-CODE", {});
        service().AfterPayment_Buy_GPET(1, "1", {});
        service().GPEvent_Buy_DiscountCoupon_Call(10, {});
        service().GPE_Room_Call(1, {});
        service().GPE_CouponWinner_Call(1, 1, 1, {});
        game.step(2);
    }
    // The replies are still logged with their status and path, so the check below does not pass
    // merely because nothing was written.
    EXPECT_TRUE(game.logged("Responce Code: 400, <color=teal>gp-rooms"));
    EXPECT_FALSE(game.logged("SECRET-CODE"));
}

TEST_F(ServiceTest, ARefusedSignInLeavesTheSignedInPlayerAlone) {
    service().Authenticate(ada.email, "wrong", "SignIn", {note("")});
    game.step(2);
    EXPECT_THAT(heard, ElementsAre("Invalid username or password"));
    EXPECT_EQ(app().UserToken, ada.token);
    // The id picks the profile that the next start loads, so it must not change either.
    EXPECT_EQ(preferences().getInt("id"), ada.id);
}

TEST_F(ServiceTest, LostRepliesAreRetriedAndPayOnce) {
    // The server handles these requests and only the answers vanish. Paying for each of the four
    // uploads would give 140000 instead of 35000.
    game.line().loseReplies("/game_state", 3);
    winLevel(Mode::DontCrash, 35000);
    game.step(10);
    EXPECT_EQ(game.line().sent("/game_state").size(), 4u);
    EXPECT_EQ(ledger(), 35000);
    EXPECT_GT(app().gameSequence.gameID, 0);

    // The next race of the level, which takes its time.
    game.wait(10);
    winLevel(Mode::DontCrash, 35000);
    game.step(2);
    // A second win is a new upload, not taken for a repeat of the first, so it pays again.
    EXPECT_EQ(ledger(), 70000);
}

TEST_F(ServiceTest, QuestionsAboutProgressWaitForUploadsEvenFailingOnes) {
    game.line().delay("/game_state", 5);
    winLevel(Mode::DontCrash, 35000);
    service().GetDSLevel(note(""));
    game.step(10);
    ASSERT_EQ(heard.size(), 1u);
    // Level 2 shows that the service had counted the win before it was asked, although the upload
    // was delayed.
    EXPECT_EQ(Json::parse(heard[0])["level"].asInt(), 2);

    game.line().answerWith("/game_state", 500, "");
    winLevel(Mode::DriveFast, 50000);
    service().GetPlayerInfo(note(""));
    game.step(40);
    // One upload from the first win, then four tries for the second, after which the waiting
    // question is let through and answered.
    EXPECT_EQ(game.line().sent("/game_state").size(), 1u + 4u);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ServiceTest, SyncFillsInTheRaceAndKeepsTheOnlineTimeTrialApart) {
    loadSceneIn(Mode::GrandPrixEvent);
    app().GPE_SUB_LVL = 2;
    app().Team_No = 4;
    // The first upload, with one move, is the time trial and the second, with two, the race. Their
    // moves end up under 0 and 1 of the previous stats.
    for (const int moves : {1, 2}) {
        for (int move = 0; move < moves; ++move) app().gameStats.AddTurns(1);
        service().sync(Mode::GrandPrixEvent);
    }
    const Fields sent = decodeForm(game.line().sent("/game_state").back().body);
    EXPECT_EQ(Json::parse(sent[0].second)["SubLevel"].asInt(), 2);
    EXPECT_EQ(sent[2].second, "4");
    EXPECT_EQ(service().prevStats.GetMovesPerLap(0), 1);
    EXPECT_EQ(service().prevStats.GetMovesPerLap(1), 2);
    // The stats are emptied by the upload, so the next race starts from zero.
    EXPECT_EQ(app().gameStats.TotalMoves(), 0);
}

TEST_F(ServiceTest, OneOverlayBlocksSceneChangesUntilEveryRecordingIsUploaded) {
    app().gameSequence.level = webLevel(Mode::GrandPrix);
    game.line().delay("/save_history", 10);
    service().SyncMoveHistory();
    game.step(6);
    service().SyncMoveHistory();
    // Added after the second call, while the first upload is still out. It is in the last body, so
    // a waiting recording is written when it is sent, not when it is asked for.
    app().gameSequence.addEvent("Player", "last_event", 1);
    game.step(8);
    EXPECT_THAT(game.line().sent("/save_history").back().body, testing::HasSubstr("last_event"));
    EXPECT_TRUE(game.sees("Saving your race"));
    LoadingScreenManager::LoadScene(scenes::kMainMenu);
    game.step(8);
    EXPECT_FALSE(game.sees("Saving your race"));
    // The refused scene change is dropped, not kept for later, which is why the same call has to
    // be made again.
    EXPECT_EQ(game.sceneIndex(), Driver::kCustomScene);

    LoadingScreenManager::LoadScene(scenes::kMainMenu);
    game.waitForScene(scenes::kMainMenu);
}

TEST_F(ServiceTest, ARecordingIsTriedFourTimesAndNoOverlaySticks) {
    game.line().answerWith("/save_history", 503, "");
    service().SyncMoveHistory(note("ok"), note(""));
    game.step(12);
    // The failure callback runs after each try, so four tries are heard as four errors.
    EXPECT_EQ(heard, std::vector<std::string>(4, "HTTP 503"));
    EXPECT_FALSE(service().inProgress || game.sees("Saving your race"));
}

}  // namespace
}  // namespace vx
