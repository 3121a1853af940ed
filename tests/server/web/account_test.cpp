/*
 * Drives the account endpoints of a running service with posted forms and raw requests, then
 * judges the answers, the mail in the outbox, the log and the stored data. A test usually signs up
 * a player first and sends that player's token with later posts, so a refusal can be told apart
 * from a missing sign-in. Reset keys are read out of the mail that the service writes below the
 * test's folder, and time passes only where a test moves the clock on. The second suite sends
 * requests that must be refused, and then checks that nothing was changed by them.
 */
#include "contract/form.h"
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class Accounts : public ServiceTest {
protected:
    Answer signIn(const std::string& email, const std::string& password) {
        return post(kSignIn, {{"email", email}, {"password", password}});
    }

    // Asks for a reset on ada's behalf, so ada must have signed up before. The outbox is emptied
    // first, which leaves this request's mail as the one that is searched; an older key would
    // otherwise be found. The key runs from behind "key=" to the next carriage return: "key=abc"
    // at the end of a line gives "abc".
    std::string resetKey() {
        std::filesystem::remove_all(folder.path() / "outbox");
        EXPECT_TRUE(post(kResetPassword, {{"email", "ada@example.org"}}).succeeded());
        const std::string mail = outbox();
        const size_t key = mail.find("key=") + 4;
        return mail.substr(key, mail.find('\r', key) - key);
    }

    // Posts to the page that the mailed link leads to rather than to an API endpoint, and hands
    // back the bare status, because that page answers with HTML.
    int choosePassword(const std::string& key, const std::string& password) {
        return send({"POST", "/new-password", {}, encodeForm({{"key", key}, {"password", password}})}).status;
    }
};

TEST_P(Accounts, OutliveARestartAndWorkOnTwoDevices) {
    const Player first = signUp("ada");
    upload(first, finish(1, 1, 35000));
    // Starts the service again on the same data, so the account, the win and the token below must
    // all come from the store.
    start();

    // The address differs from the one signed up only in its capitals and must lead to the same
    // account.
    const Answer second = signIn("ADA@example.org", kPassword);
    EXPECT_EQ(second["ID"], first.idText());
    EXPECT_EQ(second["username"], "ada");
    // One token is from before the restart and one from the second sign-in. Both must work, so
    // signing in on another device may not end the first session.
    for (const std::string& token : {first.token, second["token"].get<std::string>()}) {
        // The whole body is compared as text, so the order of the fields and a balance written
        // without a decimal point are part of what is checked.
        EXPECT_EQ(post(kDsLevel, {{"token", token}}).body,
                  R"({"status":"success","level":2,"total_balance":35000,"won_levels":[1]})");
        EXPECT_EQ(post(kPlayerInfo + token)["email"], "ada@example.org");
    }
    EXPECT_EQ(signIn("ada@example.org", "another password")["token"], "");
    EXPECT_EQ(signIn("nobody@example.org", kPassword)["token"], "");
}

TEST_P(Accounts, SignUpComplainsWhereTheFormReads) {
    signUp("ada");
    // The first address is ada's own in other capitals and so already taken. The third would close
    // the angle brackets that a mail header puts around an address.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"Ada@example.org", kPassword, "email"},
                                                                       {"no address", kPassword, "email"},
                                                                       {"a@b.org>,<c", kPassword, "email"},
                                                                       {"bo@example.org", "short", "password"}};
    for (const auto& [email, password, field] : cases) {
        const Answer answer = post(kSignUp, {{"email", email}, {"username", "bo"}, {"password", password}});
        EXPECT_TRUE(answer.declined()) << email;
        EXPECT_EQ(answer["token"], "");
        // The complaint must stand under the name of the field at fault, as the first text of a
        // list.
        EXPECT_TRUE(answer["response"].at(field).at(0).is_string());
    }
}

TEST_P(Accounts, AResetLinkWorksOnceAndForAnHour) {
    const Player ada = signUp("ada");
    EXPECT_TRUE(post(kResetPassword, {{"email", "nobody@example.org"}}).declined());

    const std::string stale = resetKey();
    // One minute past the hour. The page behind the link and the form it posts must both turn the
    // old key away.
    now += 61min;
    EXPECT_EQ(send({.url = "/reset?key=" + stale}).status, 404);
    EXPECT_EQ(choosePassword(stale, "new password"), 404);

    const std::string key = resetKey();
    EXPECT_THAT(send({.url = "/reset?key=" + key}).body, HasSubstr("<form"));
    // A password that is refused does not use up the key: the same key still works on the next
    // line, and is gone only after that.
    EXPECT_EQ(choosePassword(key, "short"), 400);
    EXPECT_EQ(choosePassword(key, "new password"), 200);
    EXPECT_EQ(choosePassword(key, "third password"), 404);

    EXPECT_TRUE(signIn("ada@example.org", kPassword).declined());
    EXPECT_TRUE(signIn("ada@example.org", "new password").succeeded());
    // The token from the sign-up ends with the old password, so a device that was signed in before
    // the reset has to sign in again.
    EXPECT_EQ(post(ada, kDsLevel).status, 401);
}

TEST_P(Accounts, AnInvitationCannotAddMailHeaders) {
    const Player ada = signUp("ada");
    // A line break in the address would begin a header of its own, and in the name a line with a
    // single dot would end the message in SMTP.
    EXPECT_TRUE(post(ada, kInviteFriend, {{"name", "Bo"}, {"email", "bo@example.org\r\nBcc: eve"}}).declined());
    EXPECT_TRUE(post(ada, kInviteFriend, {{"name", "Bo\r\n.\r\n"}, {"email", "bo@example.org"}}).declined());
    // Both refusals must come before anything is written, so the outbox is still empty here; the
    // plain invitation below shows that mail does arrive in it.
    EXPECT_EQ(outbox(), "");
    EXPECT_TRUE(post(ada, kInviteFriend, {{"name", "Bo"}, {"email", "bo@example.org"}}).succeeded());
    EXPECT_THAT(outbox(), HasSubstr("To: <bo@example.org>"));
}

TEST_P(Accounts, NoSecretIsLoggedAndNoCredentialStored) {
    // The large balance lets the order, the coupon and the ticket below go through, since each
    // must yield a real code to search for.
    const Player ada = signUp("ada", 10'000'000);
    const std::string key = resetKey();
    const std::string order = post(ada, kPlaceOrder, {{"order_value", "1"}})["token"];
    const std::string voucher = post(kOrderStatus, {{"order_token", order}})["order"]["ValueCodes"][0]["ValueCode"];
    const std::string coupon = post(ada, kCreateCoupon, {{"coupon_discount", "25"}})["coupon_code"];
    const std::string ticket = post(ada, kBuyTicketForRoom, {{"room_id", "1"}})["data"].front();
    // The token travels in the path and the password in a field that expects a page number, two
    // places from which a log line about a refused request could copy them.
    post(kTransactions + ada.token, {{"page", kPassword}});
    get(kPlayerInfo + ada.token);
    get("/unknown/" + ada.token);
    // The JSON breaks off inside the token's string, so it cannot be parsed, and a parser's
    // message may quote the text it stopped at.
    post(kGameState, {{"json", R"({"token":")" + ada.token}});
    send({"POST", "/reset?key=" + key});

    const std::string log = readDataFile("server.log");
    const std::string stored = storedData();
    // Shows first that the log and the store were really read. Without these two checks the
    // searches below would also pass on empty text.
    ASSERT_THAT(log, HasSubstr("/api/get_transaction/ refused"));
    ASSERT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {ada.token, std::string(kPassword), key}) {
        EXPECT_EQ((log + stored).find(secret), std::string::npos) << secret;
    }
    // These codes are looked for in the log alone, because the service has to keep them to honour
    // them later.
    for (const std::string& code : {order, voucher, coupon, ticket}) EXPECT_THAT(log, Not(HasSubstr(code)));
}

using Refusals = ServiceTest;

TEST_P(Refusals, EveryPrivateEndpointNeedsAToken) {
    // With an account in the store, a token pasted into an SQL condition would find a row to
    // match.
    signUp("ada", 10'000'000);
    for (const char* path : {kInviteFriend,       kPlayerInfo,         kTransactions,      kDsLevel,
                             kGameState,          kPlayerTrack,        kReturnTrack,       kSubLevel,
                             kSaveHistory,        kGetHistory,         kStratPartPrice,    kPurchaseStratPart,
                             kMyStratParts,       kMostUsedStratParts, kPlaceOrder,        kMyOrders,
                             kTicketPurchase,     kTicketRepurchase,   kAvailableTicket,   kTicketGame,
                             kGetTickets,         kBuyTicketForRoom,   kCreateCoupon,      kCreateGame,
                             kAddPlayer,          kChangeGameStatus,   kTimeTrialPosition, kEndGame,
                             kCancelGame,         kGetReward,          kBetOnPlayer,       kBetOnPlayerGpe,
                             kMasterPlayerUpdate, kSpectatorUpdate,    kTournamentRooms,   kChangeRoomStatus,
                             kGpeRaceComplete,    kGpeRaceJoin,        kGpeCouponWinner,   kGpeSpectatorTicket}) {
        const std::pair<std::string, std::string> statistics{"json", R"({"level":1})"};
        // Once without a token and once with one that is SQL text. The statistics are valid JSON
        // without a token in it, so an endpoint that reads that field gets as far as asking who is
        // calling.
        for (const Fields& fields : {Fields{statistics}, Fields{statistics, {"token", "' OR '1'='1"}}}) {
            EXPECT_THAT(post(path, fields).body, HasSubstr("Please sign in")) << path;
        }
    }
}

TEST_P(Refusals, BadInputChangesNothing) {
    const Player ada = signUp("ada", 100'000);
    // 40,000 brackets stay below the size that is answered with 413, so it is the depth that must
    // be refused, without a parser running out of stack.
    const std::string nested = std::string(20'000, '[') + std::string(20'000, ']');
    // Leaves the JSON open: a case adds its own rest and closing brace, and the first one that
    // uses it leaves the brace out to get a text cut short.
    const auto statistics = [&](const std::string& rest) {
        return Fields{{"json", R"({"token":")" + ada.token + R"(","lap_position":1,"level_reward":35000,)" + rest}};
    };
    // 400 stands for a value that cannot be read or accepted, 413 for too much of it, 404 for a
    // name or path that does not exist and 405 for a post where none is taken. The bytes \xff and
    // \xc0\xaf are not valid UTF-8, and 99999999999 does not fit into 32 bits.
    const std::tuple<const char*, Fields, int> cases[] = {
        {kGameState, {}, 400},
        {kGameState, statistics(R"("level":1)"), 400},
        {kGameState, statistics(R"("level":"1"})"), 400},
        {kGameState, statistics(R"("level":1e300})"), 400},
        {kGameState, statistics(R"("level":2})"), 400},
        {kGameState, statistics(R"("level":1,"lapInfo":)" + nested + "}"), 400},
        {kGameState, statistics(R"("level":1,"upload_id":)" + nested + "}"), 400},
        {kGameState, statistics(R"("level":1,"rewards":[{"Key":"success_move","Value":60000}]})"), 400},
        {kGameState, {{"json", std::string(200'000, ' ')}}, 413},
        {kPlayerTrack, {{"track_data", R"({"level":8,"track_tokens":)" + nested + "}"}}, 400},
        {kSaveHistory, {{"game_data", "{\"level\":8,\"name\":\"\xff\"}"}}, 400},
        {kPurchaseStratPart, {{"strat_part", "x'; DROP TABLE users; --"}}, 404},
        {kPurchaseStratPart, {{"strat_part", std::string(1000, 'x')}}, 413},
        {kPurchaseStratPart, {{"strat_part", "\xc0\xaf"}}, 400},
        {kGetTrack, {{"id", "1 OR 1=1"}}, 400},
        {kGetTrack, {{"id", "99999999999"}}, 400},
        {kDsLevel, Fields(100, {"a", "b"}), 413},
        {kVersion, {}, 405},
        {"/../api/ds_level", {}, 404},
    };
    for (const auto& [path, fields, status] : cases) {
        // Ada's token goes along, so the statuses speak of the input and not of a missing sign-in.
        const Answer answer = post(ada, path, fields);
        EXPECT_EQ(answer.status, status) << path << ' ' << answer.body;
        EXPECT_NE(answer["message"], "");
    }
    EXPECT_EQ(balance(ada), 100'000);
    EXPECT_EQ(post(ada, kDsLevel)["level"], 1);
    // The refused track was for level 8, and nothing may have been kept of it.
    EXPECT_EQ(post(ada, kReturnTrack, {{"level", "8"}}).body, "");
}

VORLIX_ON_BOTH_STORES(Accounts);
VORLIX_ON_BOTH_STORES(Refusals);

}  // namespace
}  // namespace vx::webtest
